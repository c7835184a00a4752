#pragma once

#include "tracks/besttrack.h"
#include "tracks/trackreader.h"
#include "tracks/windradii.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Reads IBTrACS version 4 CSV: a row of column names, a row of units, then one
// row per fix. The columns are found by their names (SID, SEASON, BASIN, NAME,
// ISO_TIME, NATURE, LAT, LON, WMO_WIND, WMO_PRES, USA_WIND, USA_PRES, and
// USA_RECORD when present); a blank value is a missing one. Wind and pressure
// are the USA agency's where given, else the WMO agency's. The rows of a storm
// stand together, in time order.
//
// The reader takes one line at a time and hands over each storm when its last
// row has been read, so that a file of the whole world need not be held.
class CIbtracsReader : public CTrackReader {
public:
    using Keep = std::function<bool(const BestTrackStorm&)>;
    using Sink = std::function<bool(BestTrackStorm&&)>;

    explicit CIbtracsReader(TrackReaderSetup setup);
    CIbtracsReader(std::string_view fileName, Keep keep, Sink sink);

    // A row that is malformed passes over its storm, with a warning; a
    // heading row without the columns ends the reading.
    bool Line(std::string_view line, int number, std::string* error) override;
    bool Finish(std::string* error) override;

private:
    bool ReadHeading(std::string_view text, int line, std::string* error);
    // Empty, or why the row is malformed.
    std::string ReadRow(int line);
    void CloseStorm();

    std::vector<std::string_view> m_fields;
    CIbtracsRadiiColumns m_radiiColumns;
    std::vector<int> m_column; // index of each needed column in a row, -1 when absent
    std::size_t m_fieldCount = 0;
    bool m_sawUnits = false;
    bool m_inStorm = false;
    bool m_keeping = false;
    bool m_bad = false; // the storm being read is passed over
    bool m_stopped = false;
    int m_rows = 0; // rows read of the storm being read
    BestTrackStorm m_storm;
    BestTrackFix m_last;
    std::map<std::string, int, std::less<>> m_done; // SID -> line of its first row
};

// True when the line is the heading row of an IBTrACS CSV file.
bool IsIbtracsHeading(std::string_view line);

// The whole of an IBTrACS text at once (for tests and fuzzing); like the other
// readers, *file is left empty on failure.
bool ParseIbtracs(std::string_view text, std::string_view fileName, BestTrackFile* file,
                  std::string* error);
