#include "cli/archiveupdate.h"

#include "cli/datapagelinks.h"
#include "cli/heldarchive.h"
#include "io/atomicfile.h"
#include "io/inputfile.h"
#include "tracks/hurdat2.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

constexpr std::size_t kDataPageBytes = std::size_t{2} << 20;
// The Atlantic file is about 7 MB; no HURDAT2 file of a basin comes near this.
constexpr std::size_t kHurdat2Bytes = std::size_t{128} << 20;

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

} // namespace

int UpdateHeldArchives(const CliArgs& args, const NhcSource& source) {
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
