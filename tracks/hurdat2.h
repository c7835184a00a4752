#pragma once

#include "tracks/besttrack.h"
#include "tracks/trackreader.h"

#include <string>
#include <string_view>
#include <vector>

// Reads the National Hurricane Center's HURDAT2 best-track text: header lines
// "AL041992, ANDREW, 43," each followed by its data lines, in the older layout
// that ends every line with a comma and in the newer one without (which adds the
// radius of maximum wind). A storm whose lines are malformed (a bad count or a
// bad field) is passed over with a warning; a line that belongs to no storm
// ends the reading. A storm id that comes again is a storm of its own, with
// one warning for the file.
class CHurdat2Reader : public CTrackReader {
public:
    explicit CHurdat2Reader(TrackReaderSetup setup);
    bool Line(std::string_view line, int number, std::string* error) override;
    bool Finish(std::string* error) override;
    bool FinishPart(std::string* error) override;

private:
    bool StartStorm(int line, std::string* error);
    bool CloseStorm(std::string* error);
    // Empty, or why the data line is malformed.
    std::string ReadFix(int line);
    void Accept(BestTrackFix&& fix);

    std::vector<std::string_view> m_fields;
    BestTrackStorm m_storm;
    BestTrackFix m_last; // time and line of the storm's latest fix
    bool m_inStorm = false;
    bool m_bad = false; // the storm is being passed over
    bool m_keeping = false;
    bool m_stopped = false;
    int m_expected = 0;
    int m_found = 0;
    int m_passing = 0; // data lines of a storm not kept still to pass over
};

// The whole of a HURDAT2 text at once, strictly (for tests and fuzzing):
// fileName only names the file in messages. On failure *error holds
// "FILE:LINE: message" and *file is left empty.
bool ParseHurdat2(std::string_view text, std::string_view fileName, BestTrackFile* file,
                  std::string* error);

// True when the reader takes the line (as a file gives it, '\r' and all) for
// the header of a storm, well formed or not: a file can be cut before it.
bool StartsHurdat2Storm(std::string_view line);

// True when the line has the shape of a HURDAT2 storm header.
bool IsHurdat2Header(std::string_view line);
