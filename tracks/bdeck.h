#pragma once

#include "tracks/besttrack.h"
#include "tracks/trackreader.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Reads an ATCF b-deck ("bal042023.dat"): comma-separated BEST lines of basin,
// cyclone number, YYYYMMDDHH, minutes, BEST, tau, latitude and longitude in tenths
// with a hemisphere letter, wind in knots, pressure in mb, and more that is ignored
// but the storm name. A time may stand on several lines (one per wind-radius
// threshold); they make one report. Storms are told apart by basin and number.
// A storm with a malformed line is passed over with a warning.
class CBDeckReader : public CTrackReader {
public:
    explicit CBDeckReader(TrackReaderSetup setup);
    bool Line(std::string_view line, int number, std::string* error) override;
    bool Finish(std::string* error) override;

private:
    // Empty, or why the line (split into m_fields) is malformed.
    std::string ReadLine(int line);

    struct Entry {
        BestTrackStorm storm;
        bool bad = false; // passed over
    };
    std::vector<std::string_view> m_fields;
    std::vector<Entry> m_storms;
    std::map<std::string, std::size_t> m_index;          // "AL4" -> index in m_storms
    std::size_t m_latest = static_cast<std::size_t>(-1); // storm of the latest good line
};

// The whole of a b-deck text at once, strictly (for tests and fuzzing).
bool ParseBDeck(std::string_view text, std::string_view fileName, BestTrackFile* file,
                std::string* error);

// True when the line has the shape of a b-deck line.
bool IsBDeckLine(std::string_view line);
