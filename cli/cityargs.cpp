#include "cli/cityargs.h"

#include "cli/output.h"
#include "model/citytable.h"

int LoadCityArgument(const CliArgs& args, const std::string& argument) {
    ResetCityTable();
    std::string text;
    std::string error;
    if (ReadInput(argument, text, &error, AtMost(kMaxCityFileBytes)) != 0)
        return args.InputError(error);
    if (ReadCityText(text) != 0)
        return args.InputError(ShownInput(argument) +
                               ": not a city file (its first line is not \"[citys]\")");
    return kExitOk;
}
