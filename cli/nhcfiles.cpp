#include "cli/nhcfiles.h"

#include "cli/archiveargs.h"
#include "io/textfields.h"
#include "tracks/advisorypage.h"
#include "tracks/bdeck.h"

#include <algorithm>
#include <cctype>

namespace {

bool ReadBDeckOf(const ActiveStorm& storm, std::string_view bytes, BestTrackStorm* track,
                 std::string* error) {
    BestTrackFile file;
    const std::string path = BDeckPath(storm);
    if (!ParseBDeck(bytes, path.substr(path.rfind('/') + 1), &file, error))
        return false;
    for (BestTrackStorm& s : file.storms) {
        if (LowerCase(s.id) == LowerCase(storm.id)) {
            *track = std::move(s);
            return true;
        }
    }
    *error = "the b-deck holds no track of " + Printable(storm.id);
    return false;
}

bool ReadAdvisoryOf(const ActiveStorm& storm, std::string_view page, ForecastAdvisory* advisory,
                    std::string* text, std::string* error) {
    if (!AdvisoryPageText(page, text)) {
        *error = "the advisory page has no text product in it (no <pre> element)";
        return false;
    }
    if (!ParseForecastAdvisory(*text, "the advisory", advisory, error))
        return false;
    if (LowerCase(advisory->id) != LowerCase(storm.id)) {
        *error = "the advisory page is of " + Printable(advisory->id) + ", not of " +
                 Printable(storm.id);
        return false;
    }
    return true;
}

} // namespace

bool FetchActiveStorms(const CliArgs& args, const NhcSource& source,
                       std::vector<ActiveStorm>* storms, std::string* error) {
    std::string body;
    const BodyCheck check = [](std::string_view bytes, std::string* why) {
        std::vector<ActiveStorm> ignored;
        return ParseCurrentStorms(bytes, &ignored, why);
    };
    if (!FetchNhcFile(args, source, "CurrentStorms.json", kCurrentStormsBytes, check, &body, error))
        return false;
    return ParseCurrentStorms(body, storms, error);
}

const ActiveStorm* FindActiveStorm(const std::vector<ActiveStorm>& storms, const std::string& id) {
    for (const ActiveStorm& s : storms)
        if (LowerCase(s.id) == LowerCase(id))
            return &s;
    return nullptr;
}

int FetchAdvisedStorm(const CliArgs& args, const NhcSource& source, const std::string& id,
                      ActiveStorm* storm) {
    std::vector<ActiveStorm> storms;
    std::string error;
    if (!FetchActiveStorms(args, source, &storms, &error))
        return args.InputError(error);
    if (const ActiveStorm* found = FindActiveStorm(storms, id)) {
        *storm = *found;
        return kExitOk;
    }
    std::string active;
    for (const ActiveStorm& s : storms)
        active += (active.empty() ? "" : ", ") + UpperCase(s.id);
    return args.InputError(Printable(id) + " is not among the storms NHC is advising on now" +
                           (active.empty() ? " (none)" : " (" + Printable(active) + ")"));
}

std::string BDeckPath(const ActiveStorm& storm) {
    return "atcf/btk/b" + LowerCase(storm.id) + ".dat";
}

LiveStorm FetchLiveStorm(const CliArgs& args, const NhcSource& source, const ActiveStorm& storm) {
    LiveStorm live;
    std::string error;
    const BodyCheck trackCheck = [&](std::string_view bytes, std::string* why) {
        BestTrackStorm ignored;
        return ReadBDeckOf(storm, bytes, &ignored, why);
    };
    if (FetchNhcFile(args, source, BDeckPath(storm), kBDeckBytes, trackCheck, &live.bdeckBytes,
                     &error) &&
        ReadBDeckOf(storm, live.bdeckBytes, &live.track, &error))
        live.haveTrack = true;
    else
        live.missing.push_back("the best track (" + BDeckPath(storm) + "): " + error);

    std::string path;
    if (storm.forecastAdvisoryUrl.empty()) {
        live.missing.push_back("the forecast advisory: CurrentStorms.json names none");
        return live;
    }
    if (!NhcPath(storm.forecastAdvisoryUrl, &path)) {
        live.missing.push_back("the forecast advisory: '" + Printable(storm.forecastAdvisoryUrl) +
                               "' is not an address on NHC's servers");
        return live;
    }
    const BodyCheck advisoryCheck = [&](std::string_view bytes, std::string* why) {
        ForecastAdvisory ignored;
        std::string text;
        return ReadAdvisoryOf(storm, bytes, &ignored, &text, why);
    };
    std::string page;
    if (FetchNhcFile(args, source, path, kAdvisoryPageBytes, advisoryCheck, &page, &error) &&
        ReadAdvisoryOf(storm, page, &live.advisory, &live.advisoryText, &error))
        live.haveAdvisory = true;
    else
        live.missing.push_back("the forecast advisory (" + path + "): " + error);
    return live;
}
