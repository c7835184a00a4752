#include "cli/archiveargs.h"
#include "cli/command.h"
#include "cli/heldarchive.h"
#include "cli/nhcsource.h"
#include "io/atomicfile.h"
#include "io/inputfile.h"
#include "tracks/hurdat2.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace {

const char kUsage[] =
    "Usage: galeplot-tool update [--source URL] [--ca-file FILE] [--offline]\n"
    "\n"
    "Fetches the newest HURDAT2 best-track files of the Atlantic and of the\n"
    "northeast and north central Pacific that NHC's data page names, checks them\n"
    "(each must read as HURDAT2, and its newest season may not be older than the\n"
    "one held) and keeps them in $XDG_DATA_HOME/galeplot/ (hurdat2-atlantic.txt,\n"
    "hurdat2-nepac.txt). near, season, list and plot read them when given no\n"
    "FILE, and say so. Both files are replaced, or neither.\n"
    "\n"
    "Options:\n"
    "  --source URL      a mirror holding NHC's files under their paths (also\n"
    "                    $GALEPLOT_NHC_URL); http:// only when given so\n"
    "  --ca-file FILE    the certificates to trust (also $CURL_CA_BUNDLE)\n"
    "  --offline         never go out: check and keep the copies in the cache\n"
    "\n"
    "Exit status: 0 success, 1 bad input, 2 bad usage.\n";

constexpr std::size_t kDataPageBytes = std::size_t{2} << 20;
// The Atlantic file is about 7 MB; no HURDAT2 file of a basin comes near this.
constexpr std::size_t kHurdat2Bytes = std::size_t{128} << 20;

// A HURDAT2 file of the data page: "data/hurdat/hurdat2-1851-2023-051124.txt".
struct Hurdat2Link {
    std::string path;
    int lastYear = 0;
    std::string released; // YYMMDD, from the MMDDYY of the name
};

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The values of the page's href attributes, in page order.
std::vector<std::string> Hrefs(const std::string& page) {
    std::vector<std::string> hrefs;
    const std::string lower = Lower(page);
    for (std::size_t at = lower.find("href"); at != std::string::npos;
         at = lower.find("href", at + 4)) {
        std::size_t i = at + 4;
        while (i < page.size() && std::isspace(static_cast<unsigned char>(page[i])))
            ++i;
        if (i >= page.size() || page[i] != '=')
            continue;
        ++i;
        while (i < page.size() && std::isspace(static_cast<unsigned char>(page[i])))
            ++i;
        if (i >= page.size() || (page[i] != '"' && page[i] != '\''))
            continue;
        const std::size_t end = page.find(page[i], i + 1);
        if (end == std::string::npos)
            break;
        hrefs.push_back(page.substr(i + 1, end - i - 1));
    }
    return hrefs;
}

// The newest file of each basin the page links to, Atlantic first; an empty
// path where the page names none. A file is named
// "hurdat2[-nepac]-FIRST-LAST-MMDDYY.txt", in any case.
std::vector<Hurdat2Link> NewestLinks(const std::string& page) {
    std::vector<Hurdat2Link> newest(std::size(kHeldArchives));
    for (const std::string& href : Hrefs(page)) {
        const std::string name = Lower(href.substr(href.rfind('/') + 1));
        std::string_view rest = name;
        if (!rest.starts_with("hurdat2-") || !rest.ends_with(".txt"))
            continue;
        rest.remove_prefix(8);
        rest.remove_suffix(4);
        const bool pacific = rest.starts_with("nepac-");
        if (pacific)
            rest.remove_prefix(6);
        if (rest.size() != 16 || rest[4] != '-' || rest[9] != '-' ||
            !AllDigits(rest.substr(0, 4)) || !AllDigits(rest.substr(5, 4)) ||
            !AllDigits(rest.substr(10, 6)))
            continue;
        std::string path;
        if (href.starts_with("http")) {
            if (!NhcPath(href, &path))
                continue;
        } else if (href.starts_with("/")) {
            path = href.substr(1);
        } else {
            path = "data/" + href;
        }
        Hurdat2Link l;
        l.path = path;
        l.lastYear = std::stoi(std::string(rest.substr(5, 4)));
        const std::string mmddyy(rest.substr(10, 6));
        l.released = mmddyy.substr(4, 2) + mmddyy.substr(0, 4);
        Hurdat2Link& best = newest[pacific ? 1 : 0];
        if (best.path.empty() || l.lastYear > best.lastYear ||
            (l.lastYear == best.lastYear && l.released > best.released))
            best = l;
    }
    return newest;
}

struct Seasons {
    int storms = 0;
    int first = 0;
    int last = 0;
};

bool ReadSeasons(std::string_view bytes, const std::string& name, Seasons* seasons,
                 std::string* error) {
    BestTrackFile file;
    if (!ParseHurdat2(bytes, name, &file, error))
        return false;
    if (file.storms.empty()) {
        *error = name + ": holds no storm";
        return false;
    }
    seasons->storms = static_cast<int>(file.storms.size());
    seasons->first = file.storms.front().year;
    for (const BestTrackStorm& s : file.storms) {
        seasons->first = std::min(seasons->first, s.year);
        seasons->last = std::max(seasons->last, s.year);
    }
    return true;
}

int RunUpdate(const CliArgs& args) {
    if (!args.Positionals().empty())
        return args.UsageError("update takes no FILE");
    NhcSource source;
    if (const int status = ReadNhcSource(args, &source))
        return status;
    std::string page;
    std::string error;
    const BodyCheck pageCheck = [](std::string_view bytes, std::string* why) {
        for (const Hurdat2Link& l : NewestLinks(std::string(bytes)))
            if (!l.path.empty())
                return true;
        *why = "NHC's data page names no HURDAT2 file";
        return false;
    };
    if (!FetchNhcFile(args, source, "data/", kDataPageBytes, pageCheck, &page, &error, "data.html"))
        return args.InputError(error);
    const std::vector<Hurdat2Link> links = NewestLinks(page);
    const std::string folder = HeldArchiveFolder();
    std::vector<std::string> bodies(links.size());
    std::vector<Seasons> got(links.size());
    std::vector<Seasons> held(links.size());
    for (std::size_t i = 0; i < links.size(); ++i) {
        const HeldArchive& archive = kHeldArchives[i];
        if (links[i].path.empty())
            return args.InputError(std::string("NHC's data page names no HURDAT2 file of the ") +
                                   archive.basin);
        const std::string heldPath = folder + "/" + archive.fileName;
        std::string heldBytes;
        std::string ignored;
        const bool haveHeld = ReadInputFile(heldPath, InputKind::regularFile, heldBytes, &ignored,
                                            kHurdat2Bytes) == 0 &&
                              ReadSeasons(heldBytes, heldPath, &held[i], &ignored);
        const std::string name = links[i].path.substr(links[i].path.rfind('/') + 1);
        const BodyCheck check = [&](std::string_view bytes, std::string* why) {
            if (!ReadSeasons(bytes, name, &got[i], why))
                return false;
            if (haveHeld && got[i].last < held[i].last) {
                *why = name + ": its newest season, " + std::to_string(got[i].last) +
                       ", is older than the one held (" + std::to_string(held[i].last) + ")";
                return false;
            }
            return true;
        };
        if (!FetchNhcFile(args, source, links[i].path, kHurdat2Bytes, check, &bodies[i], &error, {},
                          false))
            return args.InputError(error);
        // A copy from the cache was checked when it was stored, against what was held then.
        if (!check(bodies[i], &error))
            return args.InputError(error);
    }
    if (!MakeFolders(folder, &error))
        return args.InputError("cannot write " + error);
    std::vector<std::string> old(links.size());
    for (std::size_t i = 0; i < links.size(); ++i) {
        const std::string path = folder + "/" + kHeldArchives[i].fileName;
        std::string ignored;
        ReadInputFile(path, InputKind::regularFile, old[i], &ignored, kHurdat2Bytes);
        if (WriteFileAtomically(path, bodies[i], &error, OutputKind::regularFile) != 0) {
            // Both or neither: put back what the earlier ones replaced.
            for (std::size_t j = 0; j < i; ++j)
                WriteFileAtomically(folder + "/" + kHeldArchives[j].fileName, old[j], &ignored,
                                    OutputKind::regularFile);
            return args.InputError("cannot write " + error);
        }
    }
    for (std::size_t i = 0; i < links.size(); ++i) {
        const std::string name = links[i].path.substr(links[i].path.rfind('/') + 1);
        std::printf("%s/%s: %s, %d %s, %d-%d\n", folder.c_str(), kHeldArchives[i].fileName,
                    name.c_str(), got[i].storms, got[i].storms == 1 ? "storm" : "storms",
                    got[i].first, got[i].last);
    }
    return kExitOk;
}

const CliCommandRegistrar reg{
    {"update", "fetch NHC's newest HURDAT2 files for near, season, list and plot", kUsage,
     [] {
         std::vector<CliOption> options = WithNhcOptions({});
         std::erase_if(options, [](const CliOption& o) { return std::string(o.names) == "local"; });
         return options;
     }(),
     &RunUpdate}};

} // namespace
