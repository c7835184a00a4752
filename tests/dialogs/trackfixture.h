#pragma once

#include "model/coordinfo.h"

#include <QDir>
#include <QTemporaryDir>
#include <string>
#include <vector>

// A record as a test writes it down.
struct RecordSpec {
    const char* date;
    const char* time;
    int isPM;
    double latitude = 25.0;
    double longitude = 80.0;
    int stormType = 0;
    int windSpeed = 0;
    double pressure = 0.0;
};

// Replaces the track by the given records (keys computed, in the given order)
// and makes record `current` (0-based) current.
void MakeTrack(const std::vector<RecordSpec>& records, int current);
void FreeTracks();
int TrackLength();
// The 0-based position of the current record, -1 when the track is empty.
int CurrentIndex();
std::vector<std::string> TrackDates();
CoordInfo* RecordAt(int index);

// Runs a test in a fresh empty working folder, where the program keeps its files.
class ScopedWorkingFolder {
public:
    ScopedWorkingFolder();
    ~ScopedWorkingFolder();
    QString FilePath(const QString& name) const { return m_dir.filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) const;
    QByteArray Read(const QString& name) const;

private:
    QTemporaryDir m_dir;
    QString m_old;
};
