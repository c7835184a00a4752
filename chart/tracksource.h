#pragma once

#include "chart/chartcontent.h"
#include "model/coordinfo.h"
#include "tracks/besttrack.h"

// The model's tracks as the chart draws them.
namespace chart {

// A best-track storm (HURDAT2, b-deck): knots, UTC, with its stages and landfalls.
ChartTrack TrackFromBestTrack(const BestTrackStorm& storm);

// A storm file's or advisory file's records (first to last): miles per hour;
// times as the file gives them. name names the track.
ChartTrack TrackFromRecords(const CoordInfo* first, const std::string& name);

} // namespace chart
