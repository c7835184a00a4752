#pragma once

#include "tracks/besttrack.h"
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
class CIbtracsReader {
public:
    // Decides from a storm's first row (id, name, year, season) whether its
    // fixes are kept; a storm not kept is still checked, row by row.
    using Keep = std::function<bool(const BestTrackStorm&)>;
    // Receives each kept storm; returning false stops the reading.
    using Sink = std::function<bool(BestTrackStorm&&)>;

    CIbtracsReader(std::string_view fileName, Keep keep, Sink sink);

    // Line without its line end; number is 1-based. False with "FILE:LINE:
    // message" in *error.
    bool Line(std::string_view line, int number, std::string* error);
    // After the last line.
    bool Finish(std::string* error);

private:
    bool Fail(int line, std::string_view message, std::string* error) const;
    bool ReadHeading(std::string_view text, int line, std::string* error);
    bool ReadRow(int line, std::string* error);
    bool CloseStorm(std::string* error);

    std::string m_fileName;
    Keep m_keep;
    Sink m_sink;
    std::vector<std::string_view> m_fields;
    CIbtracsRadiiColumns m_radiiColumns;
    std::vector<int> m_column; // index of each needed column in a row, -1 when absent
    std::size_t m_fieldCount = 0;
    bool m_sawUnits = false;
    bool m_inStorm = false;
    bool m_keeping = false;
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
