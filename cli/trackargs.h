#pragma once

#include "model/besttrack.h"

#include <map>
#include <string>
#include <vector>

// The options of the track commands (list, convert, export, closest): every
// option takes a value ("--storm AL041992" or "--storm=AL041992"), except --help.
struct TrackArgs {
    std::vector<std::string> files;
    std::map<std::string, std::string> values;
    bool help = false;

    bool Has(const std::string& option) const { return values.count(option) != 0; }
    std::string Value(const std::string& option, const std::string& fallback = {}) const;
};

// Reads args against the options the command knows ("-o" and "--output" are
// the same option, stored as "-o"). False with a message for an unknown option,
// a missing value or a repeated option.
bool ParseTrackArgs(const std::vector<std::string>& args, const std::vector<std::string>& options,
                    TrackArgs* parsed, std::string* error);

// --storm ID | --name NAME [--year YEAR]; false with a message when they clash.
bool ReadStormChoice(const TrackArgs& args, StormChoice* choice, std::string* error);

// Prints "galeplot-tool COMMAND: message" and the hint to --help; returns kExitUsage.
int UsageError(const char* command, const std::string& message);

// Prints the message on stderr; returns kExitBadInput.
int InputError(const std::string& message);
