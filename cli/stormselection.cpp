#include "cli/stormselection.h"

#include "cli/trackargs.h"
#include "io/textfields.h"

std::vector<CliOption> WithStormSelection(std::vector<CliOption> options) {
    options.push_back({"season", "YEAR"});
    options.push_back({"near", "PLACE"});
    return WithNearOptions(WithStormChoice(std::move(options)));
}

int ReadStormSelection(const CliArgs& args, StormSelection* selection) {
    std::string error;
    if (!ReadStormChoice(args, &selection->choice, &error))
        return args.UsageError(error);
    if (args.Has("season") && (!ParseWholeInt(args.Value("season"), &selection->season) ||
                               selection->season < 1 || selection->season > 9999))
        return args.UsageError("--season needs a year such as 2005");
    selection->near = args.Has("near");
    if (!selection->near) {
        for (const char* option : {"radius", "min-category", "years", "months"}) {
            if (args.Has(option))
                return args.UsageError("--" + std::string(option) + " goes with --near PLACE");
        }
        return kExitOk;
    }
    RadiusArg radius;
    if (const int status = ReadNearOptions(args, &selection->query, &radius); status != kExitOk)
        return status;
    std::string place;
    return ReadPlace(args, args.Value("near"), args.Value("cities"), &selection->query, &place);
}
