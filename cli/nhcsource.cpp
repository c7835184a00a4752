#include "cli/nhcsource.h"

#include "cli/archiveargs.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr const char* kNhcWeb = "https://www.nhc.noaa.gov";
// The ATCF decks are on NHC's file server.
constexpr const char* kNhcFiles = "https://ftp.nhc.noaa.gov";

bool IsPathChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-' || c == '/';
}

std::string Age(Clock::duration age) {
    const long long s = std::chrono::duration_cast<std::chrono::seconds>(age).count();
    if (s < 0)
        return "from the future (the clock was set back?)";
    if (s < 120)
        return std::to_string(s) + " s old";
    if (s < 120 * 60)
        return std::to_string(s / 60) + " min old";
    if (s < 72 * 3600)
        return std::to_string(s / 3600) + " h old";
    return std::to_string(s / 86400) + " days old";
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::vector<CliOption> WithNhcOptions(std::vector<CliOption> options) {
    options.push_back({"source", "URL"});
    options.push_back({"ca-file", "FILE", false, true});
    options.push_back({"offline", ""});
    options.push_back({"local", ""});
    return options;
}

int ReadNhcSource(const CliArgs& args, NhcSource* source) {
    std::string root = args.Value("source");
    if (root.empty()) {
        const char* env = std::getenv("GALEPLOT_NHC_URL");
        root = env != nullptr ? env : "";
    }
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    if (!root.empty()) {
        source->plainHttp = root.starts_with("http://");
        if (!root.starts_with("https://") && !source->plainHttp)
            return args.UsageError("the source '" + Printable(root) +
                                   "' is not an https:// (or http://) address");
    }
    source->root = root;
    source->caFile = args.Value("ca-file");
    if (source->caFile.empty()) {
        const char* env = std::getenv("CURL_CA_BUNDLE");
        source->caFile = env != nullptr ? env : "";
    }
    source->offline = args.Has("offline");
    source->local = args.Has("local");
    source->cacheFolder = DefaultNhcCacheFolder();
    return kExitOk;
}

std::string NhcUrl(const NhcSource& source, const std::string& path) {
    if (!source.root.empty())
        return source.root + "/" + path;
    return std::string(path.starts_with("atcf/") ? kNhcFiles : kNhcWeb) + "/" + path;
}

bool NhcPath(const std::string& url, std::string* path) {
    std::string rest;
    for (const char* host : {kNhcWeb, "http://www.nhc.noaa.gov", kNhcFiles}) {
        const std::string prefix = std::string(host) + "/";
        if (url.starts_with(prefix))
            rest = url.substr(prefix.size());
    }
    if (rest.empty() || rest.find("..") != std::string::npos || rest.front() == '/')
        return false;
    for (const char c : rest)
        if (!IsPathChar(c))
            return false;
    *path = rest;
    return true;
}

std::string ShownTime(Clock::time_point time, bool withDate, bool local) {
    const std::time_t t = Clock::to_time_t(time);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[64];
    std::strftime(text, sizeof text, withDate ? "%Y-%m-%d %H:%M UTC" : "%H:%M UTC", &tm);
    std::string out = text;
    if (local) {
        std::tm lt{};
        localtime_r(&t, &lt);
        std::strftime(text, sizeof text, withDate ? " (%Y-%m-%d %H:%M %Z)" : " (%H:%M %Z)", &lt);
        out += text;
    }
    return out;
}

std::string ShownIsoTime(const std::string& iso, bool local) {
    std::tm tm{};
    const char* end = strptime(iso.c_str(), "%Y-%m-%dT%H:%M", &tm);
    if (end == nullptr)
        return Printable(iso);
    return ShownTime(Clock::from_time_t(timegm(&tm)), true, local);
}

bool FetchNhcFile(const CliArgs& args, const NhcSource& source, const std::string& path,
                  std::size_t maxBytes, const BodyCheck& check, std::string* body,
                  std::string* error, const std::string& cacheName, bool staleCopy) {
    const std::string name = cacheName.empty() ? BaseName(path) : cacheName;
    if (!IsCacheName(name)) {
        *error = "'" + Printable(path) + "' is not a file name NHC uses";
        return false;
    }
    FetchRequest request;
    request.url = NhcUrl(source, path);
    request.maxBytes = maxBytes;
    request.caFile = source.caFile;
    request.allowPlainHttp = source.plainHttp;
    request.progress = true;
    request.limits = source.limits;
    CachePolicy policy;
    policy.offline = source.offline;
    CacheAnswer answer = FetchCached(source.cacheFolder, name, request, check, policy);
    if (!answer.ok) {
        *error = Printable(request.url) + ": " + answer.error;
        return false;
    }
    if (!staleCopy && answer.source == CacheSource::offline && !source.offline) {
        *error = Printable(request.url) + ": " + answer.error;
        return false;
    }
    const Clock::duration age = Clock::now() - answer.fetched;
    switch (answer.source) {
    case CacheSource::network:
        if (!answer.error.empty())
            std::fprintf(stderr, "galeplot-tool %s: %s\n", args.Command().c_str(),
                         answer.error.c_str());
        break;
    case CacheSource::unchanged:
    case CacheSource::fresh:
        std::fprintf(stderr, "from the cache: %s of %s, %s%s\n", name.c_str(),
                     ShownTime(answer.fetched, age > std::chrono::hours(12), source.local).c_str(),
                     Age(age).c_str(),
                     answer.source == CacheSource::unchanged ? " (unchanged on the server)" : "");
        break;
    case CacheSource::offline:
        if (!answer.error.empty())
            std::fprintf(stderr, "galeplot-tool %s: %s: %s\n", args.Command().c_str(),
                         Printable(request.url).c_str(), answer.error.c_str());
        std::fprintf(stderr, "offline: %s of %s, %s\n", name.c_str(),
                     ShownTime(answer.fetched, true, source.local).c_str(), Age(age).c_str());
        break;
    }
    *body = std::move(answer.body);
    return true;
}
