#include "model/trackformat.h"

#include "model/bdeck.h"
#include "model/hurdat2.h"
#include "model/inputfile.h"
#include "model/stormfile.h"
#include "model/trackconvert.h"
#include "model/trackfields.h"
#include "model/trackloaders.h"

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
    if (StartsLikeAdvisory(line))
        return TrackFormat::Advisory;
    return TrackFormat::Unknown;
}

namespace {

bool ParseBestTrack(const std::string& bytes, TrackFormat format, const std::string& path,
                    BestTrackFile* file, std::string* error) {
    if (format == TrackFormat::Hurdat2)
        return ParseHurdat2(bytes, path, file, error);
    if (format == TrackFormat::BDeck)
        return ParseBDeck(bytes, path, file, error);
    *error = path + ": not a HURDAT2 or ATCF b-deck file";
    return false;
}

} // namespace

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

bool LoadBestTrackFile(const std::string& path, BestTrackFile* file, std::string* error) {
    std::string bytes;
    if (ReadInputFile(path, InputKind::fileOrStream, TrackFileBound, bytes, error) != 0)
        return false;
    return LoadBestTrackBytes(path, bytes, file, error);
}

bool LoadBestTrackBytes(const std::string& name, const std::string& bytes, BestTrackFile* file,
                        std::string* error) {
    return ParseBestTrack(bytes, DetectTrackFormat(bytes), name, file, error);
}

bool LoadAnyTrack(const std::string& path, const StormChoice& choice, CoordInfo** track,
                  std::string* error, TrackFormat* formatOut, std::vector<int>* years) {
    std::string bytes;
    if (ReadInputFile(path, InputKind::fileOrStream, TrackFileBound, bytes, error) != 0)
        return false;
    return LoadAnyTrackBytes(path, bytes, choice, track, error, formatOut, years);
}

bool LoadAnyTrackBytes(const std::string& path, const std::string& bytes, const StormChoice& choice,
                       CoordInfo** track, std::string* error, TrackFormat* formatOut,
                       std::vector<int>* years) {
    const TrackFormat format = DetectTrackFormat(bytes);
    if (formatOut != nullptr)
        *formatOut = format;
    if (years != nullptr)
        years->clear();
    if (!choice.empty() && (format == TrackFormat::StormFile || format == TrackFormat::Advisory)) {
        *error = path + ": a " + TrackFormatName(format) +
                 " holds one storm; a storm is chosen only from HURDAT2 and b-deck files";
        return false;
    }
    switch (format) {
    case TrackFormat::StormFile:
        return LoadStormFileTrack(path, bytes, track, error);
    case TrackFormat::Advisory:
        return LoadAdvisoryTrack(path, bytes, track, error);
    case TrackFormat::Hurdat2:
    case TrackFormat::BDeck: {
        BestTrackFile file;
        if (!ParseBestTrack(bytes, format, path, &file, error))
            return false;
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
                years->push_back(fix.year);
        }
        return true;
    }
    case TrackFormat::Unknown:
        break;
    }
    *error = path + ": not a storm file, advisory file, HURDAT2 or ATCF b-deck file";
    return false;
}

bool IsTextTrackFile(const std::string& path) {
    // The format is told by the first line that is not blank.
    const BoundForHead firstBytes = [](std::string_view head) {
        ReadBound bound = TrackFileBound(head);
        bound.maxBytes = std::min(bound.maxBytes, std::size_t{1} << 20);
        bound.ignoreRest = true;
        return bound;
    };
    std::string bytes;
    if (ReadInputFile(path, InputKind::fileOrStream, firstBytes, bytes) != 0 || bytes.empty())
        return false;
    const TrackFormat format = DetectTrackFormat(bytes);
    return format == TrackFormat::Hurdat2 || format == TrackFormat::BDeck ||
           format == TrackFormat::Advisory;
}

bool LoadAnyTrack(const std::string& path, CoordInfo** track, std::string* error) {
    return LoadAnyTrack(path, StormChoice{}, track, error);
}
