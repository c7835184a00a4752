#pragma once

#include <string>
#include <vector>

// The HURDAT2 files NHC's data page links to.

// A HURDAT2 file of the data page: "data/hurdat/hurdat2-1851-2023-051124.txt".
struct Hurdat2Link {
    std::string path;
    int lastYear = 0;
    std::string released; // YYMMDD, from the MMDDYY of the name
};

// The newest file of each basin the page links to, Atlantic first; an empty
// path where the page names none. A file is named
// "hurdat2[-nepac]-FIRST-LAST-MMDDYY.txt", in any case.
std::vector<Hurdat2Link> NewestLinks(const std::string& page);
