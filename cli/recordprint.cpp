#include "cli/recordprint.h"

#include "cli/archiveargs.h"
#include "cli/jsonout.h"
#include "cli/output.h"
#include "cli/trackread.h"
#include "io/charset.h"
#include "model/stormfile.h"
#include "model/stormtype.h"
#include "model/stormutil.h"
#include "model/trackconvert.h"
#include "model/trackexport.h"
#include "model/trackformat.h"
#include "platform/archive.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <new>

namespace {

std::string Number(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string TypeName(int type) {
    const char* name = StormTypeName(type, nullptr);
    if (!name)
        return "type " + std::to_string(type);
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string DirectionName(int direction) {
    if (const char* name = CompassName(direction, nullptr))
        return name;
    return "direction " + std::to_string(direction);
}

std::string HalfOfDay(int isPM) {
    if (isPM == 0)
        return "AM";
    if (isPM == 1)
        return "PM";
    return "isPM " + std::to_string(isPM);
}

void PrintRecords(const CoordInfo* first, WindUnit unit) {
    int index = 1;
    for (const CoordInfo* r = first; r; r = r->next, ++index) {
        const std::string position =
            ShownPosition(r->latitude, LongitudeEast(*r), PositionDigits::Exact);
        std::printf("%d: %s %s %s  %s  %s  wind %d %s  pressure %s  moving %s %d  key %s\n", index,
                    Harmless(Cp1252ToUtf8(GetText(r->dateText))).c_str(),
                    Harmless(Cp1252ToUtf8(GetText(r->timeText))).c_str(),
                    HalfOfDay(r->isPM).c_str(), position.c_str(), TypeName(r->stormType).c_str(),
                    WindFromMph(r->windSpeed, unit), WindUnitText(unit),
                    Number(r->pressure).c_str(), DirectionName(r->direction).c_str(),
                    r->travelSpeed, Number(r->timeKey).c_str());
    }
}

// Numbers keep full double precision; a storm file's longitude is west-positive.
Json JsonDouble(double value) {
    return std::isfinite(value) ? Json(value) : Json(nullptr);
}

void PrintJson(const CoordInfo* first, WindUnit unit) {
    const std::string windKey = StormFileWindField(unit);
    Json records = Json::array();
    for (const CoordInfo* r = first; r; r = r->next) {
        records.push_back({{"latitudeNorth", JsonDouble(r->latitude)},
                           {"longitudeEast", JsonDouble(LongitudeEast(*r))},
                           {"stormType", r->stormType},
                           {"direction", r->direction},
                           {"travelSpeed", r->travelSpeed},
                           {windKey, WindFromMph(r->windSpeed, unit)},
                           {"pressure", JsonDouble(r->pressure)},
                           {"dateText", Cp1252ToUtf8(GetText(r->dateText))},
                           {"timeText", Cp1252ToUtf8(GetText(r->timeText))},
                           {"isPM", r->isPM},
                           {"timeKey", JsonDouble(r->timeKey)}});
    }
    PrintOut(JsonDocument(records));
}

void PrintTrack(const CoordInfo* track, bool json, WindUnit unit, const std::string& path) {
    const CoordInfo* first = track ? track->head : nullptr;
    if (json)
        PrintJson(first, unit);
    else if (first)
        PrintRecords(first, unit);
    else
        std::fprintf(stderr, "%s: the track is empty\n", path.c_str());
}

} // namespace

int PrintStormRecords(const CliArgs& args, const std::string& path, const StormChoice& choice,
                      WindUnit unit, bool json) {
    // Opened once: standard input or a pipe cannot be read again.
    TrackInput source;
    std::string error;
    if (!OpenInput(path, &source, &error))
        return args.InputError(error);

    // Best-track and advisory text show the track that convert would write.
    const TrackFormat format = source.format;
    const bool bestTrack = FindBestTrackFormat(format) != nullptr;
    if (bestTrack || (format == TrackFormat::Advisory && !source.bytes.empty()) ||
        !choice.empty()) {
        CoordInfo* track = nullptr;
        const CTrackReadLog log(args);
        if (!LoadInputTrack(source, choice, &track, &error, nullptr, log.Options()))
            return args.InputError(error);
        log.Summarize();
        PrintTrack(track, json, unit, path);
        CStormUtil().FreeList(&track);
        return kExitOk;
    }
    const std::string& bytes = source.bytes;

    StormReadResult result;
    try {
        result = ReadStormBytes(bytes);
    } catch (const std::bad_alloc&) {
        return args.InputError(ShownInput(path) + ": out of memory");
    }
    switch (result.status) {
    case StormReadStatus::cannotOpen:
        return args.InputError(result.error);
    case StormReadStatus::notStormFile:
        return args.InputError(ShownInput(path) +
                               ": not a storm file (it does not start with the storm-file "
                               "signature 3)\nAn advisory text file can be converted with "
                               "'galeplot-tool import-advisory'.");
    case StormReadStatus::unexpectedEnd:
        return args.InputError(ShownInput(path) + ": " + CArchiveException::Message());
    case StormReadStatus::ok:
        break;
    }
    PrintTrack(result.track.get(), json, unit, path);
    return kExitOk;
}
