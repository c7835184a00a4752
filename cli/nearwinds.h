#pragma once

#include "cli/command.h"
#include "cli/jsonout.h"
#include "tracks/nearsearch.h"
#include "tracks/windfield.h"

#include <optional>
#include <string>
#include <vector>

// near --winds: the storms whose wind field of a threshold covered a place,
// and apart from them those that passed where their file gives no radii.
class CNearWinds {
public:
    // --winds 34|50|64 (knots, "kt" allowed) or 39mph|58mph|74mph. Returns
    // kExitOk or the exit status with the message printed.
    int Read(const CliArgs& args, const NearQuery& query);
    // What the storm brought to the place; safe to call from several threads.
    std::optional<WindExposure> Find(const BestTrackStorm& storm) const;
    void Keep(WindExposure&& exposure);
    // The storms found, as text or, with --json, a JSON object; --local adds
    // the machine's local time beside each time.
    void Print(const CliArgs& args, const std::string& place) const;

private:
    WindExposureQuery m_query;
    std::vector<WindExposure> m_found;
};

// A storm a wind field covered, or that passed without radii, as near --winds
// shows it: a row of the table under its heading, or a JSON object (--local:
// with the machine's local times).
std::string WindExposureHeading();
std::string WindExposureRow(const WindExposure& exposure, bool local);
Json WindExposureJson(const WindExposure& exposure, bool local);
// Why a storm that passed has no field: "no wind radii before 2004", ...
std::string WhyNoWindRadii(const WindExposure& exposure);

// The options near takes for its wind fields.
std::vector<CliOption> WithWindFieldOptions(std::vector<CliOption> options);

// The lines of near's usage text that describe them.
extern const char kWindFieldUsage[];
