#include "model/advisory.h"

#include "io/inputfile.h"
#include "io/textlines.h"
#include "model/stormfile.h"
#include "model/stormtype.h"
#include "model/stormutil.h"
#include "model/textconv.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <new>
#include <utility>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The first six blank-separated fields; missing fields are empty.
std::array<std::string_view, 6> SplitFields(std::string_view line) {
    std::array<std::string_view, 6> fields{};
    std::size_t i = 0;
    for (std::string_view& field : fields) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        field = line.substr(start, i - start);
    }
    return fields;
}

bool IsTwoDigits(const std::string& text) {
    return text.size() == 2 && text[0] >= '0' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9';
}

// The 24-hour time of an advisory as the record's 12-hour text and half of day.
void ConvertTime(CStormUtil& util, std::string_view time, CoordInfo& record) {
    std::string hour(time);
    std::string minute(time);
    util.MidString(hour, 1, 2);
    util.MidString(minute, 4, 2);
    SetText(record.timeText, time);
    record.isPM = 0;
    if (hour == "00") {
        // Midnight hour: 12 A.M. with its minutes.
        SetText(record.timeText, "12:" + minute);
    } else if (hour == "12") {
        record.isPM = 1;
    } else if (IsTwoDigits(hour) && ToInt(hour) >= 13 && ToInt(hour) <= 23) {
        SetText(record.timeText, std::to_string(ToInt(hour) - 12) + ":" + minute);
        record.isPM = 1;
    }
}

void FillRecord(CStormUtil& util, std::string_view line, CoordInfo& record) {
    const auto fields = SplitFields(line);
    record.longitude = ToDouble(fields[3]);
    record.latitude = ToDouble(fields[2]);
    record.direction = 0;
    record.travelSpeed = 0;
    // Saturated to the 16 bits the record holds, so that the storm type is
    // chosen from the wind that is stored.
    const int wind = std::clamp(ToInt(fields[4]), -32768, 32767);
    record.windSpeed = static_cast<std::int16_t>(wind);
    record.pressure = ToDouble(fields[5]);
    SetText(record.dateText, fields[0]);
    ConvertTime(util, fields[1], record);
    record.stormType = StormTypeForWind(wind);
    const std::string dateText(GetText(record.dateText));
    const std::string timeText(GetText(record.timeText));
    record.timeKey = ComputeTimeKey(dateText.c_str(), timeText.c_str(), record.isPM);
}

} // namespace

namespace {

// Builds the list a line at a time.
class AdvisoryBuilder {
public:
    void Add(std::string_view line) {
        CoordInfo* last = m_track.release();
        CoordInfo* record = m_util.AppendRecord(&last);
        m_track.reset(last);
        if (!record)
            throw std::bad_alloc();
        FillRecord(m_util, line, *record);
    }
    TrackPtr Take() { return std::move(m_track); }

private:
    CStormUtil m_util;
    TrackPtr m_track;
};

} // namespace

TrackPtr ParseAdvisoryText(std::string_view text) {
    AdvisoryBuilder builder;
    for (std::string_view line : SplitLines(text))
        builder.Add(line);
    return builder.Take();
}

int ParseAdvisoryFile(const std::string& path, TrackPtr* track, std::string* error,
                      InputKind kind) {
    // Line by line: a big file costs its records, not a copy of its text too.
    CTextFileLines lines;
    if (lines.Open(path, error, kind) != 0)
        return -1;
    AdvisoryBuilder builder;
    std::string_view line;
    for (;;) {
        const int got = lines.Next(&line, error);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        builder.Add(line);
    }
    *track = builder.Take();
    return 0;
}

int ImportAdvisories(std::string* error) {
    TrackPtr track;
    if (ParseAdvisoryFile(kAdvisoryFileName, &track, error, InputKind::regularFile) != 0)
        return -1;
    AdoptTrack(std::move(track));
    return 0;
}
