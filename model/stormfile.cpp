#include "model/stormfile.h"

#include "model/atomicfile.h"
#include "model/stormutil.h"
#include "platform/archive.h"

namespace {

// The smallest record: 52 bytes of numbers and two empty counted strings.
constexpr std::size_t kMinRecordBytes = 54;

const CoordInfo* FirstOf(const CoordInfo* record) {
    return record ? record->head : nullptr;
}

} // namespace

void WriteStorm(CArchive& ar, const CoordInfo* record) {
    std::int32_t count = 0;
    for (const CoordInfo* r = FirstOf(record); r; r = r->next)
        ++count;
    // Typical records are 67 bytes; one allocation up front keeps big saves fast.
    ar.Reserve(8 + static_cast<std::size_t>(count) * 72);
    ar << kStormFileSignature << count;
    for (const CoordInfo* r = FirstOf(record); r; r = r->next) {
        ar << r->longitude << r->latitude;
        ar << static_cast<std::int32_t>(r->stormType) << static_cast<std::int32_t>(r->direction)
           << static_cast<std::int32_t>(r->travelSpeed) << static_cast<std::int32_t>(r->windSpeed);
        ar << r->pressure;
        ar.WriteString(GetText(r->dateText));
        ar.WriteString(GetText(r->timeText));
        ar << static_cast<std::int32_t>(r->isPM) << r->timeKey;
    }
}

bool ReadStorm(CArchive& ar, TrackPtr* track, std::int32_t* signature) {
    const std::int32_t sig = ar.ReadInt32();
    const std::int32_t count = ar.ReadInt32();
    if (signature)
        *signature = sig;
    if (sig != kStormFileSignature)
        return false;
    if (count < 0)
        throw CArchiveException(CArchiveException::badFormat);
    // A count the data cannot hold fails before anything is allocated for it.
    if (static_cast<std::size_t>(count) > ar.Remaining() / kMinRecordBytes)
        throw CArchiveException(CArchiveException::endOfFile);

    CStormUtil util;
    CoordInfo* last = nullptr;
    try {
        for (std::int32_t i = 0; i < count; ++i) {
            const double longitude = ar.ReadDouble();
            const double latitude = ar.ReadDouble();
            const std::int32_t stormType = ar.ReadInt32();
            const std::int32_t direction = ar.ReadInt32();
            const std::int32_t travelSpeed = ar.ReadInt32();
            const std::int32_t windSpeed = ar.ReadInt32();
            const double pressure = ar.ReadDouble();
            const std::string dateText = ar.ReadString();
            const std::string timeText = ar.ReadString();
            const std::int32_t isPM = ar.ReadInt32();
            const double timeKey = ar.ReadDouble();
            CoordInfo* record = util.AppendRecord(&last);
            if (!record)
                throw std::bad_alloc();
            record->longitude = longitude;
            record->latitude = latitude;
            record->stormType = static_cast<std::int16_t>(stormType);
            record->direction = static_cast<std::int16_t>(direction);
            record->travelSpeed = static_cast<std::int16_t>(travelSpeed);
            record->windSpeed = static_cast<std::int16_t>(windSpeed);
            record->pressure = pressure;
            SetText(record->dateText, dateText);
            SetText(record->timeText, timeText);
            record->isPM = static_cast<std::int16_t>(isPM);
            record->timeKey = timeKey;
        }
    } catch (...) {
        util.FreeList(&last);
        throw;
    }
    track->reset(last);
    return true;
}

std::string WriteStormBytes(const CoordInfo* record) {
    CArchive ar;
    WriteStorm(ar, record);
    return ar.TakeBuffer();
}

StormReadResult ReadStormBytes(std::string_view bytes) {
    StormReadResult result;
    CArchive ar(bytes);
    try {
        result.status = ReadStorm(ar, &result.track, &result.signature)
                            ? StormReadStatus::ok
                            : StormReadStatus::notStormFile;
    } catch (const CArchiveException&) {
        result.status = StormReadStatus::unexpectedEnd;
        result.track.reset();
    }
    return result;
}

StormReadResult ReadStormFile(const std::string& path) {
    FileBytes bytes;
    std::string error;
    if (bytes.Open(path, &error) != 0) {
        StormReadResult result;
        result.status = StormReadStatus::cannotOpen;
        result.error = error;
        return result;
    }
    return ReadStormBytes(bytes.View());
}

int WriteStormFile(const std::string& path, const CoordInfo* record, std::string* error) {
    return WriteFileAtomically(path, WriteStormBytes(record), error);
}

void AdoptTrack(TrackPtr track) {
    CStormUtil util;
    util.FreeList(&g_currentRecord);
    util.FreeList(&g_backupRecord);
    g_currentRecord = track.release();
}
