#pragma once

#include "io/inputfile.h"
#include "model/coordinfo.h"
#include "model/trackptr.h"

#include <cstdint>
#include <string>
#include <string_view>

class CArchive;

// Signature (format number) of the storm file.
inline constexpr std::int32_t kStormFileSignature = 3;

enum class StormReadStatus {
    ok,
    notStormFile,  // eight bytes or more, signature not 3
    unexpectedEnd, // too short, bad count or cut record: "Unexpected file format."
    cannotOpen,    // path-level only: the file could not be read
};

struct StormReadResult {
    StormReadStatus status = StormReadStatus::unexpectedEnd;
    // ok: the list read, pointing at its last record, which becomes current;
    // null for an empty track. Null for every other status.
    TrackPtr track;
    std::int32_t signature = 0; // as read, when eight bytes were there
    std::string error;          // cannotOpen: the system's reason
};

// Writes the track holding record (any record, or null for an empty track) in
// list order: signature, count, then the records.
void WriteStorm(CArchive& ar, const CoordInfo* record);

// Reads signature and count, then the records into a list of their own
// (*track, which must be null on entry). Returns false, reading nothing more, when the
// signature is not 3. A short file or a negative count throws
// CArchiveException; the partial list is freed first and *track stays null.
bool ReadStorm(CArchive& ar, TrackPtr* track, std::int32_t* signature = nullptr);

// Byte-level forms that never throw.
std::string WriteStormBytes(const CoordInfo* record);
StormReadResult ReadStormBytes(std::string_view bytes);

// How much of an input a storm file can use, from its first bytes: with the
// signature, at most its count of the longest records (the rest is not read),
// and a regular file too short for the count is not read beyond its header;
// without it, the eight bytes of the header.
ReadBound StormFileBound(std::string_view head);

// Path-level forms. Reading takes regular files and streams (see inputfile.h)
// with the bound above. Writing is atomic (temporary file in the same folder,
// flushed to disk, then renamed): 0 on success, -1 on failure with the old file
// untouched and the reason in *error when given.
StormReadResult ReadStormFile(const std::string& path);
int WriteStormFile(const std::string& path, const CoordInfo* record, std::string* error = nullptr);

// Frees the open track and any backup and releases track (a list read as
// above, or null) into g_currentRecord: it becomes the open track.
void AdoptTrack(TrackPtr track);
