#pragma once

#include "chart/chartcontent.h"

#include <QImage>
#include <array>
#include <string>
#include <vector>

// Storms of the fixture files and the world files of drawn charts.
chart::ChartStorm FixtureTrack(const std::string& fileName);
std::vector<chart::ChartStorm> FixtureTracks(const std::string& fileName);
std::array<double, 6> ParseWorldFile(const std::string& text);
// The device pixel (column, row) whose centre lies on the projected point.
QPointF WorldFilePixel(const std::array<double, 6>& lines, QPointF projected);
