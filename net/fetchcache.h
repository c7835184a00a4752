#pragma once

#include "net/httpfetch.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

// A folder of fetched files, each beside a small ".meta" file with the time it
// was fetched and the validators the server gave (ETag, Last-Modified). A file
// is stored only whole and checked, through the atomic writer, so the cache
// holds the last good copy or nothing.

using Clock = std::chrono::system_clock;

struct CachedFile {
    std::string body;
    Clock::time_point fetched; // when this body was received
    Clock::time_point checked; // when the server was last asked about it
    std::string etag;
    std::string lastModified;
};

// Where each answer came from.
enum class CacheSource {
    network,   // fetched now
    unchanged, // the server said the cached copy is still current
    fresh,     // fetched less than the interval ago: not asked again
    offline,   // the network failed (or was not to be used): the cached copy
};

struct CacheAnswer {
    bool ok = false;
    CacheSource source = CacheSource::network;
    std::string body;
    Clock::time_point fetched; // of the copy answered
    std::string error;         // when not ok, or why the cached copy stands in
};

// Checks a body before it is kept; false with a message.
using BodyCheck = std::function<bool(std::string_view body, std::string* error)>;

struct CachePolicy {
    bool offline = false;                 // never go out
    std::chrono::seconds minInterval{60}; // NHC asks clients not to fetch a file more often
    Clock::time_point now = Clock::now();
};

// $XDG_CACHE_HOME/galeplot/nhc, or ~/.cache/galeplot/nhc.
std::string DefaultNhcCacheFolder();

// A name fit to be a file of the cache: letters, digits, '.', '_' and '-', not
// starting with a dot.
bool IsCacheName(std::string_view name);

// mkdir -p, each new folder private to the user. False with "path: reason".
bool MakeFolders(const std::string& path, std::string* error);

bool LoadCached(const std::string& folder, const std::string& name, CachedFile* file);
// Writes the body, then its meta file, each atomically. 0, or -1 with *error.
int StoreCached(const std::string& folder, const std::string& name, const CachedFile& file,
                std::string* error);

// The file named name of the cache, fetched from request.url when the copy
// held is older than the policy's interval, asked for with the copy's
// validators, checked by check before it replaces that copy. The interval
// counts from the last time the server was asked, answered 304 or not. When the network
// fails or answers something unusable, the copy held is answered with the
// reason in error (source offline); with no copy the answer is not ok.
CacheAnswer FetchCached(const std::string& folder, const std::string& name, FetchRequest request,
                        const BodyCheck& check, const CachePolicy& policy = {});
