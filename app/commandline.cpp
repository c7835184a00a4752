#include "app/commandline.h"

#include <cstring>

#ifndef GALEPLOT_VERSION
#define GALEPLOT_VERSION "unknown"
#endif

std::optional<int> AnswerInformationOptions(int argc, const char* const* argv, std::FILE* out) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs("Usage: galeplot [--help | --version]\n"
                       "\n"
                       "Galeplot, a storm tracker for the western Atlantic, the Gulf of Mexico\n"
                       "and the Caribbean. It opens its window on an empty storm; storms are\n"
                       "opened with File, Open. The city table (citys.cty) and the check list\n"
                       "(check.lst) are kept in the current folder.\n"
                       "\n"
                       "Any other argument is ignored. For work on the command line see\n"
                       "galeplot-tool --help.\n"
                       "\n"
                       "  --help     show this text and exit\n"
                       "  --version  show the version and exit\n",
                       out);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fprintf(out, "galeplot %s\n", GALEPLOT_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}
