#pragma once

#include "tracks/trackreader.h"

#include <memory>
#include <string_view>
#include <vector>

// Every track format galeplot-tool reads, told apart by content, not by name.
// The window's two formats (storm file, advisory) are read by model/; the
// others by the readers of the list below.
enum class TrackFormat { Unknown, StormFile, Advisory, Hurdat2, BDeck, Ibtracs, Forecast };

const char* TrackFormatName(TrackFormat format);

// One best-track format: how its first bytes are known, and its reader.
struct BestTrackFormat {
    TrackFormat format;
    // From the first line that is not blank and the first bytes of the file.
    bool (*identify)(std::string_view firstLine, std::string_view head);
    std::unique_ptr<CTrackReader> (*open)(TrackReaderSetup setup);
    // True for a line that begins a storm, for a format whose storms can be
    // read apart (each from its first line on, by a reader of its own); null
    // for the others.
    bool (*startsStorm)(std::string_view line) = nullptr;
};

// The one list of the best-track readers, in the order they are tried.
const std::vector<BestTrackFormat>& BestTrackFormats();

// The format of a text by its first line and first bytes; null for none.
const BestTrackFormat* IdentifyBestTrack(std::string_view firstLine, std::string_view head);
const BestTrackFormat* FindBestTrackFormat(TrackFormat format);

// The first line of a text that is not blank, without its line end.
std::string_view FirstTextLine(std::string_view bytes);
