#pragma once

#include <cstddef>
#include <string>

// One HTTPS transfer through libcurl, as every download of the tool makes it:
// the peer's certificate and name always checked, bounded in time, in
// redirects and in size, with the proxies of the usual environment variables
// (https_proxy, no_proxy, ...).

struct FetchLimits {
    long connectSeconds = 10;  // to open the connection
    long transferSeconds = 60; // for the whole transfer
    long maxRedirects = 5;
};

struct FetchRequest {
    std::string url;
    std::size_t maxBytes = 0; // the body's bound; a longer one is refused
    std::string caFile;       // certificates to trust instead of the system's; empty: the system's
    bool allowPlainHttp = false; // http:// only when the user named such a source
    std::string etag;            // sent as If-None-Match when not empty
    std::string lastModified;    // sent as If-Modified-Since when not empty
    bool progress = false;       // a progress line on stderr for a transfer over a second
    FetchLimits limits;
};

enum class FetchStatus { ok, notModified, failed };

struct FetchResponse {
    FetchStatus status = FetchStatus::failed;
    long httpCode = 0;
    std::string body;
    std::string etag;         // of the answer, when it gave one
    std::string lastModified; // likewise
    std::string error;        // when failed: what went wrong, without the URL
};

// "galeplot/VERSION (+https://...)": what the program tells servers it is.
std::string UserAgent();

FetchResponse Fetch(const FetchRequest& request);
