#include "tracks/trackformats.h"

#include "io/textfields.h"
#include "io/textlines.h"
#include "tracks/bdeck.h"
#include "tracks/forecastadvisory.h"
#include "tracks/forecastexport.h"
#include "tracks/hurdat2.h"
#include "tracks/ibtracs.h"

namespace {

bool LooksLikeHurdat2Data(std::string_view line) {
    std::vector<std::string_view> fields;
    SplitCommaFields(line, &fields);
    return fields.size() >= 8 && IsDigits(fields[0], 8) && IsDigits(fields[1], 4);
}

// A forecast advisory is a few kilobytes; a text far beyond that is not one.
constexpr std::size_t kMaxForecastBytes = std::size_t{1} << 20;

// The forecast advisory is read whole, by its own reader, once its lines are in.
class CForecastReader : public CTrackReader {
public:
    explicit CForecastReader(TrackReaderSetup setup) : CTrackReader(std::move(setup)) {}

    bool Line(std::string_view line, int number, std::string* error) override {
        if (m_text.size() + line.size() + 1 > kMaxForecastBytes)
            return Fail(number,
                        "more than " + std::to_string(kMaxForecastBytes >> 10) +
                            " KiB: too long for an NHC forecast advisory",
                        error);
        m_text.append(line);
        m_text += '\n';
        return true;
    }

    bool Finish(std::string* error) override {
        ForecastAdvisory advisory;
        if (!ParseForecastAdvisory(m_text, Setup().fileName, &advisory, error))
            return false;
        BestTrackStorm storm = ForecastTrack(advisory);
        storm.name = CappedText(storm.name, "storm name", Setup().fileName, 0, Setup().warn);
        const bool kept = Wanted(storm);
        Done(std::move(storm), kept);
        return true;
    }

private:
    std::string m_text;
};

template <typename Reader> std::unique_ptr<CTrackReader> Open(TrackReaderSetup setup) {
    return std::make_unique<Reader>(std::move(setup));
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

const std::vector<BestTrackFormat>& BestTrackFormats() {
    static const std::vector<BestTrackFormat> formats = {
        {TrackFormat::Hurdat2,
         [](std::string_view line, std::string_view) {
             return IsHurdat2Header(line) || LooksLikeHurdat2Data(line);
         },
         &Open<CHurdat2Reader>, &StartsHurdat2Storm},
        {TrackFormat::BDeck,
         [](std::string_view line, std::string_view) { return IsBDeckLine(line); },
         &Open<CBDeckReader>},
        {TrackFormat::Ibtracs,
         [](std::string_view line, std::string_view) { return IsIbtracsHeading(line); },
         &Open<CIbtracsReader>},
        // The product's header comes after a few lines of transmission codes.
        {TrackFormat::Forecast,
         [](std::string_view, std::string_view head) { return LooksLikeForecastAdvisory(head); },
         &Open<CForecastReader>},
    };
    return formats;
}

const BestTrackFormat* IdentifyBestTrack(std::string_view firstLine, std::string_view head) {
    for (const BestTrackFormat& format : BestTrackFormats()) {
        if (format.identify(firstLine, head))
            return &format;
    }
    return nullptr;
}

const BestTrackFormat* FindBestTrackFormat(TrackFormat wanted) {
    for (const BestTrackFormat& format : BestTrackFormats()) {
        if (format.format == wanted)
            return &format;
    }
    return nullptr;
}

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
