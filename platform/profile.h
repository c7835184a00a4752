#pragma once

#include <QString>
#include <utility>
#include <vector>

// The program's profile: a plain INI file of "[Section]" lines and
// "Key=Value" lines, read and written with its section names exactly as they
// stand (QSettings would percent-encode the space in "Recent File List").
// Names match without regard to case; unknown lines and comment lines (";"
// or "#") are kept where they stand.
class CProfile {
public:
    explicit CProfile(QString path = {});

    // The profile of the program: galeplot.ini in $XDG_CONFIG_HOME, else in
    // ~/.config.
    static QString DefaultPath(const QString& fileName);

    const QString& Path() const { return m_path; }
    void SetPath(const QString& path) { m_path = path; }

    // No profile comes near this: four file names and a setting.
    static constexpr qint64 kMaxBytes = qint64{1} << 20;

    // Reads the file; a missing file is an empty profile. A file that is there
    // but cannot be read (not a regular file, no rights, over kMaxBytes) gives
    // an empty profile and false, with the reason in *reason.
    bool Load(QString* reason = nullptr);
    // Writes the whole profile atomically; false when it could not be written,
    // with the reason in *reason. Only a regular file is replaced.
    bool Save(QString* reason = nullptr) const;

    QString GetString(const QString& section, const QString& key,
                      const QString& defaultValue = {}) const;
    int GetInt(const QString& section, const QString& key, int defaultValue) const;
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInt(const QString& section, const QString& key, int value);
    void RemoveKey(const QString& section, const QString& key);
    void RemoveSection(const QString& section);

    // The file's text as Save writes it.
    QByteArray ToText() const;
    void FromText(const QByteArray& text);

private:
    // A comment line is an entry with an empty key and the line as its value.
    struct Section {
        QString name;
        std::vector<std::pair<QString, QString>> entries;
    };
    Section* FindSection(const QString& name);
    const Section* FindSection(const QString& name) const;

    QString m_path;
    std::vector<QString> m_leadingComments; // before the first section
    std::vector<Section> m_sections;
};
