#pragma once

#include "io/inputfile.h"
#include "io/textlines.h"
#include "model/coordinfo.h"
#include "tracks/besttrack.h"
#include "tracks/parallelread.h"
#include "tracks/trackformats.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A storm file starts with its signature; the text formats are known by their
// first line that is not blank. An empty text counts as an (empty) advisory file.
TrackFormat DetectTrackFormat(std::string_view bytes);

// How much of an input a track file can use, decided from its first bytes: a
// storm file by its count (StormFileBound); a text format up to kMaxReadBytes;
// an input its first bytes already show to be none of them (binary bytes, or
// a first line of no known format) is not read beyond them. The readers below
// use it; for standard input and pipes galeplot-tool hands it to ReadInputFile
// or ReadInputFd, then calls LoadAnyTrackBytes.
ReadBound TrackFileBound(std::string_view head);

// How the best-track readers treat a malformed storm: passed over with a
// warning to warn, counted in *skipped; strict, the reading fails instead.
struct BestTrackReadOptions {
    TrackWarn warn;
    bool strict = false;
    int* skipped = nullptr;
    // For reading on several threads (tests make the blocks small); 0 for
    // the defaults.
    std::size_t blockBytes = 0;
    unsigned threads = 0; // See TrackReaderSetup: for a command that wants a few storms of a file.
    bool passOverUnkept = false;
};

// An input opened once (a stream can be read only once), its format told from
// its first bytes. A best-track file stays a stream, read a line at a time;
// a storm file and an advisory are read whole, within their bounds.
struct TrackInput {
    std::string name; // names the input in messages
    CTextFileLines lines;
    TrackFormat format = TrackFormat::Unknown;
    std::string bytes; // the whole input, for a storm file or an advisory
};

// Opens path (named name in messages) and tells its format. False with
// "NAME: reason" in *error when it cannot be read.
bool OpenTrackInput(const std::string& path, const std::string& name, TrackInput* input,
                    std::string* error);

// Reads a HURDAT2, b-deck or IBTrACS file with all its storms.
bool LoadBestTrackFile(const std::string& path, BestTrackFile* file, std::string* error);

// The same for bytes already read; name names the input in messages.
bool ParseBestTrackBytes(const std::string& bytes, const std::string& name, BestTrackFile* file,
                         std::string* error, const BestTrackReadOptions& options = {});

// Hands every storm of a best-track input (HURDAT2, b-deck, IBTrACS or a
// forecast advisory) to sink in file order. keep, when given, is asked with
// each storm's id, name, year and season before its fixes are read: a storm
// not kept costs no memory. A sink returning false stops the reading.
// False with "FILE:LINE: message" when the input is bad; storms handed over
// before the fault was found have been handed over.
bool ForEachBestTrackStorm(const std::string& path,
                           const std::function<bool(const BestTrackStorm&)>& keep,
                           const std::function<bool(BestTrackStorm&&)>& sink, std::string* error,
                           const BestTrackReadOptions& options = {});
bool ForEachInputStorm(TrackInput& input, const std::function<bool(const BestTrackStorm&)>& keep,
                       const std::function<bool(BestTrackStorm&&)>& sink, std::string* error,
                       const BestTrackReadOptions& options = {});

// The same with steps (tracks/parallelread.h): a HURDAT2 file that can be read
// at any offset is read on several threads, any other input by one reader,
// with the same storms, warnings and faults in the same order either way.
bool ForEachInputStormInParallel(TrackInput& input, const StormSteps& steps, std::string* error,
                                 const BestTrackReadOptions& options = {});
bool ForEachBestTrackStormInParallel(const std::string& path, const StormSteps& steps,
                                     std::string* error, const BestTrackReadOptions& options = {});

// Reads any track format into a new track. *track must be null; on success it
// points at the last record (null for an empty track). A best-track file of
// several storms needs a choice; without one it is refused with the list of its
// storms. On failure *track stays null and *error says why, naming file and line.
// years, when given, receives the four-digit year of every report of a
// best-track file (in track order), and is left empty for the other formats.
bool LoadAnyTrack(const std::string& path, const StormChoice& choice, CoordInfo** track,
                  std::string* error, TrackFormat* format = nullptr,
                  std::vector<int>* years = nullptr);
bool LoadAnyTrack(const std::string& path, CoordInfo** track, std::string* error);

// The same for an opened input.
bool LoadInputTrack(TrackInput& input, const StormChoice& choice, CoordInfo** track,
                    std::string* error, std::vector<int>* years = nullptr,
                    const BestTrackReadOptions& options = {});

// The same for bytes already read (a stream can be read only once); path
// names the input in messages.
bool LoadAnyTrackBytes(const std::string& path, const std::string& bytes, const StormChoice& choice,
                       CoordInfo** track, std::string* error, TrackFormat* format = nullptr,
                       std::vector<int>* years = nullptr, const BestTrackReadOptions& options = {});

// True when path holds one of the text track formats (HURDAT2, b-deck, IBTrACS or
// advisory text that is not empty): commands that read storm files themselves
// hand these to LoadAnyTrack. False for storm files, unknown and unreadable files.
bool IsTextTrackFile(const std::string& path);

// "NAME: not a storm file, advisory file, ...": the message for an input of
// no track format.
std::string NotATrackFile(const std::string& name);
