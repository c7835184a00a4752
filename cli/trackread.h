#pragma once

#include "cli/command.h"
#include "model/trackformat.h"

#include <string>
#include <vector>

// The command's own options and --strict, for the commands that read
// best-track files.
std::vector<CliOption> WithStrict(std::vector<CliOption> options);

// What those commands' usage texts say of it; a literal, so that it joins the
// texts that are built at compile time.
#define GALEPLOT_STRICT_USAGE                                                                      \
    "A malformed storm of a best-track file is skipped with a warning that names\n"                \
    "the file and the line; --strict refuses the file instead.\n"

// How a command reads best-track files: a malformed storm is passed over with
// one line on stderr naming file, line and reason; with --strict the file is
// refused instead. Summarize says at the end how many storms were passed over.
class CTrackReadLog {
public:
    explicit CTrackReadLog(const CliArgs& args);
    CTrackReadLog(const CTrackReadLog&) = delete;
    CTrackReadLog& operator=(const CTrackReadLog&) = delete;

    const BestTrackReadOptions& Options() const { return m_options; }
    void Summarize() const;

private:
    std::string m_command;
    int m_skipped = 0;
    BestTrackReadOptions m_options;
};

// "galeplot-tool near: 2 storms also in later files were read once" on
// stderr, when storms were so.
void SayRepeatedStorms(const CliArgs& args, const CStormsAcrossFiles& across);

// Opens an input argument ("-": standard input) for the track readers.
bool OpenInput(const std::string& argument, TrackInput* input, std::string* error);
