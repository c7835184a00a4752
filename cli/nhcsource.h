#pragma once

#include "cli/command.h"
#include "net/fetchcache.h"

#include <cstddef>
#include <string>
#include <vector>

// Where the commands that fetch from NHC (live, update, plot --live) get their
// files: NHC's servers, or a mirror that holds NHC's files under their paths;
// and what they say of a copy answered from the cache.
struct NhcSource {
    std::string root;       // a mirror root without its last '/'; empty: NHC's own servers
    bool plainHttp = false; // the mirror was given as http://
    std::string caFile;     // --ca-file, else $CURL_CA_BUNDLE
    bool offline = false;
    bool local = false; // local times beside the UTC ones
    std::string cacheFolder;
    FetchLimits limits;
};

// --source, --ca-file, --offline, --local, for a command's option list.
std::vector<CliOption> WithNhcOptions(std::vector<CliOption> options);

// Reads them (and GALEPLOT_NHC_URL, CURL_CA_BUNDLE). kExitOk, or the exit
// status with the message printed.
int ReadNhcSource(const CliArgs& args, NhcSource* source);

// The URL of a file by its path on NHC's servers ("CurrentStorms.json",
// "atcf/btk/bal092022.dat").
std::string NhcUrl(const NhcSource& source, const std::string& path);

// The path on NHC's servers of an address CurrentStorms.json gives
// ("https://www.nhc.noaa.gov/text/MIATCMAT4.shtml" -> "text/MIATCMAT4.shtml").
// False for an address elsewhere or a path of other characters than letters,
// digits and "._-/".
bool NhcPath(const std::string& url, std::string* path);

// The file at path (its cache name is its last part), fetched or from the
// cache as the source says, checked by check before it is kept. Says on stderr
// when the answer comes from the cache, with its age. False with the reason in
// *error (no copy to stand in).
// cacheName stands for the last part of the path when that is no file name
// ("data/"). With staleCopy false, a failed fetch is an error even when a copy
// is cached (unless the source is offline): for files that are kept elsewhere.
bool FetchNhcFile(const CliArgs& args, const NhcSource& source, const std::string& path,
                  std::size_t maxBytes, const BodyCheck& check, std::string* body,
                  std::string* error, const std::string& cacheName = {}, bool staleCopy = true);

// "2026-09-28 21:04 UTC", with " (17:04 EDT)" when local; without the date
// when withDate is false.
std::string ShownTime(Clock::time_point time, bool withDate, bool local);

// An ISO 8601 UTC time as NHC writes it ("2023-08-22T03:00:00.000Z") shown as
// ShownTime does; the text itself when it does not read.
std::string ShownIsoTime(const std::string& iso, bool local);
