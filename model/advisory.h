#pragma once

#include "io/inputfile.h"
#include "model/coordinfo.h"
#include "model/trackptr.h"

#include <string>
#include <string_view>

// The advisory file the import always reads, looked up in the current directory.
inline constexpr const char* kAdvisoryFileName = "import.glw";

// Builds a list of its own from advisory text: one record per line (CR LF or
// LF), six blank-separated fields: date MM/DD/YY, 24-hour time HH:MM, latitude,
// longitude, wind speed, pressure. Points at the last record (null when there
// are no lines).
TrackPtr ParseAdvisoryText(std::string_view text);

// Reads the advisory file at path into a list of its own (*track must be
// null): a regular file or a stream (see inputfile.h), up to kMaxReadBytes,
// read a line at a time; a line longer than CTextFileLines::kMaxLine is
// refused with its number.
// -1 when the file cannot be read (the reason in *error), else 0.
int ParseAdvisoryFile(const std::string& path, TrackPtr* track, std::string* error = nullptr,
                      InputKind kind = InputKind::fileOrStream);

// Replaces the open track by the advisories of "import.glw" in the current
// directory; the last line's record is current. -1 (track untouched) when the
// file cannot be opened or is not a regular file (the window never waits on a
// FIFO), else 0; the reason in *error.
int ImportAdvisories(std::string* error = nullptr);
