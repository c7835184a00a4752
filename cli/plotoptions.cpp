#include "cli/plotoptions.h"

#include "chart/chart.h"
#include "chart/chartrender.h"
#include "cli/archiveargs.h"
#include "cli/cityargs.h"
#include "cli/command.h"
#include "cli/drawncommands.h"
#include "cli/output.h"
#include "io/textfields.h"

#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kMaxSide = 10000;
constexpr int kMaxDeviceSide = 16384;

bool ParseSize(const std::string& text, int* width, int* height) {
    const std::size_t x = text.find('x');
    return x != std::string::npos && ParseWholeInt(text.substr(0, x), width) &&
           ParseWholeInt(text.substr(x + 1), height);
}

// 0 when the arguments make sense, else the exit status after the message.
} // namespace

int ReadPlotOptions(const CliArgs& args, PlotOptions* options) {
    options->sources = args.Positionals();
    options->output = args.Value("output");
    // An id given again (in any case) is the same storm, drawn and looked up once.
    for (const std::string& id : args.Values("storm")) {
        if (id.empty())
            return args.UsageError("--storm needs an id such as AL041992");
        if (std::none_of(options->stormIds.begin(), options->stormIds.end(),
                         [&](const std::string& kept) { return SameStormId(kept, id); }))
            options->stormIds.push_back(id);
    }
    if (args.Has("name")) {
        options->byName.name = args.Value("name");
        if (options->byName.name.empty())
            return args.UsageError("--name needs a storm name");
    }
    if (args.Has("year") &&
        (!ParseWholeInt(args.Value("year"), &options->byName.year) || options->byName.year < 1))
        return args.UsageError("--year needs a year such as 1992");
    if (args.Has("season") &&
        (!ParseWholeInt(args.Value("season"), &options->season) || options->season < 1))
        return args.UsageError("--season needs a year such as 2005");
    if (args.Has("region")) {
        chart::GeoRegion region;
        std::string error;
        if (!chart::ParseGeoRegion(args.Value("region"), &region, &error))
            return args.UsageError(error);
        options->region = region;
    }
    if (args.Has("projection")) {
        std::string p = args.Value("projection");
        std::transform(p.begin(), p.end(), p.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (p == "mercator")
            options->projection = chart::Projection::Mercator;
        else if (p == "platecarree" || p == "plate-carree")
            options->projection = chart::Projection::PlateCarree;
        else
            return args.UsageError("--projection is mercator or platecarree, not '" +
                                   args.Value("projection") + "'");
    }
    if (args.Has("size") && (!ParseSize(args.Value("size"), &options->width, &options->height) ||
                             options->width < 200 || options->height < 150 ||
                             options->width > kMaxSide || options->height > kMaxSide))
        return args.UsageError("--size wants WIDTHxHEIGHT from 200x150 to " +
                               std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide) +
                               ", e.g. 1600x1000");
    if (args.Has("scale") && (!ParseWholeDouble(args.Value("scale"), &options->scale) ||
                              !(options->scale >= 0.5) || !(options->scale <= 4)))
        return args.UsageError("--scale wants a number from 0.5 to 4, e.g. 2");
    if (args.Has("labels")) {
        const std::string labels = args.Value("labels");
        if (labels == "none")
            options->labels = chart::LabelMode::None;
        else if (labels == "names")
            options->labels = chart::LabelMode::Names;
        else if (labels == "all")
            options->labels = chart::LabelMode::All;
        else
            return args.UsageError("--labels is none, names or all, not '" + labels + "'");
    }
    if (args.Has("title")) {
        options->title = args.Value("title");
        if (options->title.empty())
            return args.UsageError("--title needs a text");
    }
    options->cities = args.Value("cities");
    options->worldFile = args.Has("world-file");
    options->swath = args.Has("swath");
    options->windRadii = args.Has("wind-radii");
    if (options->swath && options->windRadii)
        return args.UsageError("choose --swath or --wind-radii, not both");
    options->near = args.Value("near");
    options->forecast = args.Value("forecast");
    if (!args.Has("near") &&
        (args.Has("radius") || args.Has("min-category") || args.Has("years") || args.Has("months")))
        return args.UsageError("--radius, --min-category, --years and --months go with --near");
    if (args.Has("near") && args.Has("forecast"))
        return args.UsageError("choose --near or --forecast, not both");
    if ((args.Has("near") || args.Has("forecast")) &&
        (args.Has("storm") || args.Has("name") || args.Has("season")))
        return args.UsageError("--near and --forecast choose the storms themselves; they take no "
                               "--storm, --name or --season");

    if (options->sources.empty() && options->forecast.empty())
        return args.UsageError("give at least one SOURCE");
    if (options->output.empty())
        return args.UsageError("give the picture to write with -o OUT.png, OUT.pdf or OUT.svg");
    // Standard output has no name to tell the kind: --format does, PNG unless told.
    if (args.Has("format")) {
        options->format = chart::ChartFormatForPath("." + args.Value("format"));
        if (!options->format)
            return args.UsageError("--format wants png, pdf or svg");
    } else {
        options->format = IsStdStream(options->output) ? std::optional(chart::ChartFormat::Png)
                                                       : chart::ChartFormatForPath(options->output);
        if (!options->format)
            return args.UsageError("the output must end in .png, .pdf or .svg: " + options->output);
    }
    if (options->worldFile &&
        (*options->format != chart::ChartFormat::Png || IsStdStream(options->output)))
        return args.UsageError("--world-file goes with a .png output file");
    if (options->worldFile) {
        // OUT.png's name with its extension replaced, in the same folder.
        const std::string& out = options->output;
        const std::size_t slash = out.rfind('/');
        const std::size_t dot = out.rfind('.');
        const bool hasExtension =
            dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
        options->worldFilePath = (hasExtension ? out.substr(0, dot) : out) + ".pgw";
        if (options->worldFilePath == out)
            return args.UsageError("--world-file writes " + out +
                                   " beside the picture: the picture needs another name");
        // The world file is written too: it may not be an input either.
        std::vector<std::string> inputs = options->sources;
        for (const std::string& input : {options->cities, options->forecast})
            if (!input.empty())
                inputs.push_back(input);
        if (!options->near.empty() && options->cities.empty())
            inputs.push_back("citys.cty");
        if (const std::string refusal = OutputOverInput(options->worldFilePath, inputs);
            !refusal.empty())
            return args.UsageError(refusal);
    }
    if (!options->stormIds.empty() && !options->byName.name.empty())
        return args.UsageError("choose storms either by --storm ID or by --name NAME --year YEAR");
    if (options->byName.year != 0 && options->byName.name.empty())
        return args.UsageError("--year needs --name");
    if (options->season != 0 && (!options->stormIds.empty() || !options->byName.name.empty()))
        return args.UsageError(
            "--season draws every storm of a year; it takes no --storm or --name");
    if (*options->format == chart::ChartFormat::Png &&
        (std::lround(options->width * options->scale) > kMaxDeviceSide ||
         std::lround(options->height * options->scale) > kMaxDeviceSide))
        return args.UsageError("--size times --scale is over " + std::to_string(kMaxDeviceSide) +
                               " pixels a side");
    return 0;
}
