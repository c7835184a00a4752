#include "cli/exposurereport.h"

#include "cli/archiveargs.h"
#include "cli/nearwinds.h"
#include "cli/nhcfiles.h"
#include "cli/nhcsource.h"
#include "cli/output.h"
#include "cli/trackread.h"
#include "tracks/windradii.h"

#include <algorithm>
#include <any>
#include <cstdio>

namespace {

// The storms of one place and threshold: covered first by their first time inside.
std::vector<WindExposure> Found(const ExposureReport& report, std::size_t place, int threshold) {
    std::vector<WindExposure> found;
    for (const PlaceStormExposure& e : report.storms) {
        if (e.place == place && e.threshold == threshold)
            found.push_back(e.exposure);
    }
    SortWindExposures(&found);
    return found;
}

std::string Storms(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " storm" : " storms");
}

std::string AdvisoryTitle(const ForecastAdvisory& a) {
    return Printable(a.kind.empty() ? a.name : a.kind + " " + a.name) + " (" + Printable(a.id) +
           ") forecast/advisory " + std::to_string(a.number) + " of " + IsoMinutes(a.issued);
}

std::string Hour(const std::vector<int>& hours) {
    return hours.empty() ? "-" : std::to_string(hours.front());
}

// A line a place: the first hour of the cone and of each threshold's radii,
// then every hour of the 34 kt radii.
std::string ForecastTable(const ExposureReport::Forecast& f,
                          const std::vector<ExposurePlace>& places) {
    std::string out = AdvisoryTitle(f.advisory) +
                      "\nthe first forecast hour in the cone and in the 34, 50 and 64 kt wind "
                      "radii (- none):\n";
    char line[300];
    std::snprintf(line, sizeof line, "%-30s  %4s  %5s  %5s  %5s  %s\n", "PLACE", "CONE", "34 KT",
                  "50 KT", "64 KT", "HOURS OF 34 KT");
    out += line;
    for (std::size_t p = 0; p < places.size(); ++p) {
        const ForecastExposure& e = f.places[p];
        std::string hours;
        for (const int hour : e.windHours[0])
            hours += (hours.empty() ? "" : " ") + std::to_string(hour);
        std::snprintf(line, sizeof line, "%-30.40s  %4s  %5s  %5s  %5s  %s\n",
                      Printable(places[p].name).c_str(),
                      e.coneHour < 0 ? "-" : std::to_string(e.coneHour).c_str(),
                      Hour(e.windHours[0]).c_str(), Hour(e.windHours[1]).c_str(),
                      Hour(e.windHours[2]).c_str(), hours.empty() ? "-" : hours.c_str());
        out += line;
    }
    return out;
}

Json HourOrNull(int hour) {
    return hour < 0 ? Json(nullptr) : Json(hour);
}

// An advisory is a few kilobytes; the bound keeps a stream from filling memory.
bool ReadWholeText(TrackInput* input, std::string* text, std::string* error) {
    constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
    std::string_view line;
    int status = 0;
    while ((status = input->lines.Next(&line, error)) == 1) {
        if (text->size() + line.size() >= kMaxBytes) {
            *error = input->name + ": more than 1024 KiB: too long for an NHC forecast advisory";
            return false;
        }
        text->append(line);
        *text += '\n';
    }
    return status == 0;
}

void AddForecast(const ForecastAdvisory& advisory, ExposureReport* report) {
    ExposureReport::Forecast forecast;
    forecast.advisory = advisory;
    for (const ExposurePlace& place : report->places)
        forecast.places.push_back(FindForecastExposure(advisory, place.position));
    report->forecasts.push_back(std::move(forecast));
}

// The latest forecast advisory of a storm NHC is advising on now.
int AddLiveForecast(const CliArgs& args, ExposureReport* report) {
    NhcSource source;
    if (const int status = ReadNhcSource(args, &source))
        return status;
    const std::string id = args.Value("live");
    ActiveStorm advised;
    if (const int status = FetchAdvisedStorm(args, source, id, &advised))
        return status;
    const ActiveStorm* storm = &advised;
    const LiveStorm live = FetchLiveStorm(args, source, *storm);
    if (!live.haveAdvisory)
        return args.InputError(Printable(id) + ": missing its forecast advisory");
    AddForecast(live.advisory, report);
    return kExitOk;
}

} // namespace

int ReadExposureSources(const CliArgs& args, const std::vector<std::string>& sources,
                        const NearQuery& dates, ExposureReport* report) {
    const CTrackReadLog log(args);
    CStormsAcrossFiles across;
    struct Candidate {
        BestTrackStorm identity; // id, name and first fix
        std::vector<PlaceStormExposure> found;
    };
    StormSteps steps;
    steps.map = [report, &dates](BestTrackStorm&& storm) {
        Candidate candidate;
        if (MatchesNearDates(storm, dates))
            candidate.found = FindStormExposures(storm, report->places);
        storm.fixes.resize(std::min<std::size_t>(storm.fixes.size(), 1));
        candidate.identity = std::move(storm);
        return std::any(std::move(candidate));
    };
    steps.reduce = [&](std::any&& value) {
        Candidate& candidate = std::any_cast<Candidate&>(value);
        if (across.FirstTime(candidate.identity))
            std::move(candidate.found.begin(), candidate.found.end(),
                      std::back_inserter(report->storms));
        return true;
    };
    if (args.Has("live")) {
        if (const int status = AddLiveForecast(args, report); status != kExitOk)
            return status;
    }
    for (const std::string& source : sources) {
        TrackInput input;
        std::string error;
        if (!OpenInput(source, &input, &error))
            return args.InputError(error);
        if (input.format == TrackFormat::Forecast) {
            ForecastAdvisory advisory;
            std::string text;
            if (!ReadWholeText(&input, &text, &error) ||
                !ParseForecastAdvisory(text, input.name, &advisory, &error))
                return args.InputError(error);
            AddForecast(advisory, report);
            continue;
        }
        across.NextFile();
        report->bestTracks = true;
        if (!ForEachInputStormInParallel(input, steps, &error, log.Options()))
            return args.InputError(error);
    }
    log.Summarize();
    SayRepeatedStorms(args, across);
    return kExitOk;
}

std::string ForecastNearText(const std::string& place, const ForecastAdvisory& a,
                             const ForecastExposure& e) {
    const auto time = [&a](int hour) {
        long long minutes = a.centerMinutes;
        for (const ForecastPoint& p : a.points)
            minutes = p.hour == hour ? p.minutes : minutes;
        return " (" + IsoMinutes(minutes) + ")";
    };
    std::string out = e.coneHour < 0 ? place + " lies outside the forecast cone.\n"
                                     : place + " lies in the forecast cone from forecast hour " +
                                           std::to_string(e.coneHour) + time(e.coneHour) + ".\n";
    std::string reached;
    std::string missed;
    for (std::size_t t = 0; t < kWindRadiiKnots.size(); ++t) {
        const std::string knots = std::to_string(kWindRadiiKnots[t]) + " kt";
        if (e.windHours[t].empty()) {
            missed += (missed.empty() ? "" : ", ") + knots;
            continue;
        }
        const int hour = e.windHours[t].front();
        reached += (reached.empty() ? "Forecast " + knots + " winds reach it from forecast hour "
                                    : ", " + knots + " winds from hour ") +
                   std::to_string(hour) + time(hour);
    }
    if (!reached.empty())
        out += reached + (missed.empty() ? ".\n" : "; no forecast " + missed + " winds.\n");
    else
        out += "No forecast " + missed + " winds reach it.\n";
    return out;
}

std::string ExposureText(const ExposureReport& report) {
    std::string out;
    for (std::size_t p = 0; p < report.places.size() && report.bestTracks; ++p) {
        const ExposurePlace& place = report.places[p];
        out += (p == 0 ? "" : "\n") + Printable(place.name) + " (" +
               ShownPosition(place.position.latitude, place.position.longitude) + ")\n";
        for (std::size_t t = 0; t < kWindRadiiKnots.size(); ++t) {
            const std::vector<WindExposure> found = Found(report, p, static_cast<int>(t));
            const auto covered = static_cast<std::size_t>(std::count_if(
                found.begin(), found.end(), [](const WindExposure& e) { return e.covered; }));
            out += "  " + std::to_string(kWindRadiiKnots[t]) +
                   " kt winds: " + (covered == 0 ? std::string("no storm") : Storms(covered));
            if (covered < found.size())
                out += ", and " + Storms(found.size() - covered) + " passed within " +
                       std::to_string(static_cast<int>(kWindReachNm[t])) +
                       " nm where the file gives no radii";
            out += "\n";
            if (covered > 0)
                out += "    " + WindExposureHeading();
            for (const WindExposure& e : found) {
                if (e.covered)
                    out += "    " + WindExposureRow(e, report.localTimes);
            }
        }
    }
    for (const ExposureReport::Forecast& f : report.forecasts)
        out += (out.empty() ? "" : "\n") + ForecastTable(f, report.places);
    return out;
}

Json ForecastWindsJson(const ForecastExposure& e) {
    Json winds = Json::array();
    for (std::size_t t = 0; t < kWindRadiiKnots.size(); ++t) {
        const std::vector<int>& hours = e.windHours[t];
        winds.push_back({{"windsKt", kWindRadiiKnots[t]},
                         {"fromHour", HourOrNull(hours.empty() ? -1 : hours.front())},
                         {"hours", hours}});
    }
    return winds;
}

Json ForecastNearJson(const std::string& place, const ForecastExposure& e) {
    return {{"place", JsonText(place)},
            {"inCone", e.coneHour >= 0},
            {"fromHour", HourOrNull(e.coneHour)},
            {"winds", ForecastWindsJson(e)}};
}

Json ExposureJson(const ExposureReport& report) {
    Json places = Json::array();
    for (std::size_t p = 0; p < report.places.size(); ++p) {
        const ExposurePlace& place = report.places[p];
        Json object = {{"name", JsonText(place.name)},
                       {"latitudeNorth", JsonRounded(place.position.latitude, 6)},
                       {"longitudeEast", JsonRounded(place.position.longitude, 6)}};
        if (report.bestTracks) {
            Json winds = Json::array();
            for (std::size_t t = 0; t < kWindRadiiKnots.size(); ++t) {
                Json storms = Json::array();
                Json without = Json::array();
                for (const WindExposure& e : Found(report, p, static_cast<int>(t)))
                    (e.covered ? storms : without)
                        .push_back(WindExposureJson(e, report.localTimes));
                winds.push_back({{"windsKt", kWindRadiiKnots[t]},
                                 {"storms", std::move(storms)},
                                 {"withoutRadii", std::move(without)}});
            }
            object["winds"] = std::move(winds);
        }
        if (!report.forecasts.empty()) {
            Json forecasts = Json::array();
            for (const ExposureReport::Forecast& f : report.forecasts) {
                const ForecastExposure& e = f.places[p];
                forecasts.push_back({{"id", JsonText(f.advisory.id)},
                                     {"name", JsonText(f.advisory.name)},
                                     {"advisory", f.advisory.number},
                                     {"issued", IsoMinutes(f.advisory.issued)},
                                     {"coneFromHour", HourOrNull(e.coneHour)},
                                     {"winds", ForecastWindsJson(e)}});
            }
            object["forecasts"] = std::move(forecasts);
        }
        places.push_back(std::move(object));
    }
    return {{"places", std::move(places)}};
}
