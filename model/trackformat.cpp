#include "model/trackformat.h"

#include "io/inputfile.h"
#include "io/textfields.h"
#include "io/textlines.h"
#include "model/stormfile.h"
#include "model/trackconvert.h"
#include "model/trackloaders.h"
#include "tracks/bdeck.h"
#include "tracks/forecastadvisory.h"
#include "tracks/forecastexport.h"
#include "tracks/hurdat2.h"
#include "tracks/ibtracs.h"

namespace {

std::string_view FirstTextLine(std::string_view bytes) {
    CLineCursor cursor(bytes);
    std::string_view line;
    while (cursor.Next(&line)) {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!TrimBlanks(line).empty())
            return line;
    }
    return {};
}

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

bool LooksLikeHurdat2Data(std::string_view line) {
    std::vector<std::string_view> fields;
    SplitCommaFields(line, &fields);
    return fields.size() >= 8 && IsDigits(fields[0], 8) && IsDigits(fields[1], 4);
}

} // namespace

const char* TrackFormatName(TrackFormat format) {
    switch (format) {
    case TrackFormat::StormFile:
        return "storm file";
    case TrackFormat::Advisory:
        return "advisory file";
    case TrackFormat::Hurdat2:
        return "HURDAT2";
    case TrackFormat::BDeck:
        return "ATCF b-deck";
    case TrackFormat::Ibtracs:
        return "IBTrACS";
    case TrackFormat::Forecast:
        return "NHC forecast advisory";
    case TrackFormat::Unknown:
        break;
    }
    return "unknown";
}

TrackFormat DetectTrackFormat(std::string_view bytes) {
    if (bytes.size() >= 4 && bytes.substr(0, 4) == std::string_view("\3\0\0\0", 4))
        return TrackFormat::StormFile;
    const std::string_view line = FirstTextLine(bytes);
    if (line.empty())
        return TrackFormat::Advisory;
    if (line.find('\0') != std::string_view::npos)
        return TrackFormat::Unknown;
    if (IsHurdat2Header(line) || LooksLikeHurdat2Data(line))
        return TrackFormat::Hurdat2;
    if (IsBDeckLine(line))
        return TrackFormat::BDeck;
    if (IsIbtracsHeading(line))
        return TrackFormat::Ibtracs;
    if (StartsLikeAdvisory(line))
        return TrackFormat::Advisory;
    // The product's header comes after a few lines of transmission codes.
    if (LooksLikeForecastAdvisory(bytes))
        return TrackFormat::Forecast;
    return TrackFormat::Unknown;
}

namespace {

bool ParseBestTrack(const std::string& bytes, TrackFormat format, const std::string& path,
                    BestTrackFile* file, std::string* error) {
    if (format == TrackFormat::Hurdat2)
        return ParseHurdat2(bytes, path, file, error);
    if (format == TrackFormat::BDeck)
        return ParseBDeck(bytes, path, file, error);
    if (format == TrackFormat::Ibtracs)
        return ParseIbtracs(bytes, path, file, error);
    if (format == TrackFormat::Forecast) {
        ForecastAdvisory advisory;
        if (!ParseForecastAdvisory(bytes, path, &advisory, error))
            return false;
        file->storms.assign(1, ForecastTrack(advisory));
        return true;
    }
    *error = path + ": not a HURDAT2, ATCF b-deck, IBTrACS file or NHC forecast advisory";
    return false;
}

// An opened track file: IBTrACS stays a stream, every other format is read whole.
struct OpenedTrack {
    CTextFileLines lines;
    TrackFormat format = TrackFormat::Unknown;
    std::string bytes; // the whole file, when it is not IBTrACS
};

bool OpenTrack(const std::string& path, OpenedTrack* opened, std::string* error) {
    if (opened->lines.Open(path, error) != 0)
        return false;
    error->clear();
    const std::string_view head = opened->lines.Head(error);
    if (!error->empty())
        return false;
    if (DetectTrackFormat(head) == TrackFormat::Ibtracs) {
        opened->format = TrackFormat::Ibtracs;
        return true;
    }
    // A storm file is read as far as its count goes; bytes of no track format
    // are not read beyond the first ones.
    const ReadBound bound = TrackFileBound(head);
    if (opened->lines.ReadRest(&opened->bytes, error,
                               bound.ignoreRest ? bound.maxBytes : kMaxReadBytes + 1) != 0)
        return false;
    opened->format = DetectTrackFormat(opened->bytes);
    return true;
}

bool StreamIbtracs(const std::string& path, CTextFileLines& lines,
                   const std::function<bool(const BestTrackStorm&)>& keep,
                   const std::function<bool(BestTrackStorm&&)>& sink, std::string* error) {
    CIbtracsReader reader(path, keep, sink);
    std::string_view line;
    for (;;) {
        const int got = lines.Next(&line, error);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (!reader.Line(line, lines.LineNumber(), error))
            return false;
    }
    return reader.Finish(error);
}

} // namespace

bool ParseBestTrackBytes(const std::string& bytes, const std::string& name, BestTrackFile* file,
                         std::string* error) {
    return ParseBestTrack(bytes, DetectTrackFormat(bytes), name, file, error);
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

bool ForEachBestTrackStorm(const std::string& path,
                           const std::function<bool(const BestTrackStorm&)>& keep,
                           const std::function<bool(BestTrackStorm&&)>& sink, std::string* error) {
    OpenedTrack opened;
    if (!OpenTrack(path, &opened, error))
        return false;
    if (opened.format == TrackFormat::Ibtracs)
        return StreamIbtracs(path, opened.lines, keep, sink, error);
    BestTrackFile file;
    if (!ParseBestTrack(opened.bytes, opened.format, path, &file, error))
        return false;
    for (BestTrackStorm& storm : file.storms) {
        if (keep && !keep(storm))
            continue;
        if (!sink(std::move(storm)))
            break;
    }
    return true;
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

namespace {

// The chosen storm of a best-track file, converted to a track.
bool ConvertChosen(const BestTrackFile& file, const StormChoice& choice, const std::string& path,
                   CoordInfo** track, std::string* error, std::vector<int>* years) {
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

} // namespace

bool LoadAnyTrack(const std::string& path, const StormChoice& choice, CoordInfo** track,
                  std::string* error, TrackFormat* formatOut, std::vector<int>* years) {
    OpenedTrack opened;
    if (!OpenTrack(path, &opened, error))
        return false;
    if (opened.format != TrackFormat::Ibtracs)
        return LoadAnyTrackBytes(path, opened.bytes, choice, track, error, formatOut, years);
    if (formatOut != nullptr)
        *formatOut = TrackFormat::Ibtracs;
    if (years != nullptr)
        years->clear();
    // Only the chosen storms are held; the choice picks among them.
    BestTrackFile file;
    if (!StreamIbtracs(
            path, opened.lines,
            [&](const BestTrackStorm& storm) { return MatchesChoice(storm, choice); },
            [&](BestTrackStorm&& storm) {
                file.storms.push_back(std::move(storm));
                return true;
            },
            error))
        return false;
    if (file.storms.empty() && !choice.empty()) {
        std::string wanted = !choice.id.empty() ? choice.id : choice.name;
        if (choice.id.empty() && choice.year != 0)
            wanted += " " + std::to_string(choice.year);
        *error = TrackError(path, 0, "no storm " + wanted + " in the file");
        return false;
    }
    return ConvertChosen(file, choice, path, track, error, years);
}

bool LoadAnyTrackBytes(const std::string& path, const std::string& bytes, const StormChoice& choice,
                       CoordInfo** track, std::string* error, TrackFormat* formatOut,
                       std::vector<int>* years) {
    const TrackFormat format = DetectTrackFormat(bytes);
    if (formatOut != nullptr)
        *formatOut = format;
    if (years != nullptr)
        years->clear();
    if (!choice.empty() && (format == TrackFormat::StormFile || format == TrackFormat::Advisory ||
                            format == TrackFormat::Forecast)) {
        *error = path + ": a " + TrackFormatName(format) +
                 " holds one storm; a storm is chosen only from HURDAT2, b-deck and IBTrACS files";
        return false;
    }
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
        if (!ParseBestTrack(bytes, format, path, &file, error))
            return false;
        return ConvertChosen(file, choice, path, track, error, years);
    }
    case TrackFormat::Unknown:
        break;
    }
    *error = path + ": not a storm file, advisory file, HURDAT2, ATCF b-deck, IBTrACS file or NHC "
                    "forecast advisory";
    return false;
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
    return format == TrackFormat::Hurdat2 || format == TrackFormat::BDeck ||
           format == TrackFormat::Ibtracs || format == TrackFormat::Forecast ||
           format == TrackFormat::Advisory;
}

bool LoadAnyTrack(const std::string& path, CoordInfo** track, std::string* error) {
    return LoadAnyTrack(path, StormChoice{}, track, error);
}
