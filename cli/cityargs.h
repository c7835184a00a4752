#pragma once

#include "cli/command.h"

#include <string>

// Loads the city file a command is given (--cities; "-": standard input) into
// the city table. kExitOk, or the exit status with the message printed: the
// system's reason ("missing.cty: No such file or directory"), or that the file
// is no city file.
int LoadCityArgument(const CliArgs& args, const std::string& argument);
