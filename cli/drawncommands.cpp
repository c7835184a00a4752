#include "cli/drawncommands.h"

#include "io/ownfolder.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

const std::vector<DrawnCommand>& DrawnCommands() {
    static const std::vector<DrawnCommand> commands = {{"plot", kPlotSummary},
                                                       {"render", kRenderSummary}};
    return commands;
}

void RunDrawingProgram(char** argv, std::string* error) {
    const std::string folder = OwnFolder();
    // Beside the tool in the build tree; in the installed tree under libexec.
    const std::string candidates[] = {folder + "/galeplot-tool-draw",
                                      folder + "/" GALEPLOT_LIBEXEC_FROM_BIN "/galeplot-tool-draw"};
    int reason = ENOENT;
    for (const std::string& program : candidates) {
        execv(program.c_str(), argv);
        if (errno != ENOENT)
            reason = errno;
    }
    *error = std::string("cannot start galeplot-tool-draw: ") + std::strerror(reason);
}
