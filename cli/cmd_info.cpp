// galeplot-tool info: prints the records of a storm file.
#include "cli/archiveargs.h"
#include "cli/command.h"
#include "cli/jsonout.h"
#include "cli/output.h"
#include "cli/trackargs.h"
#include "cli/trackread.h"
#include "cli/unitsarg.h"
#include "io/atomicfile.h"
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
#include <cstdlib>
#include <new>
#include <string>

namespace {

const char* const kInfoHelp =
    "Usage: galeplot-tool info [--json] [--units kt|mph|kmh]\n"
    "                          [--storm ID | --name NAME [--year YEAR]] FILE\n"
    "\n"
    "Prints the track of a storm file, one record a line, in the order the file\n"
    "holds them (the last one is the record the program shows first):\n"
    "\n"
    "  N: DATE TIME AM|PM  LAT LON  TYPE  wind W mph  pressure P  moving DIR S  key K\n"
    "\n"
    "with the position north and east positive, as 25.4N 76.9W or 12S 0.9E.\n"
    "\n"
    "--json prints a JSON array instead, one object per record with the keys\n"
    "latitudeNorth, longitudeEast (east positive), stormType, direction,\n"
    "travelSpeed, windSpeed, pressure, dateText, timeText, isPM and timeKey;\n"
    "numbers keep full double precision (a value that is not a number is\n"
    "written as null).\n"
    "\n"
    "The wind is in mph, as the storm file holds it; --units kt or kmh shows it\n"
    "in knots or km/h (the JSON key is then windKt or windKmh).\n"
    "\n"
    "FILE may also be an advisory file, a HURDAT2 best-track file or an ATCF\n"
    "b-deck file; these show the track 'galeplot-tool convert' would write. In a\n"
    "file of several storms choose one with --storm ID or --name NAME --year YEAR.\n"
    "\n" GALEPLOT_STRICT_USAGE "\n"
    "Exit status: 0 success, 1 unreadable or bad file, 2 bad usage.\n";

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

int RunInfo(const CliArgs& args) {
    if (args.Positionals().empty())
        return args.UsageError("no storm file given");
    if (args.Positionals().size() > 1)
        return args.UsageError("give one storm file");
    StormChoice choice;
    std::string error;
    if (!ReadStormChoice(args, &choice, &error))
        return args.UsageError(error);
    WindUnit unit = WindUnit::Mph;
    if (!ReadWindUnit(args, WindUnit::Mph, &unit, &error))
        return args.UsageError(error);
    const bool json = args.Has("json");
    const std::string& path = args.Positionals()[0];

    // Opened once: standard input or a pipe cannot be read again.
    TrackInput source;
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

const CliCommandRegistrar reg{
    {"info", "print the records of a storm file (text or --json)", kInfoHelp,
     WithStrict(WithWindUnits(WithStormChoice({{"json", ""}}))), &RunInfo}};

} // namespace
