#include "cli/trackargs.h"

#include "cli/command.h"
#include "model/trackfields.h"

#include <algorithm>
#include <cstdio>

std::string TrackArgs::Value(const std::string& option, const std::string& fallback) const {
    const auto it = values.find(option);
    return it == values.end() ? fallback : it->second;
}

bool ParseTrackArgs(const std::vector<std::string>& args, const std::vector<std::string>& options,
                    TrackArgs* parsed, std::string* error) {
    bool onlyFiles = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyFiles || arg.size() < 2 || arg[0] != '-') {
            parsed->files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyFiles = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            parsed->help = true;
            continue;
        }
        std::string name = arg;
        std::string value;
        bool hasValue = false;
        const std::size_t equals = arg.find('=');
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            hasValue = true;
        }
        if (name == "--output")
            name = "-o";
        if (std::find(options.begin(), options.end(), name) == options.end()) {
            *error = "unknown option '" + name + "'";
            return false;
        }
        if (!hasValue) {
            if (i + 1 >= args.size()) {
                *error = "option '" + name + "' needs a value";
                return false;
            }
            value = args[++i];
        }
        if (!parsed->values.emplace(name, value).second) {
            *error = "option '" + name + "' given twice";
            return false;
        }
    }
    return true;
}

bool ReadStormChoice(const TrackArgs& args, StormChoice* choice, std::string* error) {
    if (args.Has("--storm") && (args.Has("--name") || args.Has("--year"))) {
        *error = "choose a storm either by --storm ID or by --name NAME --year YEAR";
        return false;
    }
    if (args.Has("--year") && !args.Has("--name")) {
        *error = "--year needs --name";
        return false;
    }
    choice->id = args.Value("--storm");
    choice->name = args.Value("--name");
    if (args.Has("--storm") && choice->id.empty()) {
        *error = "--storm needs an id such as AL041992";
        return false;
    }
    if (args.Has("--name") && choice->name.empty()) {
        *error = "--name needs a storm name";
        return false;
    }
    if (args.Has("--year") &&
        (!ParseWholeInt(args.Value("--year"), &choice->year) || choice->year < 1)) {
        *error = "--year needs a year such as 1992";
        return false;
    }
    return true;
}

int UsageError(const char* command, const std::string& message) {
    std::fprintf(stderr, "galeplot-tool %s: %s\nRun 'galeplot-tool %s --help' for its usage.\n",
                 command, message.c_str(), command);
    return kExitUsage;
}

int InputError(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return kExitBadInput;
}
