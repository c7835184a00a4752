#pragma once

#include "chart/chartforecast.h"
#include "chart/georegion.h"
#include "chart/projection.h"
#include "model/trackconvert.h"
#include "tracks/besttrack.h"

#include <QColor>
#include <QPointF>
#include <optional>
#include <string>
#include <vector>

// What a chart shows. The commands fill one of these and hand it to CChart.
namespace chart {

enum class LabelMode { Auto, None, Names, All };

// A storm the chart draws: a best-track storm as the readers give it, or the
// records of a storm file or advisory file converted by the one conversion.
struct ChartStorm {
    BestTrackStorm storm;
    // The records' own miles per hour and clocks, one a fix; empty for a
    // best-track storm, whose winds are knots and whose fixes all have a time.
    std::vector<RecordFacts> records;
};

// A circle on the ground, such as the radius searched around a place.
struct ChartCircle {
    double longitude = 0;
    double latitude = 0;
    double radiusMiles = 0;
    QColor outline = QColor(255, 255, 255);
    QColor fill = Qt::transparent;
    std::string label; // beside the centre; empty for none
    std::string legendLabel;
};

// A filled area, such as a forecast cone: one ring of (longitude, latitude).
struct ChartArea {
    std::vector<QPointF> ring;
    QColor outline = QColor(255, 255, 255);
    QColor fill = QColor(255, 255, 255, 70);
    std::string legendLabel;
};

struct ChartCity {
    std::string name;
    double longitude = 0; // degrees east
    double latitude = 0;
};

struct ChartContent {
    std::vector<ChartStorm> storms;
    std::vector<ChartArea> areas;
    std::vector<ChartCircle> circles;
    std::vector<ChartCity> cities;
    ChartForecast forecast; // the marks of an NHC forecast; no points for none

    Projection projection = Projection::Mercator;
    // Unset: fitted to every drawn fix, area and circle.
    std::optional<GeoRegion> region;

    int width = 1200; // logical pixels (points of a PDF at 96 per inch)
    int height = 900;
    double scale = 1; // device pixels per logical pixel of a PNG

    // Empty title and subtitle are made from the storms.
    std::string title;
    std::string subtitle;
    std::string source; // the footer's data source: "HURDAT2 best track, al041992.txt"
    // Each storm's name beside its track (a season, several storms).
    bool nameTracks = false;
    // Auto: names with several tracks (or nameTracks), dates at 00 UTC with three or
    // fewer. None, names only, or names and dates on every track.
    LabelMode labels = LabelMode::Auto;
    // The season's year, for the made title; 0 for none.
    int season = 0;
};

} // namespace chart
