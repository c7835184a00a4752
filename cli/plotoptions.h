#pragma once

#include "chart/chartcontent.h"
#include "chart/chartrender.h"
#include "cli/command.h"
#include "tracks/besttrack.h"

#include <optional>
#include <string>
#include <vector>

// What the arguments of plot ask for.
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
    bool swath = false;        // the wind swath of each best-track storm under its track
    bool windRadii = false;    // its wind fields at the six-hourly fixes
    std::string worldFilePath; // OUT.pgw beside OUT.png
    std::optional<chart::ChartFormat> format;
    std::string near;     // the place of --near
    std::string forecast; // the advisory of --forecast
    chart::LabelMode labels = chart::LabelMode::Auto;
    std::string title; // empty: made from the storms
};

// 0 when the arguments make sense, else the exit status after the message.
int ReadPlotOptions(const CliArgs& args, PlotOptions* options);
