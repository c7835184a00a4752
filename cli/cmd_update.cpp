// galeplot-tool update: NHC's newest HURDAT2 files, kept for the commands.
#include "cli/archiveupdate.h"
#include "cli/command.h"
#include "cli/nhcsource.h"

#include <string>
#include <vector>

namespace {

const char kUsage[] =
    "Usage: galeplot-tool update [--source URL] [--ca-file FILE] [--offline]\n"
    "\n"
    "Fetches the newest HURDAT2 best-track files of the Atlantic and of the\n"
    "northeast and north central Pacific that NHC's data page names, checks them\n"
    "(each must read as HURDAT2, and its newest season may not be older than the\n"
    "one held) and keeps them in $XDG_DATA_HOME/galeplot/ (hurdat2-atlantic.txt,\n"
    "hurdat2-nepac.txt). near, season, list and plot read them when given no\n"
    "FILE, and say so. Both files are replaced, or neither.\n"
    "\n"
    "Options:\n"
    "  --source URL      a mirror holding NHC's files under their paths (also\n"
    "                    $GALEPLOT_NHC_URL); http:// only when given so\n"
    "  --ca-file FILE    the certificates to trust (also $CURL_CA_BUNDLE)\n"
    "  --offline         never go out: check and keep the copies in the cache\n"
    "\n"
    "Exit status: 0 success, 1 bad input, 2 bad usage.\n";

int RunUpdate(const CliArgs& args) {
    if (!args.Positionals().empty())
        return args.UsageError("update takes no FILE");
    NhcSource source;
    if (const int status = ReadNhcSource(args, &source))
        return status;
    return UpdateHeldArchives(args, source);
}

const CliCommandRegistrar reg{
    {"update", "fetch NHC's newest HURDAT2 files for near, season, list and plot", kUsage,
     [] {
         std::vector<CliOption> options = WithNhcOptions({});
         std::erase_if(options, [](const CliOption& o) { return std::string(o.names) == "local"; });
         return options;
     }(),
     &RunUpdate}};

} // namespace
