#include "model/trackformat.h"

#include "io/inputfile.h"
#include "io/textfields.h"
#include "io/textlines.h"
#include "model/stormfile.h"
#include "model/trackconvert.h"
#include "model/trackloaders.h"

namespace {

// "08/24/92" or "8/24/1992": digits and two slashes, as an advisory line starts.
bool StartsLikeAdvisory(std::string_view line) {
    line = TrimBlanks(line);
    const std::size_t end = line.find_first_of(" \t");
    const std::string_view date = line.substr(0, end);
    int slashes = 0;
    for (char c : date) {
        if (c == '/')
            ++slashes;
        else if (c < '0' || c > '9')
            return false;
    }
    return slashes == 2;
}

bool IsBestTrack(TrackFormat format) {
    return FindBestTrackFormat(format) != nullptr;
}

TrackReaderSetup SetupFor(const std::string& name, const BestTrackReadOptions& options) {
    TrackReaderSetup setup;
    setup.fileName = name;
    setup.warn = options.warn;
    setup.strict = options.strict;
    setup.passOverUnkept = options.passOverUnkept;
    return setup;
}

// Feeds lines to the reader of a best-track format; next gives 1 and a line,
// 0 at the end, -1 with *error.
template <typename NextLine>
bool FeedReader(TrackFormat format, const std::string& name,
                const std::function<bool(const BestTrackStorm&)>& keep,
                const std::function<bool(BestTrackStorm&&)>& sink, std::string* error,
                const BestTrackReadOptions& options, NextLine next) {
    const BestTrackFormat* entry = FindBestTrackFormat(format);
    if (entry == nullptr) {
        *error = name + ": not a HURDAT2, ATCF b-deck, IBTrACS file or NHC forecast advisory";
        return false;
    }
    TrackReaderSetup setup = SetupFor(name, options);
    setup.keep = keep;
    setup.sink = sink;
    const std::unique_ptr<CTrackReader> reader = entry->open(std::move(setup));
    std::string_view line;
    int number = 0;
    bool ok = true;
    for (;;) {
        const int got = next(&line, &number);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (!reader->Line(line, number, error)) {
            ok = false;
            break;
        }
    }
    ok = ok && reader->Finish(error);
    if (options.skipped != nullptr)
        *options.skipped += reader->SkippedStorms();
    // Nothing but malformed storms: the input is refused with the first fault.
    if (ok && reader->StormsRead() == 0 && reader->SkippedStorms() > 0) {
        *error = reader->FirstSkip();
        return false;
    }
    return ok;
}

bool ParseBestTrack(const std::string& bytes, TrackFormat format, const std::string& name,
                    const std::function<bool(const BestTrackStorm&)>& keep,
                    const std::function<bool(BestTrackStorm&&)>& sink, std::string* error,
                    const BestTrackReadOptions& options) {
    CLineCursor cursor(bytes);
    return FeedReader(format, name, keep, sink, error, options,
                      [&](std::string_view* line, int* number) {
                          if (!cursor.Next(line))
                              return 0;
                          *number = cursor.LineNumber();
                          return 1;
                      });
}

bool CollectBestTrack(const std::string& bytes, TrackFormat format, const std::string& name,
                      BestTrackFile* file, std::string* error,
                      const BestTrackReadOptions& options) {
    BestTrackFile result;
    const bool ok = ParseBestTrack(
        bytes, format, name, nullptr,
        [&](BestTrackStorm&& storm) {
            result.storms.push_back(std::move(storm));
            return true;
        },
        error, options);
    file->storms.clear();
    if (ok)
        *file = std::move(result);
    return ok;
}

// The chosen storm among those read, converted to a track.
bool ConvertChosen(const BestTrackFile& file, const StormChoice& choice, const std::string& path,
                   CoordInfo** track, std::string* error, std::vector<int>* years) {
    if (file.storms.empty() && !choice.empty()) {
        std::string wanted = !choice.id.empty() ? choice.id : choice.name;
        if (choice.id.empty() && choice.year != 0)
            wanted += " " + std::to_string(choice.year);
        *error = TrackError(path, 0, "no storm " + wanted + " in the file");
        return false;
    }
    const BestTrackStorm* storm = ChooseStorm(file, choice, path, error);
    if (storm == nullptr)
        return false;
    if (!ConvertBestTrack(*storm, track)) {
        FreeTrack(track);
        *error = path + ": out of memory";
        return false;
    }
    if (years != nullptr) {
        for (const BestTrackFix& fix : storm->fixes)
            years->push_back(CivilOf(fix.time).year);
    }
    return true;
}

bool RefuseChoice(TrackFormat format, const StormChoice& choice, const std::string& path,
                  std::string* error) {
    if (choice.empty() || format == TrackFormat::Hurdat2 || format == TrackFormat::BDeck ||
        format == TrackFormat::Ibtracs)
        return false;
    *error = path + ": a " + TrackFormatName(format) +
             " holds one storm; a storm is chosen only from HURDAT2, b-deck and IBTrACS files";
    return true;
}

const char kUnknownFormat[] = ": not a storm file, advisory file, HURDAT2, ATCF b-deck, IBTrACS "
                              "file or NHC forecast advisory";

} // namespace

TrackFormat DetectTrackFormat(std::string_view bytes) {
    if (bytes.size() >= 4 && bytes.substr(0, 4) == std::string_view("\3\0\0\0", 4))
        return TrackFormat::StormFile;
    const std::string_view line = FirstTextLine(bytes);
    if (line.empty())
        return TrackFormat::Advisory;
    if (line.find('\0') != std::string_view::npos)
        return TrackFormat::Unknown;
    const BestTrackFormat* format = IdentifyBestTrack(line, bytes);
    if (format != nullptr && format->format != TrackFormat::Forecast)
        return format->format;
    if (StartsLikeAdvisory(line))
        return TrackFormat::Advisory;
    return format != nullptr ? format->format : TrackFormat::Unknown;
}

ReadBound TrackFileBound(std::string_view head) {
    const TrackFormat format = DetectTrackFormat(head);
    if (format == TrackFormat::StormFile)
        return StormFileBound(head);
    ReadBound bound;
    // Binary bytes, or a whole first line of no known format: nothing further
    // can make it a track file. A first line longer than the head is read on.
    const bool decided = head.find('\0') != std::string_view::npos ||
                         head.find('\n') != std::string_view::npos || head.size() < kHeadBytes;
    if (format == TrackFormat::Unknown && decided) {
        bound.maxBytes = head.size();
        bound.ignoreRest = true;
    }
    return bound;
}

bool OpenTrackInput(const std::string& path, const std::string& name, TrackInput* input,
                    std::string* error) {
    input->name = name;
    input->lines.AllowLongLines();
    if (input->lines.Open(path, error) != 0) {
        if (name != path && error->starts_with(path))
            error->replace(0, path.size(), name);
        return false;
    }
    error->clear();
    const std::string_view head = input->lines.Head(error);
    if (!error->empty())
        return false;
    input->format = DetectTrackFormat(head);
    if (IsBestTrack(input->format))
        return true;
    // A storm file is read as far as its count goes; bytes of no track format
    // are not read beyond the first ones.
    const ReadBound bound = TrackFileBound(head);
    if (input->lines.ReadRest(&input->bytes, error,
                              bound.ignoreRest ? bound.maxBytes : kMaxReadBytes + 1) != 0)
        return false;
    if (input->bytes.size() > kMaxReadBytes) {
        *error = name + ": larger than " + std::to_string(kMaxReadBytes >> 20) +
                 " MiB: not a storm file or an advisory file";
        return false;
    }
    input->format = DetectTrackFormat(input->bytes);
    return true;
}

bool ForEachInputStorm(TrackInput& input, const std::function<bool(const BestTrackStorm&)>& keep,
                       const std::function<bool(BestTrackStorm&&)>& sink, std::string* error,
                       const BestTrackReadOptions& options) {
    if (!IsBestTrack(input.format)) {
        *error = input.name + ": not a HURDAT2, ATCF b-deck, IBTrACS file or NHC forecast advisory";
        return false;
    }
    // A first line longer than the head was read whole to tell the format.
    if (!input.bytes.empty())
        return ParseBestTrack(input.bytes, input.format, input.name, keep, sink, error, options);
    return FeedReader(input.format, input.name, keep, sink, error, options,
                      [&](std::string_view* line, int* number) {
                          const int got = input.lines.Next(line, error);
                          *number = input.lines.LineNumber();
                          return got;
                      });
}

bool ForEachBestTrackStorm(const std::string& path,
                           const std::function<bool(const BestTrackStorm&)>& keep,
                           const std::function<bool(BestTrackStorm&&)>& sink, std::string* error,
                           const BestTrackReadOptions& options) {
    TrackInput input;
    if (!OpenTrackInput(path, path, &input, error))
        return false;
    return ForEachInputStorm(input, keep, sink, error, options);
}

bool ForEachInputStormInParallel(TrackInput& input, const StormSteps& steps, std::string* error,
                                 const BestTrackReadOptions& options) {
    const BestTrackFormat* entry = FindBestTrackFormat(input.format);
    const int fd = input.lines.RegularFileDescriptor();
    if (entry == nullptr || entry->startsStorm == nullptr || fd < 0 ||
        input.lines.LineNumber() != 0 || !input.bytes.empty())
        return ForEachInputStorm(
            input, steps.keep,
            [&](BestTrackStorm&& storm) {
                std::any value = steps.map ? steps.map(std::move(storm)) : std::any();
                return !steps.reduce || steps.reduce(std::move(value));
            },
            error, options);
    ParallelReadSetup setup;
    setup.fd = fd;
    setup.path = input.lines.Path();
    setup.fileName = input.name;
    setup.maxLine = input.lines.MaxLine();
    setup.format = entry;
    setup.warn = options.warn;
    setup.strict = options.strict;
    setup.blockBytes = options.blockBytes;
    setup.threads = options.threads;
    ParallelReadResult result;
    const bool ok = ReadStormsInParallel(setup, steps, &result, error);
    if ((ok || result.readerFailed) && options.skipped != nullptr)
        *options.skipped += result.skipped;
    // Nothing but malformed storms: the input is refused with the first fault.
    if (ok && result.read == 0 && result.skipped > 0) {
        *error = result.firstSkip;
        return false;
    }
    return ok;
}

bool ForEachBestTrackStormInParallel(const std::string& path, const StormSteps& steps,
                                     std::string* error, const BestTrackReadOptions& options) {
    TrackInput input;
    if (!OpenTrackInput(path, path, &input, error))
        return false;
    return ForEachInputStormInParallel(input, steps, error, options);
}

bool ParseBestTrackBytes(const std::string& bytes, const std::string& name, BestTrackFile* file,
                         std::string* error, const BestTrackReadOptions& options) {
    return CollectBestTrack(bytes, DetectTrackFormat(bytes), name, file, error, options);
}

bool LoadBestTrackFile(const std::string& path, BestTrackFile* file, std::string* error) {
    BestTrackFile result;
    const bool ok = ForEachBestTrackStorm(
        path, nullptr,
        [&](BestTrackStorm&& storm) {
            result.storms.push_back(std::move(storm));
            return true;
        },
        error);
    file->storms.clear();
    if (ok)
        *file = std::move(result);
    return ok;
}

bool LoadInputTrack(TrackInput& input, const StormChoice& choice, CoordInfo** track,
                    std::string* error, std::vector<int>* years,
                    const BestTrackReadOptions& options) {
    if (years != nullptr)
        years->clear();
    if (!IsBestTrack(input.format))
        return LoadAnyTrackBytes(input.name, input.bytes, choice, track, error, nullptr, years,
                                 options);
    if (RefuseChoice(input.format, choice, input.name, error))
        return false;
    // Only the chosen storm is held; once a second one meets the choice, the
    // storms are kept as the lines of the list the message shows.
    BestTrackFile file;
    std::vector<BestTrackSummary> matches;
    if (!ForEachInputStorm(
            input, [&](const BestTrackStorm& storm) { return MatchesChoice(storm, choice); },
            [&](BestTrackStorm&& storm) {
                matches.push_back(SummarizeStorm(storm));
                if (matches.size() == 1)
                    file.storms.push_back(std::move(storm));
                else
                    file.storms.clear();
                return true;
            },
            error, options))
        return false;
    if (matches.size() > 1) {
        *error = ManyStormsError(input.name, choice, matches);
        return false;
    }
    return ConvertChosen(file, choice, input.name, track, error, years);
}

bool LoadAnyTrack(const std::string& path, const StormChoice& choice, CoordInfo** track,
                  std::string* error, TrackFormat* formatOut, std::vector<int>* years) {
    TrackInput input;
    if (!OpenTrackInput(path, path, &input, error))
        return false;
    if (formatOut != nullptr)
        *formatOut = input.format;
    return LoadInputTrack(input, choice, track, error, years);
}

bool LoadAnyTrackBytes(const std::string& path, const std::string& bytes, const StormChoice& choice,
                       CoordInfo** track, std::string* error, TrackFormat* formatOut,
                       std::vector<int>* years, const BestTrackReadOptions& options) {
    const TrackFormat format = DetectTrackFormat(bytes);
    if (formatOut != nullptr)
        *formatOut = format;
    if (years != nullptr)
        years->clear();
    if (RefuseChoice(format, choice, path, error))
        return false;
    switch (format) {
    case TrackFormat::StormFile:
        return LoadStormFileTrack(path, bytes, track, error);
    case TrackFormat::Advisory:
        return LoadAdvisoryTrack(path, bytes, track, error);
    case TrackFormat::Hurdat2:
    case TrackFormat::BDeck:
    case TrackFormat::Ibtracs:
    case TrackFormat::Forecast: {
        BestTrackFile file;
        if (!ParseBestTrack(
                bytes, format, path,
                [&](const BestTrackStorm& storm) { return MatchesChoice(storm, choice); },
                [&](BestTrackStorm&& storm) {
                    file.storms.push_back(std::move(storm));
                    return true;
                },
                error, options))
            return false;
        return ConvertChosen(file, choice, path, track, error, years);
    }
    case TrackFormat::Unknown:
        break;
    }
    *error = NotATrackFile(path);
    return false;
}

std::string NotATrackFile(const std::string& name) {
    return name + kUnknownFormat;
}

bool IsTextTrackFile(const std::string& path) {
    CTextFileLines lines;
    std::string error;
    if (lines.Open(path, &error) != 0)
        return false;
    const std::string_view head = lines.Head(&error);
    if (head.empty())
        return false;
    const TrackFormat format = DetectTrackFormat(head);
    return IsBestTrack(format) || format == TrackFormat::Advisory;
}

bool LoadAnyTrack(const std::string& path, CoordInfo** track, std::string* error) {
    return LoadAnyTrack(path, StormChoice{}, track, error);
}
