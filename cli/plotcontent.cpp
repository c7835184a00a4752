#include "cli/plotcontent.h"

#include "chart/chart.h"
#include "chart/forecastmap.h"
#include "cli/archiveargs.h"
#include "cli/cityargs.h"
#include "cli/command.h"
#include "cli/nhcfiles.h"
#include "cli/nhcsource.h"
#include "cli/output.h"
#include "cli/swathareas.h"
#include "cli/trackread.h"
#include "io/textfields.h"
#include "model/citytable.h"
#include "model/trackconvert.h"
#include "model/trackformat.h"
#include "model/trackloaders.h"
#include "tracks/forecastadvisory.h"
#include "tracks/forecastexport.h"
#include "tracks/nearsearch.h"
#include "tracks/stormselection.h"

#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

struct LoadedTracks {
    std::vector<chart::ChartStorm> storms;
    std::vector<chart::ChartArea> swaths; // with --swath
    std::vector<std::string> sourceNames; // "HURDAT2 andrew.txt"
};

std::string BaseName(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

// Reads every source and picks its storms; 0, or the exit status after the message.
int LoadTracks(const CliArgs& args, const PlotOptions& options, LoadedTracks* loaded) {
    std::set<std::string> idsFound;
    const CTrackReadLog log(args);
    // A map of a few storms reads only their lines of a big archive.
    BestTrackReadOptions readOptions = log.Options();
    readOptions.passOverUnkept = true;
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
            chart::ChartStorm records;
            records.storm = StormOfRecords(track ? track->head : nullptr, name, &records.records);
            FreeTrack(&track);
            if (records.storm.fixes.empty())
                return args.InputError(ShownInput(path) + ": holds no reports");
            loaded->storms.push_back(std::move(records));
            loaded->sourceNames.push_back(sourceName);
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
                    return InSeason(storm, options.season);
                if (byId)
                    return std::any_of(
                        options.stormIds.begin(), options.stormIds.end(),
                        [&](const std::string& id) { return SameStormId(storm.id, id); });
                return MatchesChoice(storm, options.byName);
            },
            [&](BestTrackStorm&& storm) {
                if (across.FirstTime(storm))
                    kept.push_back(std::move(storm));
                return true;
            },
            &error, readOptions);
        if (!ok)
            return args.InputError(error);
        std::vector<const BestTrackStorm*> chosen;
        if (bySeason || byId) {
            for (const BestTrackStorm& storm : kept) {
                chosen.push_back(&storm);
                for (const std::string& id : options.stormIds)
                    if (SameStormId(storm.id, id))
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
            loaded->storms.push_back({*storm, {}});
            if (options.swath)
                AddSwathAreas(*storm, loaded->swaths.empty(), &loaded->swaths);
            else if (options.windRadii)
                AddWindRadiiAreas(*storm, loaded->swaths.empty(), &loaded->swaths);
        }
        if (!chosen.empty())
            loaded->sourceNames.push_back(sourceName);
    }
    log.Summarize();
    for (const std::string& id : options.stormIds)
        if (!idsFound.count(id))
            return args.InputError("no storm " + id + " in the given files");
    if (loaded->storms.empty())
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
    std::vector<std::pair<NearPass, chart::ChartStorm>> found;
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
                        found.emplace_back(std::move(*pass),
                                           chart::ChartStorm{std::move(storm), {}});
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
        content->storms.push_back(std::move(f.second));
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

// The forecast's wind radii at its points, or the area they sweep between them.
void AddForecastWinds(const PlotOptions& options, const ForecastAdvisory& a,
                      chart::ChartContent* content) {
    if (options.windRadii)
        AddWindRadiiAreas(ForecastTrack(a), true, &content->areas, true);
    else if (options.swath)
        AddSwathAreas(ForecastTrack(a), true, &content->areas);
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
    BestTrackReadOptions pastOptions;
    pastOptions.passOverUnkept = true;
    for (const std::string& path : options.sources) {
        const bool ok = ForEachBestTrackStorm(
            InputPath(path), [&](const BestTrackStorm& s) { return SameStormId(s.id, a.id); },
            [&](BestTrackStorm&& storm) {
                // The best track up to the advisory, as it was known then.
                std::erase_if(storm.fixes, [&](const BestTrackFix& f) {
                    return FixMinutes(f) > a.centerMinutes;
                });
                if (!storm.fixes.empty()) {
                    content->storms.push_back({std::move(storm), {}});
                    pastFrom.push_back(BaseName(ShownInput(path)));
                }
                return true;
            },
            &error, pastOptions);
        if (!ok)
            return args.InputError(error);
    }
    chart::AddForecastMap(a, BaseName(ShownInput(options.forecast)), content);
    AddForecastWinds(options, a, content);
    for (const std::string& name : pastFrom)
        content->source += ", past track " + name;
    content->title = Printable(content->title);
    return kExitOk;
}

// The latest forecast of a storm NHC is advising on now, over its best track.
int LoadLive(const CliArgs& args, const PlotOptions& options, chart::ChartContent* content) {
    NhcSource source;
    if (const int status = ReadNhcSource(args, &source))
        return status;
    ActiveStorm advised;
    if (const int status = FetchAdvisedStorm(args, source, options.live, &advised))
        return status;
    const ActiveStorm* storm = &advised;
    LiveStorm live = FetchLiveStorm(args, source, *storm);
    if (!live.missing.empty()) {
        for (const std::string& m : live.missing)
            std::fprintf(stderr, "galeplot-tool plot: %s: missing %s\n",
                         Printable(options.live).c_str(), Printable(m).c_str());
        return kExitBadInput;
    }
    std::erase_if(live.track.fixes, [&](const BestTrackFix& f) {
        return FixMinutes(f) > live.advisory.centerMinutes;
    });
    if (!live.track.fixes.empty())
        content->storms.push_back({std::move(live.track), {}});
    const std::string& page = storm->forecastAdvisoryUrl;
    chart::AddForecastMap(live.advisory, page.substr(page.rfind('/') + 1), content);
    AddForecastWinds(options, live.advisory, content);
    const std::string bdeck = BDeckPath(*storm);
    content->source += ", past track " + bdeck.substr(bdeck.rfind('/') + 1);
    content->title = Printable(content->title);
    return kExitOk;
}

} // namespace

int BuildPlotContent(const CliArgs& args, const PlotOptions& options, chart::ChartContent* out) {
    chart::ChartContent& content = *out;
    LoadedTracks loaded;
    if (!options.near.empty()) {
        if (const int status = LoadNear(args, options, out))
            return status;
    } else if (!options.forecast.empty()) {
        if (const int status = LoadForecast(args, options, out))
            return status;
    } else if (!options.live.empty()) {
        if (const int status = LoadLive(args, options, out))
            return status;
    } else {
        if (const int status = LoadTracks(args, options, &loaded))
            return status;
        content.storms = std::move(loaded.storms);
        content.areas = std::move(loaded.swaths);
    }
    content.projection = options.projection;
    content.region = options.region;
    content.width = options.width;
    content.height = options.height;
    content.scale = options.scale;
    content.season = options.season;
    content.labels = options.labels;
    if (!options.title.empty()) {
        content.title = options.title;
        content.subtitle.clear();
    }
    content.nameTracks = content.storms.size() > 1;
    if (!options.near.empty() || !options.forecast.empty() || !options.live.empty())
        content.nameTracks =
            content.storms.size() > 1 && options.forecast.empty() && options.live.empty();
    for (std::size_t i = 0; i < loaded.sourceNames.size() && i < 3; ++i)
        content.source += (i ? ", " : "") + loaded.sourceNames[i];
    if (loaded.sourceNames.size() > 3)
        content.source += " and " + std::to_string(loaded.sourceNames.size() - 3) + " more";
    if (!options.cities.empty())
        if (const int status = LoadCities(args, options.cities, &content.cities))
            return status;

    return 0;
}
