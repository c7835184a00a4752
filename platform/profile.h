#pragma once

#include <QByteArray>
#include <QString>

// The program's profile: a plain INI file of "[Section]" lines and
// "Key=Value" lines, read and written with its section names exactly as they
// stand (QSettings would percent-encode the space in "Recent File List").
// Names match without regard to case. The file's text is kept as it was read
// and only the lines the program changes are rewritten, so comments, unknown
// lines and their order survive, and a big profile costs little more memory
// than its size.
class CProfile {
public:
    explicit CProfile(QString path = {});

    // The profile of the program: galeplot.ini in $XDG_CONFIG_HOME, else in
    // ~/.config.
    static QString DefaultPath(const QString& fileName);

    const QString& Path() const { return m_path; }
    void SetPath(const QString& path) { m_path = path; }

    // A profile is four file names and a setting; anything near this is not
    // one, and it is left alone rather than taken into memory.
    static constexpr qint64 kMaxBytes = qint64{256} << 20;

    // Reads the file; a missing file is an empty profile. A file that is there
    // but cannot be read (not a regular file, no rights, over kMaxBytes) gives
    // an empty profile and false, with the reason in *reason.
    bool Load(QString* reason = nullptr);
    // Writes the whole profile atomically; false when it could not be written,
    // with the reason in *reason. Only a regular file is replaced.
    bool Save(QString* reason = nullptr) const;

    // The first value of the key in the first section of that name that has
    // it (a name given twice reads as one section).
    QString GetString(const QString& section, const QString& key,
                      const QString& defaultValue = {}) const;
    int GetInt(const QString& section, const QString& key, int defaultValue) const;
    // Replaces the value where GetString finds it, else adds the key at the
    // end of the section, else adds the section at the end of the file.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInt(const QString& section, const QString& key, int value);
    void RemoveKey(const QString& section, const QString& key);
    // Removes every section of that name with all its lines.
    void RemoveSection(const QString& section);

    // The file's text as Save writes it.
    QByteArray ToText() const { return m_text; }
    void FromText(QByteArray text);

private:
    QString m_path;
    QByteArray m_text; // every line ends in a line feed
};
