#include "cli/trackargs.h"

#include "io/textfields.h"

std::vector<CliOption> WithStormChoice(std::vector<CliOption> options) {
    options.push_back({"storm", "ID"});
    options.push_back({"name", "NAME"});
    options.push_back({"year", "YEAR"});
    return options;
}

bool ReadStormChoice(const CliArgs& args, StormChoice* choice, std::string* error) {
    if (args.Has("storm") && (args.Has("name") || args.Has("year"))) {
        *error = "choose a storm either by --storm ID or by --name NAME --year YEAR";
        return false;
    }
    if (args.Has("year") && !args.Has("name")) {
        *error = "--year needs --name";
        return false;
    }
    choice->id = args.Value("storm");
    choice->name = args.Value("name");
    if (args.Has("storm") && choice->id.empty()) {
        *error = "--storm needs an id such as AL041992";
        return false;
    }
    if (args.Has("name") && choice->name.empty()) {
        *error = "--name needs a storm name";
        return false;
    }
    if (args.Has("year") &&
        (!ParseWholeInt(args.Value("year"), &choice->year) || choice->year < 1)) {
        *error = "--year needs a year such as 1992";
        return false;
    }
    return true;
}
