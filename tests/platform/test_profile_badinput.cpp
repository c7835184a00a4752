// What the profile reader does with bad input: the same rows as the model's
// readers. Whatever cannot be read is left out and its default used.
#include "platform/profile.h"
#include "platform/recentfilelist.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList RecentFiles(const QByteArray& text) {
    CProfile profile;
    profile.FromText(text);
    CRecentFileList recent("Recent File List", "File%d", 4);
    recent.ReadList(profile);
    QStringList names;
    for (int i = 0; i < recent.GetCount(); ++i)
        names << recent[i];
    return names;
}

TEST(ProfileBadInput, MissingAndEmptyFilesAreEmptyProfiles) {
    QTemporaryDir dir;
    CProfile missing(dir.filePath("none.ini"));
    EXPECT_TRUE(missing.Load());
    EXPECT_EQ(missing.GetInt("Settings", "PreviewPages", 1), 1);
    EXPECT_TRUE(RecentFiles("").isEmpty());
}

TEST(ProfileBadInput, EachKindOfBadInput) {
    const QByteArray good = "[Recent File List]\nFile1=/storms/a.glw\nFile2=/storms/b.glw\n";
    struct Row {
        const char* what;
        QByteArray text;
        QStringList recent;
    };
    const Row rows[] = {
        {"cut in a key", good + "Fi", {"/storms/a.glw", "/storms/b.glw"}},
        {"cut in a section name", "[Recent File", {}},
        {"binary garbage", QByteArray("\x00\xff\xfe[\x01]\n=\x80\n", 10), {}},
        {"a line too long",
         good + "File3=/" + QByteArray(100000, 'x') + "\n",
         {"/storms/a.glw", "/storms/b.glw", "/" + QString(100000, 'x')}},
        {"more entries than the list holds",
         good + "File3=c\nFile4=d\nFile5=e\nFile9=f\n",
         {"/storms/a.glw", "/storms/b.glw", "c", "d"}},
        {"lines outside any section",
         "File1=/lost.glw\n" + good,
         {"/storms/a.glw", "/storms/b.glw"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RecentFiles(row.text), row.recent) << row.what;
}

TEST(ProfileBadInput, APageCountThatIsNotANumberTakesTheDefault) {
    CProfile profile;
    profile.FromText("[Settings]\nPreviewPages=two\n");
    EXPECT_EQ(profile.GetInt("Settings", "PreviewPages", 1), 1);
}

} // namespace
