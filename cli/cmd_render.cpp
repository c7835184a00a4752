// galeplot-tool render: the window's map of a storm, or its printed page.
#include "cli/command.h"
#include "cli/drawncommands.h"
#include "cli/output.h"
#include "cli/stormpicture.h"
#include "cli/trackread.h"

#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* const kUsage =
    "Usage: galeplot-tool render STORM.glw -o OUT.png|OUT.pdf [--record N] [--size WxH]\n"
    "                            [--scale S] [--cities FILE] [--format png|pdf]\n\n"
    "Draws the map of a storm as the window shows it: map, grid, cities, flag,\n"
    "symbol and path for record N (1-based; the last record by default, as\n"
    "after opening). A .png output is the window's picture, 1024x768 unless\n"
    "--size stretches it as Shrink & Grow does; a .pdf output is the printed\n"
    "page with its information panel. Cities come from \"citys.cty\" in the\n"
    "current directory unless --cities names another city file.\n\n"
    "Options:\n"
    "  -o, --output FILE  the picture (.png) or printed page (.pdf) to write\n"
    "  --record N         the record to show, counted from 1 (default: the last)\n"
    "  --size WxH         the size of the picture (default: 1024x768)\n"
    "  --scale S          device pixels per unit of the size, as on a screen of\n"
    "                     that scale factor (default: 1; --size 1024x768 --scale 2\n"
    "                     makes a 2048x1536 picture)\n"
    "  --cities FILE      the city file (default: citys.cty in the current folder)\n"
    "  --format png|pdf   the kind of output when the name does not say it\n"
    "                     (-o - writes to standard output, a PNG unless "
    "told)\n\n" GALEPLOT_STRICT_USAGE "\n"
    "Exit status: 0 success, 1 bad input or failed drawing, 2 bad usage.\n";

// Beyond this the canvas alone would take gigabytes.
constexpr int kMaxSide = 16384;

bool ParseSize(const std::string& text, QSize& size) {
    int w = 0;
    int h = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2)
        return false;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
        return false;
    size = QSize(w, h);
    return true;
}

// 0 when the arguments make sense; otherwise the exit status.
int ReadArguments(const CliArgs& args, RenderOptions& options) {
    if (args.Positionals().size() > 1)
        return args.UsageError("one storm file only");
    if (args.Positionals().empty())
        return args.UsageError("give the storm file to draw");
    options.storm = args.Positionals()[0];
    options.output = args.Value("output");
    if (options.output.empty())
        return args.UsageError("give the picture to write with -o OUT.png or -o OUT.pdf");
    if (args.Has("record")) {
        char* end = nullptr;
        const std::string value = args.Value("record");
        const long n = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || n < 1)
            return args.UsageError("--record wants a number from 1: '" + value + "'");
        options.record = n;
    }
    if (args.Has("size") && !ParseSize(args.Value("size"), options.size))
        return args.UsageError("--size wants WIDTHxHEIGHT from 1x1 to " + std::to_string(kMaxSide) +
                               "x" + std::to_string(kMaxSide) + ", e.g. 1920x1080");
    if (args.Has("scale")) {
        const std::string value = args.Value("scale");
        char* end = nullptr;
        const double scale = std::strtod(value.c_str(), &end);
        // The picture in device pixels keeps to the bound of --size.
        if (value.empty() || *end != '\0' || !(scale >= 0.25 && scale <= 8.0) ||
            options.size.width() * scale > kMaxSide || options.size.height() * scale > kMaxSide)
            return args.UsageError("--scale wants a factor from 0.25 to 8 that keeps the "
                                   "picture within 16384x16384: '" +
                                   value + "'");
        options.scale = scale;
    }
    if (args.Has("cities"))
        options.cities = args.Value("cities");
    // Standard output has no suffix to tell the kind: --format does, PNG unless told.
    options.format = args.Value("format");
    if (options.format.empty())
        options.format = IsStdStream(options.output)
                             ? "png"
                             : QFileInfo(QString::fromStdString(options.output))
                                   .suffix()
                                   .toLower()
                                   .toStdString();
    if (options.format != "png" && options.format != "pdf")
        return args.UsageError(args.Has("format") ? "--format wants png or pdf"
                                                  : "the output must end in .png or .pdf");
    return 0;
}

int RunRender(const CliArgs& args) {
    RenderOptions options;
    if (const int status = ReadArguments(args, options))
        return status;
    return RenderStormPicture(args, options);
}

const CliCommandRegistrar reg{{"render",
                               kRenderSummary,
                               kUsage,
                               {{"o,output", "FILE"},
                                {"record", "N"},
                                {"size", "WxH"},
                                {"scale", "S"},
                                {"cities", "FILE", false, true},
                                {"format", "png|pdf"},
                                {"strict", ""}},
                               &RunRender}};

} // namespace
