#include "chart/chart.h"
#include "chart/chartrender.h"
#include "chart/forecastmap.h"
#include "chart/tracksource.h"
#include "cli/archiveargs.h"
#include "cli/cityargs.h"
#include "cli/command.h"
#include "cli/drawncommands.h"
#include "cli/output.h"
#include "cli/trackread.h"
#include "io/atomicfile.h"
#include "io/textfields.h"
#include "model/citytable.h"
#include "model/trackformat.h"
#include "model/trackloaders.h"
#include "tracks/bdeck.h"
#include "tracks/forecastadvisory.h"
#include "tracks/hurdat2.h"
#include "tracks/nearsearch.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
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
    "b-deck. The map fits every drawn fix unless --region says otherwise.\n"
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
    "  --world-file           write OUT.pgw beside a PNG: the picture's place for GIS\n"
    "                         (EPSG:3857 metres for Mercator, EPSG:4326 degrees for\n"
    "                         plate carree)\n"
    "\n"
    "A malformed storm of a best-track file is skipped with a warning that names\n"
    "the file and the line; --strict refuses the file instead.\n"
    "\n"
    "Exit status: 0 success, 1 bad input, 2 bad usage.\n";

struct PlotOptions {
    std::vector<std::string> sources;
    std::string output;
    std::vector<std::string> stormIds;
    StormChoice byName;
    int season = 0;
    std::optional<chart::GeoRegion> region;
    chart::Projection projection = chart::Projection::Mercator;
    int width = 1200;
    int height = 900;
    double scale = 1;
    std::string cities;
    bool worldFile = false;
    std::string worldFilePath; // OUT.pgw beside OUT.png
    std::optional<chart::ChartFormat> format;
    std::string near;     // the place of --near
    std::string forecast; // the advisory of --forecast
    chart::LabelMode labels = chart::LabelMode::Auto;
    std::string title; // empty: made from the storms
};

constexpr int kMaxSide = 10000;
constexpr int kMaxDeviceSide = 16384;

bool SameId(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool ParseSize(const std::string& text, int* width, int* height) {
    const std::size_t x = text.find('x');
    return x != std::string::npos && ParseWholeInt(text.substr(0, x), width) &&
           ParseWholeInt(text.substr(x + 1), height);
}

// 0 when the arguments make sense, else the exit status after the message.
int ReadOptions(const CliArgs& args, PlotOptions* options) {
    options->sources = args.Positionals();
    options->output = args.Value("output");
    // An id given again (in any case) is the same storm, drawn and looked up once.
    for (const std::string& id : args.Values("storm")) {
        if (id.empty())
            return args.UsageError("--storm needs an id such as AL041992");
        if (std::none_of(options->stormIds.begin(), options->stormIds.end(),
                         [&](const std::string& kept) { return SameId(kept, id); }))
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

struct LoadedTracks {
    std::vector<chart::ChartTrack> tracks;
    std::vector<std::string> sourceNames; // "HURDAT2 andrew.txt"
    bool allUtc = true;
};

std::string BaseName(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

// Reads every source and picks its storms; 0, or the exit status after the message.
int LoadTracks(const CliArgs& args, const PlotOptions& options, LoadedTracks* loaded) {
    std::set<std::string> idsFound;
    const CTrackReadLog log(args);
    CStormsAcrossFiles across;
    for (const std::string& path : options.sources) {
        std::string error;
        TrackInput input;
        if (!OpenInput(path, &input, &error))
            return args.InputError(error);
        const std::string& bytes = input.bytes;
        const TrackFormat format = input.format;
        const std::string sourceName =
            std::string(TrackFormatName(format)) + " " + BaseName(ShownInput(path));
        if (format == TrackFormat::StormFile || format == TrackFormat::Advisory) {
            if (!options.stormIds.empty() || !options.byName.name.empty() || options.season != 0)
                return args.InputError(ShownInput(path) + ": a " + TrackFormatName(format) +
                                       " holds one storm; storms are chosen only from HURDAT2, "
                                       "b-deck and IBTrACS files");
            CoordInfo* track = nullptr;
            const bool ok = format == TrackFormat::StormFile
                                ? LoadStormFileTrack(ShownInput(path), bytes, &track, &error)
                                : LoadAdvisoryTrack(ShownInput(path), bytes, &track, &error);
            if (!ok)
                return args.InputError(error);
            const std::string name =
                QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
            chart::ChartTrack chartTrack =
                chart::TrackFromRecords(track ? track->head : nullptr, name);
            FreeTrack(&track);
            if (chartTrack.fixes.empty())
                return args.InputError(ShownInput(path) + ": holds no reports");
            loaded->tracks.push_back(std::move(chartTrack));
            loaded->sourceNames.push_back(sourceName);
            loaded->allUtc = false;
            continue;
        }
        if (format == TrackFormat::Unknown)
            return args.InputError(NotATrackFile(ShownInput(path)));
        // Every best-track format, read as a stream: only the chosen storms are held.
        const bool bySeason = options.season != 0;
        const bool byId = !bySeason && !options.stormIds.empty();
        std::vector<BestTrackStorm> kept;
        across.NextFile();
        const bool ok = ForEachInputStorm(
            input,
            [&](const BestTrackStorm& storm) {
                if (bySeason)
                    return storm.season == options.season;
                if (byId)
                    return std::any_of(options.stormIds.begin(), options.stormIds.end(),
                                       [&](const std::string& id) { return SameId(storm.id, id); });
                return MatchesChoice(storm, options.byName);
            },
            [&](BestTrackStorm&& storm) {
                if (across.FirstTime(storm))
                    kept.push_back(std::move(storm));
                return true;
            },
            &error, log.Options());
        if (!ok)
            return args.InputError(error);
        std::vector<const BestTrackStorm*> chosen;
        if (bySeason || byId) {
            for (const BestTrackStorm& storm : kept) {
                chosen.push_back(&storm);
                for (const std::string& id : options.stormIds)
                    if (SameId(storm.id, id))
                        idsFound.insert(id);
            }
        } else {
            BestTrackFile file;
            file.storms = std::move(kept);
            const BestTrackStorm* storm =
                ChooseStorm(file, options.byName, ShownInput(path), &error);
            if (storm == nullptr)
                return args.InputError(error);
            kept.push_back(*storm);
            chosen.push_back(&kept.back());
        }
        for (const BestTrackStorm* storm : chosen) {
            if (storm->fixes.empty())
                continue;
            loaded->tracks.push_back(chart::TrackFromBestTrack(*storm));
        }
        if (!chosen.empty())
            loaded->sourceNames.push_back(sourceName);
    }
    log.Summarize();
    for (const std::string& id : options.stormIds)
        if (!idsFound.count(id))
            return args.InputError("no storm " + id + " in the given files");
    if (loaded->tracks.empty())
        return args.InputError(options.season != 0
                                   ? "no storm of " + std::to_string(options.season) +
                                         " in the given files"
                                   : "no storm to draw");
    return 0;
}

int LoadCities(const CliArgs& args, const std::string& path,
               std::vector<chart::ChartCity>* cities) {
    if (const int status = LoadCityArgument(args, path); status != kExitOk)
        return status;
    for (int i = 0; i < g_cityCount; ++i) {
        const CityFields city = ParseCityLine(g_cityLines[static_cast<std::size_t>(i)]);
        // The city table counts longitudes west; the window shows only displayed cities.
        if (city.display == 1)
            cities->push_back({std::string(TrimBlanks(city.name)), -city.longitude, city.latitude});
    }
    ResetCityTable();
    return 0;
}

// The storms of the sources that passed near the place, and the circle.
int LoadNear(const CliArgs& args, const PlotOptions& options, chart::ChartContent* content) {
    NearQuery query;
    RadiusArg radius;
    if (const int status = ReadNearOptions(args, &query, &radius); status != kExitOk)
        return status;
    std::string place;
    if (const int status = ReadPlace(args, options.near, options.cities, &query, &place);
        status != kExitOk)
        return status;
    std::vector<std::pair<NearPass, chart::ChartTrack>> found;
    const CTrackReadLog log(args);
    CStormsAcrossFiles across;
    for (const std::string& path : options.sources) {
        std::string error;
        across.NextFile();
        const bool ok = ForEachBestTrackStorm(
            InputPath(path), nullptr,
            [&](BestTrackStorm&& storm) {
                if (across.FirstTime(storm) && MatchesNearDates(storm, query)) {
                    if (std::optional<NearPass> pass = FindNearPass(storm, query))
                        found.emplace_back(std::move(*pass), chart::TrackFromBestTrack(storm));
                }
                return true;
            },
            &error, log.Options());
        if (!ok)
            return args.InputError(error);
        content->source += (content->source.empty() ? "" : ", ") + BaseName(ShownInput(path));
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first.distanceMiles < b.first.distanceMiles;
    });
    for (auto& f : found)
        content->tracks.push_back(std::move(f.second));
    chart::ChartCircle circle;
    circle.latitude = query.latitude;
    circle.longitude = query.longitude;
    circle.radiusMiles = query.radiusMiles;
    circle.fill = QColor(255, 255, 255, 40);
    circle.label = place;
    circle.legendLabel = JsonNumber(radius.value, 3) + " " + radius.unit + " of " + place;
    content->circles.push_back(circle);
    content->title = std::to_string(found.size()) + (found.size() == 1 ? " storm" : " storms") +
                     " within " + JsonNumber(radius.value, 3) + " " + radius.unit + " of " + place;
    if (found.empty() && !options.region) {
        // Nothing to fit the map to but the circle: leave room around it.
        content->region = chart::GeoRegion{query.longitude - 8, query.longitude + 8,
                                           query.latitude - 6, query.latitude + 6};
    }
    return kExitOk;
}

// The advisory's forecast, its cone and the past track from the sources.
int LoadForecast(const CliArgs& args, const PlotOptions& options, chart::ChartContent* content) {
    std::string bytes;
    std::string error;
    if (ReadInput(options.forecast, bytes, &error, AtMost(std::size_t{1} << 20)) != 0)
        return args.InputError(error);
    ForecastAdvisory a;
    if (!ParseForecastAdvisory(bytes, ShownInput(options.forecast), &a, &error))
        return args.InputError(error);
    std::vector<std::string> pastFrom; // the sources that held the storm
    for (const std::string& path : options.sources) {
        const bool ok = ForEachBestTrackStorm(
            InputPath(path), [&](const BestTrackStorm& s) { return SameId(s.id, a.id); },
            [&](BestTrackStorm&& storm) {
                // The best track up to the advisory, as it was known then.
                std::erase_if(storm.fixes, [&](const BestTrackFix& f) {
                    return FixMinutes(f) > a.centerMinutes;
                });
                if (!storm.fixes.empty()) {
                    content->tracks.push_back(chart::TrackFromBestTrack(storm));
                    pastFrom.push_back(BaseName(ShownInput(path)));
                }
                return true;
            },
            &error);
        if (!ok)
            return args.InputError(error);
    }
    chart::AddForecastMap(a, BaseName(ShownInput(options.forecast)), content);
    for (const std::string& name : pastFrom)
        content->source += ", past track " + name;
    content->title = Printable(content->title);
    return kExitOk;
}

int RunPlot(const CliArgs& args) {
    PlotOptions options;
    if (const int status = ReadOptions(args, &options))
        return status;
    LoadedTracks loaded;
    chart::ChartContent content;
    if (!options.near.empty()) {
        if (const int status = LoadNear(args, options, &content))
            return status;
    } else if (!options.forecast.empty()) {
        if (const int status = LoadForecast(args, options, &content))
            return status;
    } else {
        if (const int status = LoadTracks(args, options, &loaded))
            return status;
        content.tracks = std::move(loaded.tracks);
    }
    content.projection = options.projection;
    content.region = options.region;
    content.width = options.width;
    content.height = options.height;
    content.scale = options.scale;
    content.timesUtc = loaded.allUtc;
    content.season = options.season;
    content.labels = options.labels;
    if (!options.title.empty()) {
        content.title = options.title;
        content.subtitle.clear();
    }
    content.nameTracks = content.tracks.size() > 1;
    if (!options.near.empty() || !options.forecast.empty())
        content.nameTracks = content.tracks.size() > 1 && options.forecast.empty();
    for (std::size_t i = 0; i < loaded.sourceNames.size() && i < 3; ++i)
        content.source += (i ? ", " : "") + loaded.sourceNames[i];
    if (loaded.sourceNames.size() > 3)
        content.source += " and " + std::to_string(loaded.sourceNames.size() - 3) + " more";
    if (!options.cities.empty())
        if (const int status = LoadCities(args, options.cities, &content.cities))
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

const CliCommandRegistrar reg{{"plot",
                               kPlotSummary,
                               kUsage,
                               {{"o,output", "FILE"},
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
                                {"near", "PLACE"},
                                {"radius", "R"},
                                {"min-category", "N"},
                                {"years", "A-B"},
                                {"months", "M-N"},
                                {"forecast", "TCM", false, true},
                                {"strict", ""}},
                               &RunPlot}};

} // namespace
