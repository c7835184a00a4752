#include "cli/trackread.h"

#include "cli/output.h"

#include <cstdio>

std::vector<CliOption> WithStrict(std::vector<CliOption> options) {
    options.push_back({"strict", ""});
    return options;
}

CTrackReadLog::CTrackReadLog(const CliArgs& args) : m_command(args.Command()) {
    m_options.strict = args.Has("strict");
    m_options.skipped = &m_skipped;
    m_options.warn = [this](const std::string& message) {
        std::fprintf(stderr, "galeplot-tool %s: %s\n", m_command.c_str(),
                     Harmless(message, false).c_str());
    };
}

void CTrackReadLog::Summarize() const {
    if (m_skipped == 0)
        return;
    std::fprintf(stderr, "galeplot-tool %s: %d malformed %s skipped (--strict refuses them)\n",
                 m_command.c_str(), m_skipped, m_skipped == 1 ? "storm" : "storms");
}

bool OpenInput(const std::string& argument, TrackInput* input, std::string* error) {
    return OpenTrackInput(InputPath(argument), ShownInput(argument), input, error);
}

void SayRepeatedStorms(const CliArgs& args, const CStormsAcrossFiles& across) {
    if (across.Repeats() > 0)
        std::fprintf(stderr, "galeplot-tool %s: %d %s also in later files %s read once\n",
                     args.Command().c_str(), across.Repeats(),
                     across.Repeats() == 1 ? "storm" : "storms",
                     across.Repeats() == 1 ? "was" : "were");
}
