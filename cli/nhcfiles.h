#pragma once

#include "cli/nhcsource.h"
#include "tracks/besttrack.h"
#include "tracks/currentstorms.h"
#include "tracks/forecastadvisory.h"

#include <string>
#include <vector>

// NHC's files of an active storm, fetched (or from the cache) and checked:
// what live and plot --live read.

// The bounds of each kind of file: none of NHC's comes near them.
inline constexpr std::size_t kCurrentStormsBytes = std::size_t{1} << 20;
inline constexpr std::size_t kBDeckBytes = std::size_t{4} << 20;
inline constexpr std::size_t kAdvisoryPageBytes = std::size_t{1} << 20;

bool FetchActiveStorms(const CliArgs& args, const NhcSource& source,
                       std::vector<ActiveStorm>* storms, std::string* error);

// The storm of the list with this id (any case), or null.
const ActiveStorm* FindActiveStorm(const std::vector<ActiveStorm>& storms, const std::string& id);

// The storm with this id among those NHC is advising on now, fetched into
// *storm. 0, or the exit status after "ID is not among the storms NHC is
// advising on now (AL092022)".
int FetchAdvisedStorm(const CliArgs& args, const NhcSource& source, const std::string& id,
                      ActiveStorm* storm);

// "atcf/btk/bal092022.dat"
std::string BDeckPath(const ActiveStorm& storm);

struct LiveStorm {
    BestTrackStorm track;
    std::string bdeckBytes;
    ForecastAdvisory advisory;
    std::string advisoryText; // the product, out of its page
    bool haveTrack = false;
    bool haveAdvisory = false;
    std::vector<std::string> missing; // what could not be had, and why
};

// The b-deck and the latest forecast advisory of an active storm.
LiveStorm FetchLiveStorm(const CliArgs& args, const NhcSource& source, const ActiveStorm& storm);
