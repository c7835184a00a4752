#include "cli/command.h"
#include "cli/trackargs.h"
#include "model/atomicfile.h"
#include "model/trackexport.h"
#include "model/trackformat.h"
#include "model/trackloaders.h"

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
    "            report with every field as properties; positions are longitude\n"
    "            first and east positive, as GeoJSON has them (80.3 W is -80.3)\n"
    "\n"
    "Options:\n"
    "  --format NAME     advisory, csv or geojson\n"
    "  -o, --output FILE the file to write (replaced whole, or left as it was)\n"
    "  --century CC      century of the two-digit years in the ISO 8601 times of\n"
    "                    csv and geojson (default: 19 for 69-99, 20 for 00-68);\n"
    "                    HURDAT2 and b-deck files give their own four-digit years\n"
    "  --storm, --name, --year  choose a storm of a HURDAT2 or b-deck file\n"
    "\n"
    "Exit status: 0 success, 1 bad input, 2 bad usage.\n";

int RunExport(const std::vector<std::string>& args) {
    TrackArgs parsed;
    std::string error;
    if (!ParseTrackArgs(args, {"--format", "-o", "--century", "--storm", "--name", "--year"},
                        &parsed, &error))
        return UsageError("export", error);
    if (parsed.help) {
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    if (parsed.files.size() != 1)
        return UsageError("export", "give exactly one STORM file");
    ExportFormat format = ExportFormat::Csv;
    if (!ParseExportFormat(parsed.Value("--format"), &format))
        return UsageError("export", "give --format advisory, csv or geojson");
    if (parsed.Value("-o").empty())
        return UsageError("export", "give the file to write with -o OUT");
    ExportOptions options;
    if (parsed.Has("--century")) {
        const std::string century = parsed.Value("--century");
        if (century.size() != 2 || century.find_first_not_of("0123456789") != std::string::npos)
            return UsageError("export", "--century needs two digits such as 19");
        options.century = std::stoi(century);
    }
    StormChoice choice;
    if (!ReadStormChoice(parsed, &choice, &error))
        return UsageError("export", error);
    const std::string& input = parsed.files[0];
    const std::string output = parsed.Value("-o");
    CoordInfo* track = nullptr;
    if (!LoadAnyTrack(input, choice, &track, &error, nullptr, &options.years))
        return InputError(error);
    std::string text;
    int status = kExitOk;
    if (!FormatTrack(track, format, options, &text, &error))
        status = InputError(input + ": " + error + "; nothing written");
    else if (WriteFileAtomically(output, text, &error) != 0)
        status = InputError("cannot write " + error);
    FreeTrack(&track);
    return status;
}

const CliCommandRegistrar reg{
    {"export", "write a storm's track as advisory text, CSV or GeoJSON", &RunExport}};

} // namespace
