#pragma once

#include <string>
#include <vector>

// The commands that draw (plot, render) need Qt's painting, fonts and image
// writers; the text commands need none of it. They live in a second program,
// galeplot-tool-draw, so that near, season, list and the others start without
// loading Qt at all. galeplot-tool hands a drawing command to it unchanged.

struct DrawnCommand {
    const char* name;
    const char* summary; // one line for the command list of --help
};

// Every command of the drawing program, with the summary its registration uses.
const std::vector<DrawnCommand>& DrawnCommands();
inline constexpr const char* kPlotSummary =
    "draw storm tracks coloured by category on a real map (PNG, PDF, SVG)";
inline constexpr const char* kRenderSummary =
    "draw a storm's map to PNG, or its printed page to PDF";

// Replaces this process with the drawing program, given the same arguments.
// Returns only when it cannot be started, with the reason in *error.
void RunDrawingProgram(char** argv, std::string* error);
