#include "net/fetchcache.h"

#include "io/atomicfile.h"
#include "io/inputfile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr std::size_t kMaxMetaBytes = 4096;

std::string MetaName(const std::string& name) {
    return name + ".meta";
}

} // namespace

// Private to the user: the cache says what they looked at.
bool MakeFolders(const std::string& path, std::string* error) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            *error = part + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos)
            return true;
    }
}

namespace {

std::string Seconds(Clock::time_point time) {
    return std::to_string(
        std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count());
}

bool ReadSeconds(const std::string& text, Clock::time_point* time) {
    char* stop = nullptr;
    const long long seconds = std::strtoll(text.c_str(), &stop, 10);
    if (stop == text.c_str() || *stop != '\0')
        return false;
    *time = Clock::time_point(std::chrono::seconds(seconds));
    return true;
}

std::string MetaText(const CachedFile& file) {
    return "fetched " + Seconds(file.fetched) + "\nchecked " + Seconds(file.checked) + "\netag " +
           file.etag + "\nlast-modified " + file.lastModified + "\n";
}

bool ReadMeta(std::string_view text, CachedFile* file) {
    bool haveTime = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, blank);
        const std::string value(line.substr(blank + 1));
        if (key == "fetched") {
            if (!ReadSeconds(value, &file->fetched))
                return false;
            haveTime = true;
        } else if (key == "checked") {
            if (!ReadSeconds(value, &file->checked))
                return false;
        } else if (key == "etag") {
            file->etag = value;
        } else if (key == "last-modified") {
            file->lastModified = value;
        }
    }
    if (file->checked < file->fetched)
        file->checked = file->fetched;
    return haveTime;
}

} // namespace

std::string DefaultNhcCacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // A relative value is to be ignored, as the XDG rules say.
    if (xdg != nullptr && xdg[0] == '/')
        return std::string(xdg) + "/galeplot/nhc";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr && home[0] == '/' ? home : "/tmp") + "/.cache/galeplot/nhc";
}

bool IsCacheName(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.size() > 200)
        return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '_' || c == '-'))
            return false;
    return true;
}

bool LoadCached(const std::string& folder, const std::string& name, CachedFile* file) {
    std::string meta;
    std::string error;
    if (ReadInputFile(folder + "/" + MetaName(name), InputKind::regularFile, meta, &error,
                      kMaxMetaBytes) != 0 ||
        !ReadMeta(meta, file))
        return false;
    return ReadInputFile(folder + "/" + name, InputKind::regularFile, file->body, &error) == 0;
}

int StoreCached(const std::string& folder, const std::string& name, const CachedFile& file,
                std::string* error) {
    if (!MakeFolders(folder, error))
        return -1;
    // The body first: a meta file never speaks for a body that is not there.
    if (WriteFileAtomically(folder + "/" + name, file.body, error, OutputKind::regularFile) != 0)
        return -1;
    return WriteFileAtomically(folder + "/" + MetaName(name), MetaText(file), error,
                               OutputKind::regularFile);
}

CacheAnswer FetchCached(const std::string& folder, const std::string& name, FetchRequest request,
                        const BodyCheck& check, const CachePolicy& policy) {
    CacheAnswer answer;
    CachedFile held;
    const bool haveCopy = LoadCached(folder, name, &held);
    auto fromCopy = [&](CacheSource source, std::string why) {
        answer.ok = true;
        answer.source = source;
        answer.body = std::move(held.body);
        answer.fetched = held.fetched;
        answer.error = std::move(why);
        return answer;
    };
    if (policy.offline) {
        if (haveCopy)
            return fromCopy(CacheSource::offline, {});
        answer.error = "no copy of " + name + " in the cache (" + folder + ")";
        return answer;
    }
    if (haveCopy && policy.now - held.checked < policy.minInterval && policy.now >= held.checked)
        return fromCopy(CacheSource::fresh, {});
    if (haveCopy) {
        request.etag = held.etag;
        request.lastModified = held.lastModified;
    }
    FetchResponse response = Fetch(request);
    std::string why;
    if (response.status == FetchStatus::notModified) {
        if (haveCopy) {
            held.checked = policy.now;
            std::string ignored; // a cache that cannot be written only costs a fetch
            StoreCached(folder, name, held, &ignored);
            return fromCopy(CacheSource::unchanged, {});
        }
        why = "the server answered 304 Not Modified, but nothing is cached";
    } else if (response.status == FetchStatus::ok) {
        if (check(response.body, &why)) {
            CachedFile fresh{std::move(response.body), policy.now, policy.now, response.etag,
                             response.lastModified};
            std::string storeError;
            if (StoreCached(folder, name, fresh, &storeError) != 0)
                answer.error = "not cached: " + storeError;
            answer.ok = true;
            answer.source = CacheSource::network;
            answer.body = std::move(fresh.body);
            answer.fetched = policy.now;
            return answer;
        }
    } else {
        why = response.error;
    }
    if (haveCopy)
        return fromCopy(CacheSource::offline, why);
    answer.error = why;
    return answer;
}
