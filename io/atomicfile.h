#pragma once

#include <string>
#include <string_view>
#include <vector>

// Their reading, for the writers' callers.
#include "io/inputfile.h"

// Atomic writing for the model's files (the model cannot use Qt's QSaveFile).

// What a writer may find at its path.
enum class OutputKind {
    // A regular file is replaced atomically; anything else that is there (a
    // device, a FIFO) is written in place, as `cat > path` would. A FIFO that
    // no process reads is an error ("no process is reading FIFO"), never a
    // wait: galeplot-tool's outputs.
    anyFile,
    // Only a regular file (or a new name): anything else is refused at once
    // ("not a regular file"), so the window never waits on a FIFO.
    regularFile,
};

// Writes bytes to a new file in the folder of path, flushes it to disk and
// names it path, so that a failed write leaves the old file as it was and a
// write killed half-way leaves no trace (the new file has no name until it is
// complete, where the file system allows it; a new path is named at once, an
// old one through a temporary name ".galeplot-PID-N.tmp" in its folder, which
// the next writer there removes when process PID is gone). A symbolic link at
// path is followed: its target is replaced and the link stays. A target that
// is not a regular file is handled as kind says; write errors there (ENOSPC on
// /dev/full) are reported. 0, or -1 with "path: reason" in *error.
int WriteFileAtomically(const std::string& path, std::string_view bytes,
                        std::string* error = nullptr, OutputKind kind = OutputKind::anyFile);

struct FileToWrite {
    std::string path;
    std::string_view bytes;
};

// Writes several files as WriteFileAtomically does, all of them or none: every
// new file is complete before the first is named, and when naming one fails,
// those named before it are put back as they were. 0, or -1 with the failed
// file's "path: reason" in *error.
int WriteFilesAtomically(const std::vector<FileToWrite>& files, std::string* error = nullptr,
                         OutputKind kind = OutputKind::anyFile);

// Test seam: when set, called after a new file got its temporary name and
// before it is renamed over the old file at target.
extern void (*g_beforeRenameOverTarget)(const std::string& temporary, const std::string& target);
