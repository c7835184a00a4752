#pragma once

#include <string>
#include <string_view>

// Whole-file reading and atomic writing for the model's files (the model
// cannot use Qt's QSaveFile).

// 0 and the file's bytes in out, or -1 with the reason in *error.
int ReadWholeFile(const std::string& path, std::string& out, std::string* error = nullptr);

// Writes bytes to a temporary file in the folder of path, flushes it to disk
// and renames it over path, so that a failed write leaves the old file as it
// was. A symbolic link at path is followed. 0, or -1 with the reason in *error.
int WriteFileAtomically(const std::string& path, std::string_view bytes,
                        std::string* error = nullptr);
