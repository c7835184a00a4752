#include "trackfixture.h"

#include "model/stormutil.h"

#include <QFile>

void FreeTracks() {
    CStormUtil util;
    util.FreeList(&g_currentRecord);
    util.FreeList(&g_backupRecord);
}

void MakeTrack(const std::vector<RecordSpec>& records, int current) {
    FreeTracks();
    CStormUtil util;
    CoordInfo* last = nullptr;
    CoordInfo* chosen = nullptr;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const RecordSpec& row = records[i];
        CoordInfo* r = util.AppendRecord(&last);
        SetText(r->dateText, row.date);
        SetText(r->timeText, row.time);
        r->isPM = static_cast<std::int16_t>(row.isPM);
        r->latitude = row.latitude;
        r->longitude = row.longitude;
        r->stormType = static_cast<std::int16_t>(row.stormType);
        r->windSpeed = static_cast<std::int16_t>(row.windSpeed);
        r->pressure = row.pressure;
        r->timeKey = ComputeTimeKey(row.date, row.time, row.isPM);
        if (static_cast<int>(i) == current)
            chosen = r;
    }
    g_currentRecord = chosen ? chosen : last;
}

int TrackLength() {
    if (!g_currentRecord)
        return 0;
    int n = 0;
    for (const CoordInfo* r = g_currentRecord->head; r; r = r->next)
        ++n;
    return n;
}

int CurrentIndex() {
    if (!g_currentRecord)
        return -1;
    int n = 0;
    for (const CoordInfo* r = g_currentRecord->head; r; r = r->next, ++n)
        if (r == g_currentRecord)
            return n;
    return -1;
}

std::vector<std::string> TrackDates() {
    std::vector<std::string> dates;
    if (!g_currentRecord)
        return dates;
    for (const CoordInfo* r = g_currentRecord->head; r; r = r->next)
        dates.push_back(std::string(GetText(r->dateText)) + " " +
                        std::string(GetText(r->timeText)));
    return dates;
}

CoordInfo* RecordAt(int index) {
    CoordInfo* r = g_currentRecord ? g_currentRecord->head : nullptr;
    while (r && index-- > 0)
        r = r->next;
    return r;
}

ScopedWorkingFolder::ScopedWorkingFolder() : m_old(QDir::currentPath()) {
    QDir::setCurrent(m_dir.path());
}

ScopedWorkingFolder::~ScopedWorkingFolder() {
    QDir::setCurrent(m_old);
}

void ScopedWorkingFolder::Write(const QString& name, const QByteArray& bytes) const {
    QFile file(FilePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

QByteArray ScopedWorkingFolder::Read(const QString& name) const {
    QFile file(FilePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
