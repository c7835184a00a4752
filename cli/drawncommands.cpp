#include "cli/drawncommands.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>

const std::vector<DrawnCommand>& DrawnCommands() {
    static const std::vector<DrawnCommand> commands = {{"plot", kPlotSummary},
                                                       {"render", kRenderSummary}};
    return commands;
}

namespace {

// The folder of this program's own file, found through the kernel so that the
// build tree and any installed prefix work alike.
std::string OwnFolder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    std::string self(path, static_cast<std::size_t>(n));
    const std::size_t slash = self.rfind('/');
    return slash == std::string::npos ? std::string{} : self.substr(0, slash);
}

} // namespace

void RunDrawingProgram(char** argv, std::string* error) {
    const std::string folder = OwnFolder();
    // Beside the tool in the build tree; in the installed tree under libexec.
    const std::string candidates[] = {folder + "/galeplot-tool-draw",
                                      folder + "/" GALEPLOT_DRAW_FROM_BIN "/galeplot-tool-draw"};
    int reason = ENOENT;
    for (const std::string& program : candidates) {
        execv(program.c_str(), argv);
        if (errno != ENOENT)
            reason = errno;
    }
    *error = std::string("cannot start galeplot-tool-draw: ") + std::strerror(reason);
}
