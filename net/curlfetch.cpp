#include "net/fetchmodule.h"
#include "net/httpfetch.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <curl/curl.h>
#include <mutex>
#include <unistd.h>

namespace {

struct Transfer {
    const FetchRequest* request = nullptr;
    FetchResponse* response = nullptr;
    bool overBound = false;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool showedProgress = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->response->body.size() + n > t->request->maxBytes) {
        t->overBound = true;
        return 0; // stops the transfer
    }
    t->response->body.append(data, n);
    return n;
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.remove_suffix(1);
    return std::string(text);
}

bool HasName(std::string_view line, const char* name) {
    const size_t n = std::strlen(name);
    return line.size() > n && line[n] == ':' && strncasecmp(line.data(), name, n) == 0;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    // Each answer of a chain of redirects starts anew: keep the last one's fields.
    if (line.starts_with("HTTP/")) {
        t->response->etag.clear();
        t->response->lastModified.clear();
    } else if (HasName(line, "etag")) {
        t->response->etag = Trimmed(line.substr(5));
    } else if (HasName(line, "last-modified")) {
        t->response->lastModified = Trimmed(line.substr(14));
    }
    return size * count;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (std::chrono::steady_clock::now() - t->start < std::chrono::seconds(1))
        return 0;
    if (total > 0)
        std::fprintf(stderr, "\r%lld of %lld KB", static_cast<long long>(now / 1024),
                     static_cast<long long>(total / 1024));
    else
        std::fprintf(stderr, "\r%lld KB", static_cast<long long>(now / 1024));
    t->showedProgress = true;
    return 0;
}

std::string StatusText(long code) {
    switch (code) {
    case 304:
        return "304 Not Modified";
    case 403:
        return "403 Forbidden";
    case 404:
        return "404 Not Found";
    case 500:
        return "500 Internal Server Error";
    case 502:
        return "502 Bad Gateway";
    case 503:
        return "503 Service Unavailable";
    default:
        return std::to_string(code);
    }
}

std::string CurlMessage(CURLcode code, const FetchRequest& request, const char* detail) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return "no answer in time (at most " + std::to_string(request.limits.connectSeconds) +
               " s to connect, " + std::to_string(request.limits.transferSeconds) +
               " s for the whole transfer)";
    case CURLE_TOO_MANY_REDIRECTS:
        return "more than " + std::to_string(request.limits.maxRedirects) +
               " redirects (a redirect loop?)";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
        return std::string("the server's certificate is not trusted, so nothing was read (") +
               detail + ")";
    case CURLE_PARTIAL_FILE:
        return "the answer was cut short before its end";
    case CURLE_UNSUPPORTED_PROTOCOL:
        return "a redirect to a scheme that is not allowed (only https://, or http:// for a "
               "source given as such)";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return std::string("cannot reach the server (") + detail + ")";
    default:
        return detail[0] != '\0' ? std::string(detail) : std::string(curl_easy_strerror(code));
    }
}

FetchResponse FetchByCurl(const FetchRequest& request) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    FetchResponse response;
    const bool plain = request.url.starts_with("http://");
    if (!request.url.starts_with("https://") && !(plain && request.allowPlainHttp)) {
        response.error = "only https:// addresses are fetched (http:// only for a source given so)";
        return response;
    }
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        response.error = "cannot start a transfer";
        return response;
    }
    Transfer transfer{&request, &response};
    char detail[CURL_ERROR_SIZE] = {};
    const char* protocols = request.allowPlainHttp ? "http,https" : "https";
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, request.limits.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.limits.connectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, request.limits.transferSeconds);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, UserAgent().c_str());
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    const bool progress = request.progress && isatty(STDERR_FILENO) == 1;
    if (progress) {
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    }
    curl_slist* headers = nullptr;
    if (!request.etag.empty())
        headers = curl_slist_append(headers, ("If-None-Match: " + request.etag).c_str());
    if (!request.lastModified.empty())
        headers =
            curl_slist_append(headers, ("If-Modified-Since: " + request.lastModified).c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.httpCode);
    if (transfer.showedProgress)
        std::fputs("\n", stderr);
    if (transfer.overBound || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the answer is over its bound of " +
                         std::to_string(request.maxBytes / 1024) + " KB, so it is not one";
    } else if (code != CURLE_OK) {
        response.error = CurlMessage(code, request, detail);
    } else if (response.httpCode == 304) {
        response.status = FetchStatus::notModified;
    } else if (response.httpCode == 200) {
        response.status = FetchStatus::ok;
    } else {
        response.error = "the server answered " + StatusText(response.httpCode);
    }
    if (response.status == FetchStatus::failed)
        response.body.clear();
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

} // namespace

// The one entry of the module (net/fetchmodule.h).
extern "C" void GaleplotFetchByCurl(const FetchRequest& request, FetchResponse* response) {
    *response = FetchByCurl(request);
}
