#include "cli/besttrackexport.h"
#include "cli/command.h"
#include "cli/output.h"
#include "cli/stormselection.h"
#include "cli/swathexport.h"
#include "cli/trackargs.h"
#include "cli/trackread.h"
#include "cli/unitsarg.h"
#include "io/atomicfile.h"
#include "model/trackexport.h"
#include "model/trackformat.h"
#include "model/trackloaders.h"
#include "tracks/forecastadvisory.h"
#include "tracks/forecastexport.h"

#include <cstdio>

namespace {

const std::string kUsage =
    std::string(
        "Usage: galeplot-tool export FILE --format advisory|csv|geojson -o OUT [--lines]\n"
        "                            [--storm ID | --name NAME [--year YEAR]] [--season YEAR]\n"
        "                            [--near PLACE --radius R [--min-category N] [--years A-B]\n"
        "                            [--months M-N] [--cities FILE]] [--century CC] [--units U]\n"
        "\n"
        "Writes storm tracks (any format the tool reads) for other programs:\n"
        "  advisory  the advisory text Galeplot imports: date, 24-hour time, latitude,\n"
        "            longitude, wind in mph and pressure, one report per line\n"
        "  csv       one row per report with a header row naming the fields\n"
        "  geojson   a FeatureCollection of a Point per report with every field as\n"
        "            properties (longitude first in the coordinates)\n"
        "\n"
        "Of a best-track file (HURDAT2, b-deck, IBTrACS), CSV and GeoJSON hold the\n"
        "storms chosen by --storm or --name, --season or --near (as 'near' finds them;\n"
        "every storm of the file when none is given), a row or Point per fix with\n"
        "id, name, time (ISO 8601 UTC), latitudeNorth, longitudeEast, stage (the\n"
        "file's own code: HU, TS, EX, SS, ET, ...), windKt, pressureMb, category (TD,\n"
        "TS, 1 to 5 while tropical, else empty) and landfall; --lines writes instead a\n"
        "LineString per storm with its id, name, year, peakWindKt, lowestPressureMb,\n"
        "ACE and number of fixes, so that each file holds one kind of geometry.\n"
        "\n"
        "Of a storm file or an advisory file, CSV and GeoJSON hold the fields of\n"
        "each record (wind in mph as windSpeed), the GeoJSON a LineString of the\n"
        "track too. Every export counts north and east positive (80.3 W is -80.3,\n"
        "in latitudeNorth and longitudeEast). The GeoJSON of an NHC forecast\n"
        "advisory holds the forecast track, a Point for the present position and\n"
        "each forecast (time ISO 8601 UTC, wind in knots) and the cone as Polygons,\n"
        "all of it and its first 72 hours.\n"
        "\n"
        "Options:\n"
        "  --format NAME     advisory, csv or geojson\n"
        "  -o, --output FILE the file to write (replaced whole, or left as it was)\n"
        "  --lines           with geojson of a best-track file: the tracks as lines\n"
        "  --swath           with geojson of a best-track file: the area the 34, 50\n"
        "                    and 64 kt winds covered over each storm's life, from\n"
        "                    the wind radii, a MultiPolygon per threshold\n"
        "  --season YEAR     the storms of a season of a best-track file\n"
        "  --near PLACE      the storms of a best-track file that passed within\n"
        "                    --radius R of PLACE, with near's --min-category, --years,\n"
        "                    --months and --cities\n"
        "  --century CC      century of the two-digit years in the ISO 8601 times of\n"
        "                    csv and geojson of a storm file (default: 19 for 69-99,\n"
        "                    20 for 00-68)\n"
        "  --storm, --name, --year  choose a storm of a best-track file\n") +
    kWindUnitsUsage +
    "\n" GALEPLOT_STRICT_USAGE "\n"
    "Exit status: 0 success, 1 bad input, 2 bad usage.\n";

bool IsBestTrack(TrackFormat format) {
    return format == TrackFormat::Hurdat2 || format == TrackFormat::BDeck ||
           format == TrackFormat::Ibtracs;
}

int Write(const CliArgs& args, const std::string& text) {
    std::string error;
    if (WriteOutput(args.Value("output"), text, &error) != 0)
        return args.InputError("cannot write " + error);
    return kExitOk;
}

// The selected storms of a best-track file as CSV, Points or lines.
int ExportBestTrack(const CliArgs& args, TrackInput& opened, ExportFormat format, WindUnit unit,
                    const CTrackReadLog& log) {
    StormSelection selection;
    if (const int status = ReadStormSelection(args, &selection); status != kExitOk)
        return status;
    const std::string& input = args.Positionals()[0];
    std::string error;
    std::vector<BestTrackStorm> storms;
    if (!ForEachInputStorm(
            opened, nullptr,
            [&](BestTrackStorm&& storm) {
                if (IsSelected(selection, storm))
                    storms.push_back(std::move(storm));
                return true;
            },
            &error, log.Options()))
        return args.InputError(error + "; nothing written");
    log.Summarize();
    if (storms.empty() && !selection.choice.empty())
        return args.InputError(
            ShownInput(input) + ": no storm " +
            (selection.choice.id.empty() ? selection.choice.name : selection.choice.id) +
            " in the file; nothing written");
    if (format == ExportFormat::Csv)
        return Write(args, BestTrackCsv(storms, unit));
    if (args.Has("swath"))
        return Write(args, WindSwathGeoJson(storms));
    return Write(args, args.Has("lines") ? BestTrackLinesGeoJson(storms, unit)
                                         : BestTrackPointsGeoJson(storms, unit));
}

int RunExport(const CliArgs& args) {
    if (args.Positionals().size() != 1)
        return args.UsageError("give exactly one track FILE");
    ExportFormat format = ExportFormat::Csv;
    if (!ParseExportFormat(args.Value("format"), &format))
        return args.UsageError("give --format advisory, csv or geojson");
    if (args.Value("output").empty())
        return args.UsageError("give the file to write with -o OUT");
    if (args.Has("lines") && format != ExportFormat::GeoJson)
        return args.UsageError("--lines goes with --format geojson");
    if (args.Has("swath") && (format != ExportFormat::GeoJson || args.Has("lines")))
        return args.UsageError("--swath goes with --format geojson, without --lines");
    if (args.Has("units") && format == ExportFormat::Advisory)
        return args.UsageError("the advisory format holds mph; --units goes with csv and geojson");
    ExportOptions options;
    if (args.Has("century")) {
        const std::string century = args.Value("century");
        if (century.size() != 2 || century.find_first_not_of("0123456789") != std::string::npos)
            return args.UsageError("--century needs two digits such as 19");
        options.century = std::stoi(century);
    }
    const std::string& input = args.Positionals()[0];
    std::string error;
    TrackInput opened;
    const CTrackReadLog log(args);
    if (!OpenInput(input, &opened, &error))
        return args.InputError(error);
    const TrackFormat detected = opened.format;
    WindUnit unit = WindUnit::Knots;
    if (!ReadWindUnit(args, IsBestTrack(detected) ? WindUnit::Knots : WindUnit::Mph, &unit, &error))
        return args.UsageError(error);
    if (IsBestTrack(detected) && format != ExportFormat::Advisory)
        return ExportBestTrack(args, opened, format, unit, log);
    for (const char* option : {"lines", "season", "near"}) {
        if (args.Has(option))
            return args.UsageError("--" + std::string(option) +
                                   " goes with the CSV or GeoJSON of a best-track file");
    }
    if (format == ExportFormat::GeoJson && detected == TrackFormat::Forecast) {
        // A forecast advisory's GeoJSON holds its cone besides the points.
        std::string bytes;
        if (opened.lines.ReadRest(&bytes, &error, std::size_t{1} << 20) != 0)
            return args.InputError(error);
        ForecastAdvisory advisory;
        if (!ParseForecastAdvisory(bytes, ShownInput(input), &advisory, &error))
            return args.InputError(error + "; nothing written");
        return Write(args, ForecastGeoJson(advisory));
    }
    StormChoice choice;
    if (!ReadStormChoice(args, &choice, &error))
        return args.UsageError(error);
    CoordInfo* track = nullptr;
    const TrackFormat source = opened.format;
    if (!LoadInputTrack(opened, choice, &track, &error, &options.years, log.Options()))
        return args.InputError(error);
    log.Summarize();
    options.utc = IsBestTrack(source) || source == TrackFormat::Forecast;
    options.windUnit = unit;
    std::string text;
    int status = kExitOk;
    if (track == nullptr || track->head == nullptr)
        status = args.InputError(ShownInput(input) + ": holds no reports; nothing written");
    else if (!FormatTrack(track, format, options, &text, &error))
        status = args.InputError(input + ": " + error + "; nothing written");
    else
        status = Write(args, text);
    FreeTrack(&track);
    return status;
}

const CliCommandRegistrar reg{{"export", "write storm tracks as advisory text, CSV or GeoJSON",
                               kUsage.c_str(),
                               WithStrict(WithWindUnits(WithStormSelection({{"format", "NAME"},
                                                                            {"o,output", "FILE"},
                                                                            {"century", "CC"},
                                                                            {"lines", ""},
                                                                            {"swath", ""}}))),
                               &RunExport}};

} // namespace
