#include "model/stormfile.h"

#include "io/atomicfile.h"
#include "io/inputfile.h"
#include "model/stormutil.h"
#include "platform/archive.h"

#include <algorithm>

namespace {

// The smallest record: 52 bytes of numbers and two empty counted strings.
constexpr std::size_t kMinRecordBytes = 54;
// The longest: two strings in the 0xFF form of 65535 characters.
constexpr std::size_t kMaxRecordBytes = 52 + 2 * (3 + 65535);
constexpr std::size_t kHeaderBytes = 8;

std::int32_t Int32At(std::string_view bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i]))
                 << (8 * i);
    return static_cast<std::int32_t>(value);
}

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

ReadBound StormFileBound(std::string_view head) {
    ReadBound bound;
    bound.ignoreRest = true;
    bound.maxBytes = kHeaderBytes;
    if (head.size() < kHeaderBytes || Int32At(head, 0) != kStormFileSignature)
        return bound;
    const std::int32_t count = Int32At(head, 4);
    if (count < 0)
        return bound;
    const auto records = static_cast<std::size_t>(count);
    bound.maxBytes = std::min(kMaxReadBytes, kHeaderBytes + records * kMaxRecordBytes);
    bound.minBytes = kHeaderBytes + records * kMinRecordBytes;
    return bound;
}

StormReadResult ReadStormFile(const std::string& path) {
    std::string bytes;
    std::string error;
    if (ReadInputFile(path, InputKind::fileOrStream, StormFileBound, bytes, &error) != 0) {
        StormReadResult result;
        result.status = StormReadStatus::cannotOpen;
        result.error = error;
        return result;
    }
    return ReadStormBytes(bytes);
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
