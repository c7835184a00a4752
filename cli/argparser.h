#pragma once

#include "cli/command.h"

#include <map>
#include <string>
#include <vector>

// What the arguments of one command say, before the command runs.
struct ParsedArguments {
    bool help = false; // --help or -h was given: print the usage, run nothing
    std::string error; // the usage error, in the tool's message form; empty when none
    std::vector<std::string> positionals;
    std::map<std::string, std::string> values; // by the option's longest name
    std::map<std::string, std::vector<std::string>> repeated;
};

// The option's name in messages and in CliArgs: its longest one.
std::string OptionKey(const CliOption& option);

// Reads the arguments after the command's name: "--opt value", "--opt=value",
// "-o value", "-ovalue", "--" (everything after it is positional) and "-"
// (standard input or output). An argument that does not start with "-" and
// a letter or a second "-" is positional, so that "-33.9,151.2" is one. An
// option that takes a value takes the next argument whatever it is, as
// "-o -" must. Unknown options, missing or unexpected values and a second
// value of an option that is not repeatable are errors.
ParsedArguments ParseArguments(const CliCommand& command, const std::vector<std::string>& args);
