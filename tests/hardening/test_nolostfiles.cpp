// A save that fails, or a program that dies while saving, must leave the file
// that was there byte for byte, say so, and keep the user's changes.
#include "dialogs/checklistdlg.h"
#include "dialogs/cityinfodlg.h"
#include "model/checklist.h"
#include "model/citytable.h"
#include "model/coordinfo.h"
#include "model/stormfile.h"
#include "platform/document.h"
#include "platform/profile.h"
#include "res/controlids.h"
#include "res/resource.h"
#include "tests/support/appfixture.h"
#include "tests/support/dialogdriver.h"
#include "workingfolder.h"
#include "writefault.h"

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <csignal>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::string Path(const QString& path) {
    return path.toStdString();
}

// A storm file of n records written by the model, as another run left it.
std::string StormBytes(int n, int wind) {
    CStormUtil util;
    CoordInfo* last = nullptr;
    for (int i = 0; i < n; ++i) {
        CoordInfo* r = util.AppendRecord(&last);
        r->longitude = 80.0 + i;
        r->latitude = 25.0 + i;
        r->windSpeed = static_cast<std::int16_t>(wind + i);
        SetText(r->dateText, "08/2" + std::to_string(i) + "/92");
        SetText(r->timeText, "11:30");
        last = r;
    }
    std::string bytes = WriteStormBytes(last);
    util.FreeList(&last);
    return bytes;
}

class StormSave : public AppTest {
protected:
    // Opens a storm of three records and changes it, as the storm dialog does.
    void OpenAndChange(const QString& path, int records = 3) {
        WriteBytes(Path(path), StormBytes(records, 60));
        m_old = ReadBytes(Path(path));
        m_paths = {path};
        Command(ID_FILE_OPEN);
        ASSERT_NE(g_currentRecord, nullptr);
        g_currentRecord->windSpeed = 150;
        Doc()->SetModifiedFlag(true);
    }
    std::string m_old;
};

TEST_F(StormSave, ADiskFullSaveKeepsTheOldFileTheMessageAndTheChanges) {
    const QString path = TempPath("andrew.glw");
    OpenAndChange(path);
    {
        DiskFull full;
        Command(ID_FILE_SAVE);
    }
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Failed to save document.\n" + path + ": File too large");
    EXPECT_EQ(ReadBytes(Path(path)), m_old);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(MenuEnabled(ID_FILE_SAVE));
    EXPECT_EQ(g_currentRecord->windSpeed, 150);
    EXPECT_EQ(FolderNames(Path(m_dir.filePath("work"))), std::vector<std::string>{"andrew.glw"});

    // Once there is room again the same command saves the changes.
    Command(ID_FILE_SAVE);
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(ReadBytes(Path(path)), WriteStormBytes(g_currentRecord));
    EXPECT_NE(ReadBytes(Path(path)), m_old);
}

TEST_F(StormSave, ADiskThatFillsUpPartWayThroughABigStormKeepsTheOldFile) {
    // Bigger than the file's write buffer: the bytes go out in more than one write.
    const QString path = TempPath("season.glw");
    OpenAndChange(path, 800);
    ASSERT_GT(m_old.size(), 50000u);
    {
        DiskFull full(40000);
        Command(ID_FILE_SAVE);
    }
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(ReadBytes(Path(path)), m_old);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(FolderNames(Path(m_dir.filePath("work"))), std::vector<std::string>{"season.glw"});
}

TEST_F(StormSave, ASaveIntoAFolderThatVanishedFailsAndKeepsTheChanges) {
    QDir().mkpath(TempPath("usb"));
    const QString path = TempPath("usb/andrew.glw");
    OpenAndChange(path);
    ASSERT_TRUE(QDir(TempPath("usb")).removeRecursively());
    Command(ID_FILE_SAVE);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Failed to save document.\n" + path + ": No such file or directory");
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Frame()->windowTitle(), "Galeplot - andrew.glw");
    EXPECT_FALSE(QFileInfo::exists(TempPath("usb"))) << "the folder must not come back";
}

TEST_F(StormSave, SavingNeverWritesUnderTheRealName) {
    const QString path = TempPath("andrew.glw");
    OpenAndChange(path);
    FolderWatch watch(Path(m_dir.filePath("work")));
    Command(ID_FILE_SAVE);
    ASSERT_TRUE(m_boxes.empty());
    const NameEvents events = watch.Collect("andrew.glw");
    EXPECT_FALSE(events.written);
    EXPECT_FALSE(events.created);
    EXPECT_TRUE(events.renamedInto);
    EXPECT_EQ(ReadBytes(Path(path)), WriteStormBytes(g_currentRecord));
}

TEST_F(StormSave, ACrashWhileSavingLeavesTheOldFileUnderItsName) {
    const QString path = TempPath("andrew.glw");
    OpenAndChange(path);
    CDocument* doc = Doc();
    EXPECT_EQ(CrashWhileWriting([&] { doc->OnSaveDocument(path); }, 16), SIGXFSZ);
    EXPECT_EQ(ReadBytes(Path(path)), m_old);
    // A new file that was never committed does not appear at all.
    const QString fresh = TempPath("fresh.glw");
    EXPECT_EQ(CrashWhileWriting([&] { doc->OnSaveDocument(fresh); }, 16), SIGXFSZ);
    EXPECT_FALSE(QFileInfo::exists(fresh));
}

// The dialogs run in a working folder of their own.
class DialogSave : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    std::string File(const char* name) const { return Path(m_dir.filePath(name)); }

    CWorkingFolder m_dir;
    DialogDriver m_driver;
};

const char* const kMiami = "Miami                    80.20     25.80     1         1         \n";

TEST_F(DialogSave, ACityDialogOkOnAFullDiskKeepsTheFileAndStaysOpen) {
    // A line after the end marker: any write drops it, so the file shows whether it was written.
    const std::string old = std::string("[citys]\r\n") + kMiami + "[end citys]\r\nnotes\r\n";
    WriteBytes(File("citys.cty"), old);
    CCityInfoDlg dlg;
    m_driver.Then([&](CDialog& d) {
        {
            DiskFull full;
            d.PressButton(IDOK);
        }
        EXPECT_FALSE(d.IsEnded());
        ASSERT_EQ(m_driver.boxes.size(), 1u);
        EXPECT_EQ(m_driver.LastBoxCaption(), "CITY ERROR");
        EXPECT_EQ(m_driver.LastBoxText(), "ERROR: Could Not Save City Information");
        EXPECT_EQ(ReadBytes(File("citys.cty")), old);
        EXPECT_EQ(FolderNames(Path(m_dir.path())), std::vector<std::string>{"citys.cty"});
        d.PressButton(IDOK);
        EXPECT_TRUE(d.IsEnded());
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(ReadBytes(File("citys.cty")), CityFileText());
    EXPECT_NE(ReadBytes(File("citys.cty")), old);
}

TEST_F(DialogSave, ACheckListOkOnAFullDiskKeepsTheFileAndTheTicks) {
    CheckListState none{};
    const std::string old = CheckListText(none);
    WriteBytes(File("check.lst"), old);
    CCheckListDlg dlg;
    m_driver.Then([&](CDialog& d) {
        d.PressButton(IDC_CHECK_BABY_FOOD);
        {
            DiskFull full;
            d.PressButton(IDOK);
        }
        EXPECT_FALSE(d.IsEnded());
        ASSERT_EQ(m_driver.boxes.size(), 1u);
        EXPECT_EQ(m_driver.LastBoxCaption(), "CHK ERROR");
        EXPECT_EQ(ReadBytes(File("check.lst")), old);
        EXPECT_EQ(FolderNames(Path(m_dir.path())), std::vector<std::string>{"check.lst"});
        EXPECT_TRUE(qobject_cast<QCheckBox*>(d.GetDlgItem(IDC_CHECK_BABY_FOOD))->isChecked());
        d.PressButton(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    CheckListState first{};
    first[0] = 1;
    EXPECT_EQ(ReadBytes(File("check.lst")), CheckListText(first));
}

TEST_F(DialogSave, TheCityFileAndCheckListWritersFailWhenTheFolderVanished) {
    const QString gone = m_dir.filePath("gone");
    QDir().mkpath(gone);
    QDir::setCurrent(gone);
    ASSERT_TRUE(QDir(gone).removeRecursively());
    EXPECT_EQ(WriteCityFile(), -1);
    EXPECT_EQ(SaveCheckList(CheckListState{}), -1);
    QDir::setCurrent(m_dir.path());
    EXPECT_FALSE(QFileInfo::exists(gone));
}

// Each model writer, killed in the middle of its write, and watched when it succeeds.
struct ModelWriter {
    const char* name;
    const char* file;
    std::function<int(const std::string&)> write;
};

class ModelWriters : public ::testing::TestWithParam<ModelWriter> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ResetCityTable();
        for (int i = 0; i < 20; ++i)
            g_cityLines[i] = FormatCityLine({"City " + std::to_string(10 + i), 80, 25, 1, 1});
        g_cityCount = 20;
    }
    void TearDown() override { ResetCityTable(); }
    QTemporaryDir m_dir;
};

TEST_P(ModelWriters, ACrashMidWriteLeavesTheOldFileAndSuccessOnlyRenames) {
    const std::string folder = Path(m_dir.path());
    const std::string path = folder + "/" + GetParam().file;
    WriteBytes(path, "the old file\n");
    EXPECT_EQ(CrashWhileWriting([&] { GetParam().write(path); }, 64), SIGXFSZ);
    EXPECT_EQ(ReadBytes(path), "the old file\n");
    int result = 0;
    {
        DiskFull full(64); // nothing may report from inside: the test's output could be a file
        result = GetParam().write(path);
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(ReadBytes(path), "the old file\n");
    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{GetParam().file})
        << "a killed write leaves nothing behind";

    FolderWatch watch(folder);
    EXPECT_EQ(GetParam().write(path), 0);
    const NameEvents events = watch.Collect(GetParam().file);
    EXPECT_FALSE(events.written);
    EXPECT_FALSE(events.created);
    EXPECT_TRUE(events.renamedInto);
    EXPECT_NE(ReadBytes(path), "the old file\n");
}

INSTANTIATE_TEST_SUITE_P(
    AllFiles, ModelWriters,
    ::testing::Values(
        ModelWriter{"StormFile", "storm.glw",
                    [](const std::string& p) {
                        CStormUtil util;
                        CoordInfo* last = nullptr;
                        for (int i = 0; i < 10; ++i)
                            last = util.AppendRecord(&last);
                        const int result = WriteStormFile(p, last);
                        util.FreeList(&last);
                        return result;
                    }},
        ModelWriter{"CityFile", "citys.cty", [](const std::string& p) { return WriteCityFile(p); }},
        ModelWriter{"CheckList", "check.lst",
                    [](const std::string& p) { return SaveCheckList(p, CheckListState{}); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Every command of galeplot-tool that writes a file, on a full disk and killed mid-write.
struct ToolWriter {
    const char* name;
    const char* output;
    std::vector<std::string> args; // the output follows "-o"
};

class ToolWriters : public ::testing::TestWithParam<ToolWriter> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = Path(m_dir.path());
        WriteBytes(m_folder + "/storm.glw", StormBytes(12, 60));
        WriteBytes(m_folder + "/import.glw", "08/24/92 14:30 25.5 80.3 140 27.25\n");
    }
    std::vector<std::string> Args() const {
        std::vector<std::string> args = GetParam().args;
        args.push_back("-o");
        args.push_back(GetParam().output);
        return args;
    }
    QTemporaryDir m_dir;
    std::string m_folder;
};

TEST_P(ToolWriters, AFullDiskFailsWithAMessageAndKeepsTheOldFile) {
    const std::string out = m_folder + "/" + GetParam().output;
    WriteBytes(out, "the old file\n");
    const LimitedRun run = RunToolLimited(Args(), m_folder, 64);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(GetParam().output), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(out), "the old file\n");
    EXPECT_EQ(FolderNames(m_folder).size(), 3u) << "no temporary file is left behind";
    // Without the limit the same command replaces the file.
    const LimitedRun ok = RunToolLimited(Args(), m_folder, 0);
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_NE(ReadBytes(out), "the old file\n");
}

TEST_P(ToolWriters, ACrashMidWriteLeavesTheOldFile) {
    const std::string out = m_folder + "/" + GetParam().output;
    WriteBytes(out, "the old file\n");
    const LimitedRun run = RunToolLimited(Args(), m_folder, 64, true);
    EXPECT_EQ(run.signal, SIGXFSZ) << run.err;
    EXPECT_EQ(ReadBytes(out), "the old file\n");
}

INSTANTIATE_TEST_SUITE_P(
    AllCommands, ToolWriters,
    ::testing::Values(ToolWriter{"Convert", "out.glw", {"convert", "storm.glw"}},
                      ToolWriter{"ImportAdvisory", "out.glw", {"import-advisory", "import.glw"}},
                      ToolWriter{
                          "ExportCsv", "out.csv", {"export", "storm.glw", "--format", "csv"}},
                      ToolWriter{"RenderPng", "out.png", {"render", "storm.glw"}},
                      ToolWriter{"RenderPdf", "out.pdf", {"render", "storm.glw"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

TEST(ProfileSave, ADiskFullSaveKeepsTheOldProfile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("galeplot.ini");
    WriteBytes(path.toStdString(), "[Recent File List]\nFile1=/storms/andrew.glw\n");
    CProfile profile(path);
    ASSERT_TRUE(profile.Load());
    profile.WriteString("Recent File List", "File2", "/storms/" + QString(200, 'x') + ".glw");
    bool saved = true;
    {
        DiskFull full(16);
        saved = profile.Save();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(path.toStdString()), "[Recent File List]\nFile1=/storms/andrew.glw\n");
    EXPECT_EQ(FolderNames(dir.path().toStdString()), std::vector<std::string>{"galeplot.ini"});
    EXPECT_TRUE(profile.Save());
    EXPECT_EQ(ReadBytes(path.toStdString()), profile.ToText().toStdString());
}

} // namespace
