#include "chart/chart.h"
#include "chart/chartrender.h"
#include "cli/command.h"
#include "cli/drawncommands.h"
#include "cli/nhcsource.h"
#include "cli/output.h"
#include "cli/plotcontent.h"
#include "cli/plotoptions.h"
#include "io/atomicfile.h"

#include <QGuiApplication>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char kUsage[] =
    "Usage: galeplot-tool plot SOURCE... -o OUT.png|OUT.pdf|OUT.svg [OPTIONS]\n"
    "\n"
    "Draws storm tracks on a map of land, country borders and US state lines\n"
    "(Natural Earth), each fix a dot and each stretch of track coloured by its\n"
    "Saffir-Simpson category, with a legend, a graticule, the date at each day's\n"
    "00 UTC fix, landfalls, and the stages that are not tropical (extratropical,\n"
    "subtropical, low, wave, disturbance) drawn hollow and dashed. SOURCE is any\n"
    "track format the tool reads: storm file, advisory file, HURDAT2 or ATCF\n"
    "b-deck; with no SOURCE, the HURDAT2 files kept by 'galeplot-tool update'.\n"
    "The map fits every drawn fix unless --region says otherwise.\n"
    "\n"
    "A file of one storm needs no choice; from a file of several, choose storms\n"
    "by id, by name and year, or all storms of a year with --season.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE      the picture to write: .png, .pdf or .svg (vector, text as text);\n"
    "                         - writes to standard output, a PNG unless --format says\n"
    "  --format FORMAT        png, pdf or svg, whatever the output's name\n"
    "  --storm ID             a storm by id (AL041992); may be given more than once\n"
    "  --name NAME            the storm with this name (any case)\n"
    "  --year YEAR            with --name: the storm of this year\n"
    "  --season YEAR          every storm of that year, each track named\n"
    "  --region W/E/S/N       the region in degrees, east and north positive;\n"
    "                         W greater than E crosses 180 (160/-150/10/50)\n"
    "  --projection NAME      mercator (the default) or platecarree\n"
    "  --size WxH             the picture's size (default 1200x900, at most 10000x10000)\n"
    "  --scale S              device pixels per pixel of a PNG, 0.5 to 4 (default 1)\n"
    "  --cities FILE          mark the cities of a city file\n"
    "  --near PLACE           the storms of the SOURCEs that passed within --radius\n"
    "                         of PLACE (LAT,LON, a city of --cities or of a\n"
    "                         citys.cty here, or a place name as 'galeplot-tool\n"
    "                         places' takes it), and the circle; --min-category,\n"
    "                         --years and --months filter them as in\n"
    "                         'galeplot-tool near'\n"
    "  --radius R             with --near: 50mi, 40nm or 80km\n"
    "  --min-category N       with --near: strongest category inside at least N\n"
    "  --years A-B            with --near: storms with fixes in these years\n"
    "  --months M-N           with --near: storms with fixes in these months\n"
    "  --forecast TCM         an NHC forecast advisory as NHC draws it: each point\n"
    "                         marked D, S, H or M by intensity (L post-tropical or\n"
    "                         remnant low) with its time (UTC), the present position,\n"
    "                         the dissipation, the cone (lighter beyond 72 hours);\n"
    "                         the past track comes from the SOURCEs when they hold\n"
    "                         the storm\n"
    "  --labels WHICH         none, names (storm names only) or all (names, and the\n"
    "                         date at each day's 00 UTC fix on every track); by\n"
    "                         default names with several storms, dates with three\n"
    "                         or fewer. Names never overlap: one with no room is\n"
    "                         left out and counted in the legend\n"
    "  --title TEXT           the map's title instead of the one made from the storms\n"
    "  --live ID              as --forecast, for a storm NHC is advising on now: its\n"
    "                         latest forecast advisory over its best track so far,\n"
    "                         fetched as 'galeplot-tool live' fetches them (--source,\n"
    "                         --ca-file, --offline as there)\n"
    "  --swath                under each best-track storm, the area its 34, 50 and\n"
    "                         64 kt winds covered (from its wind radii), in three\n"
    "                         shades; with --forecast or --live, the area the\n"
    "                         forecast radii sweep\n"
    "  --wind-radii           the 34, 50 and 64 kt wind fields of each best-track\n"
    "                         storm at its fixes of 00, 06, 12 and 18 UTC; with\n"
    "                         --forecast or --live, the forecast's at the present\n"
    "                         position and each forecast point\n"
    "  --world-file           write OUT.pgw beside a PNG: the picture's place for GIS\n"
    "                         (EPSG:3857 metres for Mercator, EPSG:4326 degrees for\n"
    "                         plate carree)\n"
    "\n"
    "A malformed storm of a best-track file is skipped with a warning that names\n"
    "the file and the line; --strict refuses the file instead. The lines of a\n"
    "HURDAT2 storm that the map does not show are passed over unread, by the count\n"
    "of its header.\n"
    "\n"
    "Exit status: 0 success, 1 bad input, 2 bad usage.\n";

int RunPlot(const CliArgs& args) {
    PlotOptions options;
    if (const int status = ReadPlotOptions(args, &options))
        return status;
    chart::ChartContent content;
    if (const int status = BuildPlotContent(args, options, &content))
        return status;

    // The tool draws without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "galeplot-tool";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    const chart::CChart chart(std::move(content));
    QByteArray bytes;
    std::string error;
    if (!chart::RenderChart(chart, *options.format, &bytes, &error))
        return args.InputError("cannot draw " + ShownOutput(options.output) + ": " + error);
    const std::string_view picture(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // The picture and its world file are written both or neither.
    const std::string worldFile = options.worldFile ? chart.WorldFileText() : std::string();
    const int written =
        options.worldFile
            ? WriteOutputs({{options.output, picture}, {options.worldFilePath, worldFile}}, &error)
            : WriteOutput(options.output, picture, &error);
    if (written != 0)
        return args.InputError("cannot write " + error);
    return kExitOk;
}

const CliCommandRegistrar reg{{"plot", kPlotSummary, kUsage,
                               WithNhcOptions({{"o,output", "FILE"},
                                               {"format", "FORMAT"},
                                               {"storm", "ID", true},
                                               {"name", "NAME"},
                                               {"year", "YEAR"},
                                               {"season", "YEAR"},
                                               {"region", "W/E/S/N"},
                                               {"projection", "NAME"},
                                               {"size", "WxH"},
                                               {"scale", "S"},
                                               {"cities", "FILE", false, true},
                                               {"labels", "WHICH"},
                                               {"title", "TEXT"},
                                               {"world-file", ""},
                                               {"swath", ""},
                                               {"wind-radii", ""},
                                               {"near", "PLACE"},
                                               {"radius", "R"},
                                               {"min-category", "N"},
                                               {"years", "A-B"},
                                               {"months", "M-N"},
                                               {"forecast", "TCM", false, true},
                                               {"strict", ""},
                                               {"live", "ID"}}),
                               &RunPlot}};

} // namespace
