#include "platform/profile.h"
#include "platform/recentfilelist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Profile, SectionNamesAreWrittenExactlyAsGiven) {
    QTemporaryDir dir;
    CProfile profile(dir.filePath("galeplot.ini"));
    profile.WriteString("Recent File List", "File1", "/home/me/storms/andrew.glw");
    profile.WriteString("Recent File List", "File2", "/tmp/a b&c.glw");
    profile.WriteInt("Settings", "PreviewPages", 2);
    ASSERT_TRUE(profile.Save());
    EXPECT_EQ(ReadAll(profile.Path()), QByteArray("[Recent File List]\n"
                                                  "File1=/home/me/storms/andrew.glw\n"
                                                  "File2=/tmp/a b&c.glw\n"
                                                  "\n"
                                                  "[Settings]\n"
                                                  "PreviewPages=2\n"));
}

TEST(Profile, ReadsWhatOtherProgramsWrite) {
    CProfile profile;
    profile.FromText("; a comment\r\n[recent file list]\r\nfile1 = C:\\STORM.GLW\r\n"
                     "junk line\r\n[Other]\r\nKey=Value=With=Equals\r\n");
    EXPECT_EQ(profile.GetString("Recent File List", "File1"), " C:\\STORM.GLW")
        << "names match without regard to case; the value is kept as written";
    EXPECT_EQ(profile.GetString("Other", "Key"), "Value=With=Equals");
    EXPECT_EQ(profile.GetString("Other", "Missing", "default"), "default");
    EXPECT_EQ(profile.GetInt("Other", "Key", 7), 7) << "not a number: the default";
}

TEST(Profile, KeepsUnknownSectionsAndReplacesValues) {
    CProfile profile;
    profile.FromText("[Mine]\nA=1\n[Settings]\nPreviewPages=1\n");
    profile.WriteInt("Settings", "PreviewPages", 2);
    profile.RemoveKey("Mine", "B");
    EXPECT_EQ(profile.ToText(), QByteArray("[Mine]\nA=1\n[Settings]\nPreviewPages=2\n"));
}

TEST(Profile, ValuesCannotBreakTheLineStructure) {
    CProfile profile;
    profile.WriteString("S", "K", "one\ntwo\r\n[Evil]");
    CProfile reread;
    reread.FromText(profile.ToText());
    EXPECT_EQ(reread.GetString("S", "K"), "one two  [Evil]");
    EXPECT_EQ(reread.GetString("Evil", "K", "absent"), "absent");
}

TEST(Profile, MissingFileIsEmptyAndUnwritableFolderFails) {
    QTemporaryDir dir;
    CProfile missing(dir.filePath("none.ini"));
    EXPECT_TRUE(missing.Load());
    EXPECT_EQ(missing.ToText(), QByteArray());

    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CProfile bad(dir.filePath("file/inside.ini")); // a file stands where the folder should be
    bad.WriteString("S", "K", "V");
    EXPECT_FALSE(bad.Save());
}

TEST(Profile, DefaultPathFollowsXdgConfigHome) {
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/cfg-here");
    EXPECT_EQ(CProfile::DefaultPath("galeplot.ini"), "/tmp/cfg-here/galeplot.ini");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(CProfile::DefaultPath("galeplot.ini"), QDir::homePath() + "/.config/galeplot.ini");
    if (!old.isEmpty())
        qputenv("XDG_CONFIG_HOME", old);
}

TEST(RecentFileList, NewestFirstWithoutDuplicatesAtMostFour) {
    CRecentFileList list("Recent File List", "File%d", 4);
    for (const char* name :
         {"/s/a.glw", "/s/b.glw", "/s/c.glw", "/s/a.glw", "/s/d.glw", "/s/e.glw"})
        list.Add(name);
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list[0], "/s/e.glw");
    EXPECT_EQ(list[1], "/s/d.glw");
    EXPECT_EQ(list[2], "/s/a.glw");
    EXPECT_EQ(list[3], "/s/c.glw") << "b was the oldest and fell off";
    list.Remove(0);
    EXPECT_EQ(list[0], "/s/d.glw");
}

TEST(RecentFileList, WritesAndReadsTheProfileKeys) {
    CRecentFileList list("Recent File List", "File%d", 4);
    list.Add("/s/one.glw");
    list.Add("/s/R&D.glw");
    CProfile profile;
    list.WriteList(profile);
    EXPECT_EQ(profile.ToText(),
              QByteArray("[Recent File List]\nFile1=/s/R&D.glw\nFile2=/s/one.glw\n"));
    EXPECT_EQ(list.MenuText(0), "&1 /s/R&&D.glw") << "an ampersand of a name is no mnemonic";

    CRecentFileList again("Recent File List", "File%d", 4);
    again.ReadList(profile);
    ASSERT_EQ(again.GetCount(), 2);
    EXPECT_EQ(again[1], "/s/one.glw");

    CRecentFileList empty("Recent File List", "File%d", 4);
    empty.WriteList(profile);
    EXPECT_EQ(profile.ToText(), QByteArray()) << "an empty list leaves no section behind";
}

TEST(Profile, CommentLinesAreKept) {
    CProfile profile;
    profile.FromText("; written by hand\n[Recent File List]\n# the storms of 1992\nFile1=/a.glw\n"
                     "[Settings]\n; pages\nPreviewPages=2\n");
    profile.WriteString("Recent File List", "File2", "/b.glw");
    EXPECT_EQ(profile.ToText(),
              "; written by hand\n[Recent File List]\n# the storms of 1992\n"
              "File1=/a.glw\nFile2=/b.glw\n[Settings]\n; pages\nPreviewPages=2\n");
    EXPECT_EQ(profile.GetString("Recent File List", "File1"), "/a.glw");
    EXPECT_EQ(profile.GetInt("Settings", "PreviewPages", 0), 2);
}

// Only the lines the program changes are rewritten: line ends, blank lines,
// lines it cannot read and a section given twice stay as they were.
TEST(Profile, EditsTouchOnlyTheirOwnLines) {
    const QByteArray text = "[Recent File List]\r\nFile1 = /a.glw  \r\n\r\n"
                            "garbage without equals\r\n[Settings]\r\nPreviewPages=1\r\n"
                            "[recent file list]\r\nFile2=/b.glw\r\n\r\n[Last]\r\nX=1";
    CProfile profile;
    profile.FromText(text);
    EXPECT_EQ(profile.GetString("Recent File List", "File2"), "/b.glw")
        << "a section given twice reads as one";
    profile.WriteString("Recent File List", "File1", "/c.glw");
    profile.WriteString("Recent File List", "File3", "/d.glw");
    profile.WriteInt("Settings", "PreviewPages", 2);
    profile.RemoveKey("Recent File List", "File2");
    EXPECT_EQ(profile.ToText(),
              QByteArray("[Recent File List]\r\nFile1 =/c.glw  \r\n\r\n"
                         "garbage without equals\r\nFile3=/d.glw\n[Settings]\r\nPreviewPages=2\r\n"
                         "[recent file list]\r\n\r\n[Last]\r\nX=1\n"));

    profile.RemoveSection("RECENT FILE LIST");
    EXPECT_EQ(profile.ToText(), QByteArray("[Settings]\r\nPreviewPages=2\r\n[Last]\r\nX=1\n"));
    profile.WriteString("Recent File List", "File1", "/e.glw");
    EXPECT_EQ(profile.ToText(), QByteArray("[Settings]\r\nPreviewPages=2\r\n[Last]\r\nX=1\n"
                                           "\n[Recent File List]\nFile1=/e.glw\n"));
}

// A profile far bigger than any the program writes (another program's
// settings pasted into it) is still read, and written back whole.
TEST(Profile, ABigProfileIsReadAndWrittenBackWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("galeplot.ini");
    QByteArray text = "; kept\n[Other]\n";
    for (int i = 0; text.size() < (qsizetype{3} << 20); ++i)
        text += "Key" + QByteArray::number(i) + "=" + QByteArray(40, 'v') + "\n";
    text += "[Recent File List]\nFile1=/a.glw\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(text), text.size());
    }
    CProfile profile(path);
    QString reason;
    ASSERT_TRUE(profile.Load(&reason)) << reason.toStdString();
    EXPECT_EQ(profile.GetString("Recent File List", "File1"), "/a.glw");
    EXPECT_EQ(profile.GetString("Other", "Key1000"), QString(40, 'v'));
    profile.WriteString("Recent File List", "File1", "/b.glw");
    ASSERT_TRUE(profile.Save());
    text.replace("File1=/a.glw", "File1=/b.glw");
    EXPECT_EQ(ReadAll(path), text);
}
