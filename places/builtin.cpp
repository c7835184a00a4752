#include "places/gazetteer.h"

// The packed gazetteer goes into the program's read-only data as it is: the
// pages a question never touches are never read from disk.
asm(".section .rodata\n"
    ".balign 16\n"
    ".global galeplot_gazetteer_begin\n"
    "galeplot_gazetteer_begin:\n"
    ".incbin \"" GALEPLOT_GAZETTEER_FILE "\"\n"
    ".global galeplot_gazetteer_end\n"
    "galeplot_gazetteer_end:\n"
    ".previous\n");

extern "C" const char galeplot_gazetteer_begin[];
extern "C" const char galeplot_gazetteer_end[];

std::string_view BuiltInGazetteerBytes() {
    return {galeplot_gazetteer_begin,
            static_cast<std::size_t>(galeplot_gazetteer_end - galeplot_gazetteer_begin)};
}
