#pragma once

#include "cli/command.h"
#include "cli/liveprint.h"
#include "cli/nhcsource.h"
#include "tracks/units.h"

#include <string>

// What live shows: the storms NHC is advising on now, or one of them with its
// best track, forecast, watches and warnings, and the files written of it.

// The table (or JSON) of the active storms. The exit status, after its message.
int ShowActiveStorms(const CliArgs& args, const NhcSource& source, WindUnit unit, bool json);

// What `live ID` is asked.
struct LiveRequest {
    std::string id;
    WindUnit unit = WindUnit::Knots;
    bool json = false;
    std::string output; // empty, FILE.glw (a storm file) or FILE.geojson
    bool near = false;  // whether nearAnswer's place lies in the cone
    NearAnswer nearAnswer;
};

// The storm's best track, forecast and warnings, and the output asked. The
// exit status, after its message.
int ShowLiveStorm(const CliArgs& args, const NhcSource& source, LiveRequest request);
