#include "cli/heldarchive.h"

#include "cli/command.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

std::string HeldArchiveFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is to be ignored, as the XDG rules say.
    if (xdg != nullptr && xdg[0] == '/')
        return std::string(xdg) + "/galeplot";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr && home[0] == '/' ? home : "/tmp") +
           "/.local/share/galeplot";
}

std::vector<std::string> HeldArchivePaths() {
    std::vector<std::string> paths;
    for (const HeldArchive& held : kHeldArchives) {
        const std::string path = HeldArchiveFolder() + "/" + held.fileName;
        struct stat st {};
        if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            paths.push_back(path);
    }
    return paths;
}

std::vector<std::string> HeldArchivesInUse(const CliArgs& args, bool firstOnly) {
    std::vector<std::string> paths = HeldArchivePaths();
    if (firstOnly && paths.size() > 1)
        paths.resize(1);
    for (const std::string& path : paths)
        std::fprintf(stderr, "galeplot-tool %s: reading %s (kept by 'galeplot-tool update')\n",
                     args.Command().c_str(), path.c_str());
    return paths;
}
