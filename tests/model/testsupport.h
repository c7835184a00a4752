#pragma once

#include "model/coordinfo.h"

#include <filesystem>
#include <string>
#include <vector>

// Small helpers shared by the model tests.

// A fresh empty folder, removed again on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Path(const std::string& name) const;
    const std::filesystem::path& Root() const { return m_root; }

private:
    std::filesystem::path m_root;
};

// Changes the working directory for the life of the object.
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const std::filesystem::path& dir);
    ~ScopedCurrentDir();

private:
    std::filesystem::path m_old;
};

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Builds a track with one record per key (date, time and other fields made up
// from the index); returns its last record. The caller frees it.
CoordInfo* MakeTrack(const std::vector<double>& keys);
// The records of the list holding record, from its head.
std::vector<CoordInfo*> Records(CoordInfo* record);
std::vector<double> Keys(CoordInfo* record);
// Checks head, prev and next of the whole list; empty string when sound.
std::string ListProblem(CoordInfo* record);

// Frees the open track and any backup, for a clean start of each test.
void ResetTrack();
