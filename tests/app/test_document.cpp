#include "model/coordinfo.h"
#include "platform/document.h"
#include "res/resource.h"
#include "tests/support/appfixture.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QWindow>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using DocumentTest = AppTest;

namespace {

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

int TrackLength() {
    int n = 0;
    for (const CoordInfo* r = g_currentRecord ? g_currentRecord->head : nullptr; r; r = r->next)
        ++n;
    return n;
}

const char* const kAppTitle = "Galeplot Windows Application";

// Stops new files in a folder: by its permissions, or, for a user whose rights
// pass over permissions, by the file system's immutable flag.
class FolderLock {
public:
    explicit FolderLock(const QString& path) : m_path(path) {
        if (::geteuid() != 0) {
            m_mode = true;
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            return;
        }
        m_fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            m_flag = ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~FolderLock() { Unlock(); }
    bool Locked() const { return m_mode || m_flag; }
    void Unlock() {
        if (m_mode)
            QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
        if (m_flag) {
            int flags = 0;
            ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags);
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags);
        }
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_mode = m_flag = false;
    }

private:
    QString m_path;
    int m_fd = -1;
    bool m_mode = false;
    bool m_flag = false;
};

} // namespace

TEST_F(DocumentTest, SaveAndSaveAsAreEnabledExactlyWhileModified) {
    EXPECT_FALSE(MenuEnabled(ID_FILE_SAVE));
    EXPECT_FALSE(MenuEnabled(ID_FILE_SAVE_AS));
    Doc()->SetModifiedFlag(true);
    EXPECT_TRUE(MenuEnabled(ID_FILE_SAVE));
    EXPECT_TRUE(MenuEnabled(ID_FILE_SAVE_AS));

    m_paths.push_back(TempPath("first.glw"));
    EXPECT_TRUE(Command(ID_FILE_SAVE));
    EXPECT_FALSE(MenuEnabled(ID_FILE_SAVE)) << "after Save";
    EXPECT_FALSE(MenuEnabled(ID_FILE_SAVE_AS));

    Doc()->SetModifiedFlag(true);
    Command(ID_FILE_NEW);
    EXPECT_FALSE(MenuEnabled(ID_FILE_SAVE)) << "after New";

    Doc()->SetModifiedFlag(true);
    m_answers = {IDNO};
    m_paths.push_back(TempPath("first.glw"));
    Command(ID_FILE_OPEN);
    EXPECT_FALSE(MenuEnabled(ID_FILE_SAVE)) << "after Open";
}

TEST_F(DocumentTest, SaveOfANewStormAsksForANameAndWritesTheFile) {
    Doc()->SetModifiedFlag(true);
    m_paths.push_back(TempPath("andrew.glw"));
    Command(ID_FILE_SAVE);
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    const FileDialogRequest& r = m_fileDialogs[0];
    EXPECT_FALSE(r.open);
    EXPECT_EQ(r.caption, "Save As");
    EXPECT_EQ(r.filters, (QStringList{"Galeplot(*.glw)", "All Files (*.*)"}));
    EXPECT_EQ(r.defaultExt, ".glw");
    EXPECT_EQ(r.initialPath, "UNTITLED.glw");
    EXPECT_EQ(r.owner, Frame());
    EXPECT_EQ(Bytes(TempPath("andrew.glw")), QByteArray("\x03\0\0\0\0\0\0\0", 8))
        << "an empty track is the eight-byte header";
    EXPECT_EQ(Frame()->windowTitle(), "Galeplot - andrew.glw");
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(DocumentTest, OpenReadsTheTrackInFileOrderUnderTheFilesName) {
    WriteStorm(TempPath("three.glw"), 3);
    m_paths.push_back(TempPath("three.glw"));
    Command(ID_FILE_OPEN);
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_TRUE(m_fileDialogs[0].open);
    EXPECT_EQ(m_fileDialogs[0].caption, "Open");
    EXPECT_EQ(m_fileDialogs[0].filters, (QStringList{"Galeplot(*.glw)", "All Files (*.*)"}));
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(TrackLength(), 3);
    ASSERT_NE(g_currentRecord, nullptr);
    EXPECT_EQ(g_currentRecord->next, nullptr) << "the last record read is current";
    EXPECT_EQ(g_currentRecord->windSpeed, 80);
    EXPECT_EQ(Frame()->windowTitle(), "Galeplot - three.glw");
    EXPECT_FALSE(Doc()->IsModified());

    // Saving writes the same bytes back.
    Doc()->SetModifiedFlag(true);
    const QByteArray before = Bytes(TempPath("three.glw"));
    Command(ID_FILE_SAVE);
    EXPECT_EQ(m_fileDialogs.size(), 1u) << "a named storm is saved without a dialog";
    EXPECT_EQ(Bytes(TempPath("three.glw")), before);
}

TEST_F(DocumentTest, ModifiedStormAsksToSaveBeforeNewWithEachAnswer) {
    struct Case {
        const char* name;
        int answer;
        bool stillModified;
        bool saved;
    };
    const Case cases[] = {
        {"cancel keeps the storm", IDCANCEL, true, false},
        {"no drops the changes", IDNO, false, false},
        {"yes saves first", IDYES, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc()->SetModifiedFlag(false);
        m_boxes.clear();
        m_fileDialogs.clear();
        Command(ID_FILE_NEW);
        WriteStorm(TempPath("old.glw"), 2);
        m_paths = {TempPath("old.glw")};
        Command(ID_FILE_OPEN);
        ASSERT_EQ(TrackLength(), 2);
        Doc()->SetModifiedFlag(true);
        QFile::remove(TempPath("old.glw")); // reappears only if saved
        m_fileDialogs.clear();
        m_answers = {c.answer};
        m_paths = {TempPath("saved.glw")};
        Command(ID_FILE_NEW);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].text, "Save Changes to old.glw?");
        EXPECT_EQ(m_boxes[0].caption, kAppTitle);
        EXPECT_EQ(m_boxes[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
        EXPECT_EQ(Doc()->IsModified(), c.stillModified);
        EXPECT_TRUE(m_fileDialogs.empty()) << "old.glw has a name: no dialog";
        EXPECT_EQ(QFile::exists(TempPath("old.glw")), c.saved);
        EXPECT_EQ(TrackLength(), c.stillModified ? 2 : 0);
        EXPECT_EQ(Frame()->windowTitle(),
                  c.stillModified ? "Galeplot - old.glw" : "Galeplot - UNTITLED");
    }
}

TEST_F(DocumentTest, OpenAsksToSaveFirstThenShowsItsDialog) {
    Doc()->SetModifiedFlag(true);
    m_answers = {IDCANCEL};
    Command(ID_FILE_OPEN);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Save Changes to UNTITLED?");
    EXPECT_TRUE(m_fileDialogs.empty()) << "cancelled before the dialog";
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(DocumentTest, AFileShorterThanItsHeaderIsAnUnexpectedFormat) {
    WriteStorm(TempPath("good.glw"), 2);
    m_paths = {TempPath("good.glw")};
    Command(ID_FILE_OPEN);
    Put(TempPath("short.glw"), QByteArray("\x03\0\0", 3));
    m_paths = {TempPath("short.glw")};
    Command(ID_FILE_OPEN);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Unexpected file format.");
    EXPECT_EQ(m_boxes[0].caption, kAppTitle);
    EXPECT_EQ(m_boxes[0].style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(m_boxes[0].owner, Frame());
    EXPECT_EQ(Frame()->windowTitle(), "Galeplot - good.glw") << "the open failed";
    EXPECT_EQ(TrackLength(), 2) << "the open storm is left as it was";
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(DocumentTest, ARecordCutShortIsAnUnexpectedFormat) {
    WriteStorm(TempPath("cut.glw"), 2);
    QByteArray bytes = Bytes(TempPath("cut.glw"));
    bytes.chop(3);
    Put(TempPath("cut.glw"), bytes);
    m_paths = {TempPath("cut.glw")};
    Command(ID_FILE_OPEN);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Unexpected file format.");
    EXPECT_EQ(Frame()->windowTitle(), "Galeplot - UNTITLED");
    EXPECT_EQ(TrackLength(), 0);
}

TEST_F(DocumentTest, NotAStormFileWithoutAdvisoriesCanNotBeOpened) {
    Put(TempPath("letter.txt"), "Dear reader, this is no storm.");
    m_paths = {TempPath("letter.txt")};
    Command(ID_FILE_OPEN);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].caption, "Can NOT Open File");
    EXPECT_EQ(m_boxes[0].text, "The File Is Not A Valid Galeplot File.\nThis is could be due to "
                               "trying to open a file\ncreated with an older version of Galeplot");
    EXPECT_EQ(m_boxes[0].style, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(m_boxes[0].owner, nullptr);
    EXPECT_EQ(TrackLength(), 0);
    EXPECT_EQ(Frame()->windowTitle(), "Galeplot - letter.txt")
        << "the open completes under the new file's title";
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(DocumentTest, NotAStormFileImportsTheAdvisoryFile) {
    Put("import.glw", "08/23/92 18:00 25.4 71.1 150 941\n08/24/92 06:00 25.4 77.5 150 930\n");
    Put(TempPath("other.bin"), "not a storm file at all");
    m_paths = {TempPath("other.bin")};
    Command(ID_FILE_OPEN);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(TrackLength(), 2);
    EXPECT_EQ(Frame()->windowTitle(), "Galeplot - other.bin");
}

TEST_F(DocumentTest, AFailedSaveKeepsTheOldFileAndTheModifiedFlag) {
    WriteStorm(TempPath("keep.glw"), 1);
    const QByteArray old = Bytes(TempPath("keep.glw"));
    m_paths = {TempPath("keep.glw")};
    Command(ID_FILE_OPEN);
    // A folder in which no new file can be made, so the new content cannot be
    // written beside the old file.
    FolderLock lock(m_dir.filePath("work"));
    if (!lock.Locked())
        GTEST_SKIP() << "this file system cannot lock a folder";
    Doc()->SetModifiedFlag(true);
    Command(ID_FILE_SAVE);
    lock.Unlock();
    ASSERT_EQ(m_boxes.size(), 1u);
    // The framework's line, then the file and the system's reason.
    EXPECT_EQ(m_boxes[0].text.section('\n', 0, 0), "Failed to save document.");
    EXPECT_TRUE(m_boxes[0].text.section('\n', 1).startsWith(TempPath("keep.glw") + ": "))
        << m_boxes[0].text.toStdString();
    EXPECT_GT(m_boxes[0].text.section('\n', 1).size(), TempPath("keep.glw").size() + 2);
    EXPECT_EQ(m_boxes[0].caption, kAppTitle);
    EXPECT_EQ(Bytes(TempPath("keep.glw")), old);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(MenuEnabled(ID_FILE_SAVE));
    EXPECT_EQ(QDir(m_dir.filePath("work")).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file is left behind";
}

TEST_F(DocumentTest, ASaveThatCannotReplaceTheTargetLeavesItAsItWas) {
    // A folder stands where the file should go: nothing can be written there,
    // whatever the user's rights.
    QDir().mkpath(TempPath("taken.glw"));
    Put(TempPath("taken.glw/inside"), "precious");
    Doc()->SetModifiedFlag(true);
    m_paths = {TempPath("taken.glw")};
    Command(ID_FILE_SAVE_AS);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text,
              "Failed to save document.\n" + TempPath("taken.glw") + ": Is a directory");
    EXPECT_EQ(m_boxes[0].caption, kAppTitle);
    EXPECT_EQ(Bytes(TempPath("taken.glw/inside")), QByteArray("precious"));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Frame()->windowTitle(), "Galeplot - UNTITLED");
}

TEST_F(DocumentTest, SaveIntoAMissingFolderFailsAndSaysSo) {
    Doc()->SetModifiedFlag(true);
    m_paths = {TempPath("no/such/folder/x.glw")};
    Command(ID_FILE_SAVE_AS);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Failed to save document.\n" + TempPath("no/such/folder/x.glw") +
                                   ": No such file or directory");
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Frame()->windowTitle(), "Galeplot - UNTITLED");
}

TEST_F(DocumentTest, CancelledDialogsChangeNothing) {
    Doc()->SetModifiedFlag(true);
    Command(ID_FILE_SAVE_AS); // no scripted path: cancelled
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(m_boxes.empty());
    m_answers = {IDNO};
    Command(ID_FILE_OPEN);
    EXPECT_EQ(Frame()->windowTitle(), "Galeplot - UNTITLED");
}

TEST_F(DocumentTest, ClosingAModifiedStormAsksAndCancelKeepsTheWindow) {
    Frame()->show();
    Doc()->SetModifiedFlag(true);
    m_answers = {IDCANCEL};
    EXPECT_FALSE(Frame()->close());
    EXPECT_TRUE(Frame()->isVisible());
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Save Changes to UNTITLED?");
    m_answers = {IDNO};
    EXPECT_TRUE(Frame()->close());
}

TEST_F(DocumentTest, TheCaptionShowsTheFileNameAsItIs) {
    // Names that look like the toolkit's own caption markers still show as typed.
    for (const char* name : {"storm[*].glw", "a[*][*]b.glw", "andrew & co.glw"}) {
        WriteStorm(TempPath(name), 1);
        m_paths.push_back(TempPath(name));
        Command(ID_FILE_OPEN);
        ASSERT_NE(Frame()->windowHandle(), nullptr);
        EXPECT_EQ(Frame()->windowHandle()->title(), QString("Galeplot - ") + name);
        EXPECT_EQ(Doc()->GetTitle(), name);
    }
}
