#include "net/httpfetch.h"

std::string UserAgent() {
    return "galeplot-tool/" GALEPLOT_VERSION;
}
