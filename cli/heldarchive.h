#pragma once

#include <string>
#include <vector>

// The HURDAT2 files `update` keeps: $XDG_DATA_HOME/galeplot/ (or
// ~/.local/share/galeplot/), one a basin.
struct HeldArchive {
    const char* basin;    // "Atlantic"
    const char* fileName; // "hurdat2-atlantic.txt"
};

inline constexpr HeldArchive kHeldArchives[] = {
    {"Atlantic", "hurdat2-atlantic.txt"},
    {"northeast and north central Pacific", "hurdat2-nepac.txt"},
};

std::string HeldArchiveFolder();

// The held files that exist, Atlantic first: what near, season, list and plot
// read when they are given no FILE.
std::vector<std::string> HeldArchivePaths();

class CliArgs;

// For a command given no FILE: the held files (only the first, the Atlantic,
// when one is wanted), each named on stderr as the one read. Empty when
// `update` has kept none.
std::vector<std::string> HeldArchivesInUse(const CliArgs& args, bool firstOnly = false);

// The end of the usage message of a command that found no FILE and none held.
inline constexpr const char* kOrUpdate =
    ", or run 'galeplot-tool update' to keep NHC's HURDAT2 files";
