#include "cli/command.h"
#include "cli/output.h"
#include "cli/trackargs.h"
#include "cli/trackread.h"
#include "io/atomicfile.h"
#include "model/trackexport.h"
#include "model/trackformat.h"
#include "model/trackloaders.h"
#include "tracks/forecastadvisory.h"
#include "tracks/forecastexport.h"

#include <cstdio>

namespace {

const char kUsage[] =
    "Usage: galeplot-tool export STORM.glw --format advisory|csv|geojson -o OUT\n"
    "                            [--storm ID | --name NAME [--year YEAR]] [--century CC]\n"
    "\n"
    "Writes the track of a storm (any format the tool reads) for other programs:\n"
    "  advisory  the advisory text Galeplot imports: date, 24-hour time, latitude,\n"
    "            longitude, wind in mph and pressure, one report per line\n"
    "  csv       one row per report with a header row naming the fields\n"
    "  geojson   a FeatureCollection: the track as a LineString and a Point per\n"
    "            report with every field as properties, longitude first\n"
    "CSV and GeoJSON count north and east positive, as GeoJSON and ISO 6709 do\n"
    "(80.3 W is -80.3, in the columns latitudeNorth and longitudeEast); their\n"
    "ISO 8601 times end in Z when the source gives UTC (HURDAT2, b-deck, IBTrACS).\n"
    "The GeoJSON of an NHC forecast advisory holds the forecast track, a Point for\n"
    "the present position and each forecast (time ISO 8601 UTC, wind in knots) and\n"
    "the cone as Polygons, all of it and its first 72 hours.\n"
    "\n"
    "Options:\n"
    "  --format NAME     advisory, csv or geojson\n"
    "  -o, --output FILE the file to write (replaced whole, or left as it was)\n"
    "  --century CC      century of the two-digit years in the ISO 8601 times of\n"
    "                    csv and geojson (default: 19 for 69-99, 20 for 00-68);\n"
    "                    HURDAT2 and b-deck files give their own four-digit years\n"
    "  --storm, --name, --year  choose a storm of a HURDAT2 or b-deck file\n"
    "\n"
    "A malformed storm of a best-track file is skipped with a warning that names\n"
    "the file and the line; --strict refuses the file instead.\n"
    "\n"
    "Exit status: 0 success, 1 bad input, 2 bad usage.\n";

int RunExport(const CliArgs& args) {
    if (args.Positionals().size() != 1)
        return args.UsageError("give exactly one STORM file");
    ExportFormat format = ExportFormat::Csv;
    if (!ParseExportFormat(args.Value("format"), &format))
        return args.UsageError("give --format advisory, csv or geojson");
    if (args.Value("output").empty())
        return args.UsageError("give the file to write with -o OUT");
    ExportOptions options;
    if (args.Has("century")) {
        const std::string century = args.Value("century");
        if (century.size() != 2 || century.find_first_not_of("0123456789") != std::string::npos)
            return args.UsageError("--century needs two digits such as 19");
        options.century = std::stoi(century);
    }
    StormChoice choice;
    std::string error;
    if (!ReadStormChoice(args, &choice, &error))
        return args.UsageError(error);
    const std::string& input = args.Positionals()[0];
    const std::string output = args.Value("output");
    CoordInfo* track = nullptr;
    TrackInput opened;
    const CTrackReadLog log(args);
    if (!OpenInput(input, &opened, &error))
        return args.InputError(error);
    const TrackFormat source = opened.format;
    if (format == ExportFormat::GeoJson && source == TrackFormat::Forecast) {
        // A forecast advisory's GeoJSON holds its cone besides the points.
        std::string bytes;
        if (opened.lines.ReadRest(&bytes, &error, std::size_t{1} << 20) != 0)
            return args.InputError(error);
        ForecastAdvisory advisory;
        if (!ParseForecastAdvisory(bytes, ShownInput(input), &advisory, &error))
            return args.InputError(error + "; nothing written");
        if (WriteOutput(output, ForecastGeoJson(advisory), &error) != 0)
            return args.InputError("cannot write " + error);
        return kExitOk;
    }
    if (!LoadInputTrack(opened, choice, &track, &error, &options.years, log.Options()))
        return args.InputError(error);
    log.Summarize();
    options.utc = source == TrackFormat::Hurdat2 || source == TrackFormat::BDeck ||
                  source == TrackFormat::Ibtracs || source == TrackFormat::Forecast;
    std::string text;
    int status = kExitOk;
    if (!FormatTrack(track, format, options, &text, &error))
        status = args.InputError(input + ": " + error + "; nothing written");
    else if (WriteOutput(output, text, &error) != 0)
        status = args.InputError("cannot write " + error);
    FreeTrack(&track);
    return status;
}

const CliCommandRegistrar reg{
    {"export", "write a storm's track as advisory text, CSV or GeoJSON", kUsage,
     WithStrict(WithStormChoice({{"format", "NAME"}, {"o,output", "FILE"}, {"century", "CC"}})),
     &RunExport}};

} // namespace
