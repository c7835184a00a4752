#pragma once

#include "tracks/trackformats.h"
#include "tracks/trackreader.h"

#include <any>
#include <cstddef>
#include <functional>
#include <string>

// What is done with each storm of a file read on several threads: keep and
// map run on worker threads (so they must not touch shared state), reduce
// runs on one thread, in the order of the file, with what map made of each
// kept storm. reduce returning false stops the reading.
struct StormSteps {
    std::function<bool(const BestTrackStorm&)> keep;
    std::function<std::any(BestTrackStorm&&)> map;
    std::function<bool(std::any&&)> reduce;
};

// How a regular file is read in parallel.
struct ParallelReadSetup {
    int fd = -1;
    std::string path;     // names the file in messages of the line reader
    std::string fileName; // names the file in the readers' messages
    std::size_t maxLine = 0;
    const BestTrackFormat* format = nullptr; // one with startsStorm
    TrackWarn warn;
    bool strict = false;
    // Bytes each worker takes at a time (a test makes them small to cut a
    // small file into many parts); 0 for the default.
    std::size_t blockBytes = 0;
    // Worker threads; 0 for one per core.
    unsigned threads = 0;
};

// What the reading counted, as a reader of the whole file counts it.
struct ParallelReadResult {
    int skipped = 0;
    int read = 0;
    std::string firstSkip;
    // The reading failed in a reader (counts above hold) rather than in
    // reading the file.
    bool readerFailed = false;
};

// Reads the file in blocks on worker threads, each worker reading the storms
// that begin in its block to their end, and hands the storms to steps in the
// order of the file, with the warnings, the skips, the stop at a fault and
// under strict exactly as one reader fed every line would give them. Only the
// blocks in flight are held, whatever the size of the file. False with
// "FILE:LINE: message" in *error when the file is bad or cannot be read.
bool ReadStormsInParallel(const ParallelReadSetup& setup, const StormSteps& steps,
                          ParallelReadResult* result, std::string* error);
