#pragma once

#include "chart/chartcontent.h"
#include "cli/command.h"
#include "cli/plotoptions.h"

// The map plot draws: the chosen storms of every source, the storms near a
// place with its circle, or a forecast with its cone and past track; with the
// cities asked for. 0, or the exit status after the message.
int BuildPlotContent(const CliArgs& args, const PlotOptions& options, chart::ChartContent* content);
