#pragma once

#include "cli/command.h"

#include <QSize>
#include <optional>
#include <string>

// What render draws: the window's map of a storm as a PNG, or its printed page
// as a PDF.
struct RenderOptions {
    std::string storm;
    std::string output;
    std::optional<long> record;
    QSize size{1024, 768};
    double scale = 1.0;
    std::optional<std::string> cities;
    std::string format; // "png" or "pdf"
};

// Draws the storm of options.storm as the window would, at the record asked,
// and writes the picture. The exit status, after its message.
int RenderStormPicture(const CliArgs& args, const RenderOptions& options);
