// galeplot-tool live: NHC's active storms, and one storm's track and forecast.
#include "cli/archiveargs.h"
#include "cli/command.h"
#include "cli/liveshow.h"
#include "cli/nhcsource.h"
#include "cli/unitsarg.h"

#include <string>
#include <utility>

namespace {

const std::string kUsage =
    std::string(
        "Usage: galeplot-tool live [ID] [--json] [--near PLACE] [-o FILE.glw|FILE.geojson]\n"
        "                          [--source URL] [--ca-file FILE] [--offline] [--local]\n"
        "\n"
        "Without ID: the storms NHC is advising on now (its CurrentStorms.json): id,\n"
        "name, classification, wind, pressure, position, movement, the number of the\n"
        "latest advisory and the time of the last update. Off season the list is\n"
        "empty, and says so.\n"
        "\n"
        "With ID (AL092022): that storm's best track so far (NHC's ATCF b-deck), one\n"
        "fix a line, then its latest forecast advisory as 'galeplot-tool forecast'\n"
        "prints it, with the advisory's watches and warnings. A storm whose b-deck\n"
        "or advisory cannot be had is shown with what is missing (exit 1).\n"
        "\n"
        "Files are fetched over HTTPS (the certificate always checked) and kept in\n"
        "$XDG_CACHE_HOME/galeplot/nhc; a file is not fetched again within a minute,\n"
        "and then only when the server has a newer one. When the network fails, the\n"
        "copy in the cache answers, and stderr says so with its age.\n"
        "\n"
        "Options:\n"
        "  --json            a JSON object: times ISO 8601 UTC, positions in degrees\n"
        "                    north and east\n"
        "  --near PLACE      with ID: whether PLACE (LAT,LON, a city of --cities or a\n"
        "                    place of the gazetteer: 'Tampa', a ZIP code)\n"
        "                    lies in the forecast cone, and from which forecast hour\n"
        "                    it does and the forecast 34, 50 and 64 kt winds reach it\n"
        "  --cities FILE     the city file for a PLACE by name (default: citys.cty\n"
        "                    in the current folder)\n"
        "  -o, --output FILE with ID: FILE.glw, the reports on the window's map as a\n"
        "                    storm file (as 'convert' writes it); FILE.geojson, the\n"
        "                    track, the forecast points and the cone\n"
        "  --source URL      a mirror holding NHC's files under their paths (also\n"
        "                    $GALEPLOT_NHC_URL); http:// only when given so\n"
        "  --ca-file FILE    the certificates to trust (also $CURL_CA_BUNDLE)\n"
        "  --offline         never go out: answer from the cache\n"
        "  --local           show the local time beside each UTC time\n") +
    kWindUnitsUsage +
    "\n"
    "Exit status: 0 success, 1 bad input, 2 bad usage.\n";

int RunStorm(const CliArgs& args, const NhcSource& source, const std::string& id, WindUnit unit) {
    LiveRequest request;
    request.id = id;
    request.unit = unit;
    request.json = args.Has("json");
    request.output = args.Value("output");
    const std::string& output = request.output;
    if (!output.empty() && !output.ends_with(".glw") && !output.ends_with(".geojson"))
        return args.UsageError("the output is a storm file (.glw) or GeoJSON (.geojson): " +
                               output);
    NearAnswer& near = request.nearAnswer;
    request.near = args.Has("near");
    if (request.near) {
        NearQuery query;
        const int status =
            ReadPlace(args, args.Value("near"), args.Value("cities"), &query, &near.place);
        if (status != kExitOk)
            return status;
        near.position = {query.latitude, query.longitude};
    }
    return ShowLiveStorm(args, source, std::move(request));
}

int RunLive(const CliArgs& args) {
    if (args.Positionals().size() > 1)
        return args.UsageError("give at most one storm ID");
    NhcSource source;
    const int status = ReadNhcSource(args, &source);
    if (status != kExitOk)
        return status;
    WindUnit unit = WindUnit::Knots;
    std::string error;
    if (!ReadWindUnit(args, WindUnit::Knots, &unit, &error))
        return args.UsageError(error);
    if (args.Positionals().empty()) {
        if (args.Has("near") || args.Has("output"))
            return args.UsageError("--near and --output go with a storm ID");
        return ShowActiveStorms(args, source, unit, args.Has("json"));
    }
    return RunStorm(args, source, args.Positionals()[0], unit);
}

const CliCommandRegistrar reg{
    {"live", "NHC's active storms now: list, best track and forecast", kUsage.c_str(),
     WithWindUnits(WithNhcOptions(
         {{"json", ""}, {"near", "PLACE"}, {"cities", "FILE", false, true}, {"o,output", "FILE"}})),
     &RunLive}};

} // namespace
