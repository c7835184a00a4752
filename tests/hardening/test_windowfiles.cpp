// The window and what stands where it reads and writes: no FIFO or device is
// waited on, read or replaced; a file that is not a storm file is never saved
// over; and what another copy of the program wrote meanwhile is not lost
// without a question.
#include "dialogs/checklistdlg.h"
#include "dialogs/cityinfodlg.h"
#include "model/checklist.h"
#include "model/citytable.h"
#include "model/coordinfo.h"
#include "model/stormfile.h"
#include "platform/document.h"
#include "res/controlids.h"
#include "res/resource.h"
#include "specialfiles.h"
#include "tests/support/appfixture.h"
#include "tests/support/dialogdriver.h"
#include "workingfolder.h"
#include "writefault.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Std(const QString& path) {
    return path.toStdString();
}

int TrackLength() {
    int n = 0;
    for (const CoordInfo* r = g_currentRecord ? g_currentRecord->head : nullptr; r; r = r->next)
        ++n;
    return n;
}

// What stands at a path the window is pointed at.
struct Special {
    const char* name;
    std::function<bool(const std::string& path)> make;
    const char* reason; // the second line of the message, after the path
};

const Special kSpecials[] = {
    {"Fifo", MakeFifo, "not a regular file"},
    {"ZeroDevice", [](const std::string& p) { return MakeDevice(p, 5); }, "not a regular file"},
    {"FullDevice", [](const std::string& p) { return MakeDevice(p, 7); }, "not a regular file"},
    {"LinkToAFifo",
     [](const std::string& p) {
         return MakeFifo(p + ".fifo") && ::symlink((p + ".fifo").c_str(), p.c_str()) == 0;
     },
     "not a regular file"},
};

class WindowOpens : public AppTest, public ::testing::WithParamInterface<Special> {};

TEST_P(WindowOpens, RefusesWhatIsNotARegularFileNamingItAndKeepsTheOpenStorm) {
    WriteStorm(TempPath("good.glw"), 2);
    m_paths = {TempPath("good.glw")};
    Command(ID_FILE_OPEN);
    ASSERT_EQ(TrackLength(), 2);
    const QString path = TempPath("odd.glw");
    if (!GetParam().make(Std(path)))
        GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
    const std::string kindBefore = KindAt(Std(path));
    {
        MustNotWait guard;
        m_paths = {path};
        Command(ID_FILE_OPEN);
    }
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Failed to open document.\n" + path + ": " + GetParam().reason);
    EXPECT_EQ(TrackLength(), 2) << "the open storm stays";
    EXPECT_EQ(Frame()->windowTitle(), "Galeplot - good.glw");
    // The same from the recent-file list, where it stays (it is there).
    {
        MustNotWait guard;
        EXPECT_TRUE(Command(ID_FILE_MRU_FILE1)); // good.glw, then the odd one second
        EXPECT_TRUE(Command(ID_FILE_NEW));
    }
    EXPECT_EQ(KindAt(Std(path)), kindBefore);
}

class WindowSaves : public AppTest, public ::testing::WithParamInterface<Special> {};

TEST_P(WindowSaves, SaveAsOntoWhatIsNotARegularFileIsRefusedAndKeepsTheChanges) {
    WriteStorm(TempPath("good.glw"), 2);
    m_paths = {TempPath("good.glw")};
    Command(ID_FILE_OPEN);
    Doc()->SetModifiedFlag(true);
    const QString path = TempPath("odd.glw");
    if (!GetParam().make(Std(path)))
        GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
    const std::string kindBefore = KindAt(Std(path));
    {
        MustNotWait guard; // a FIFO with no reader must not hold the window
        m_paths = {path};
        Command(ID_FILE_SAVE_AS);
    }
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Failed to save document.\n" + path + ": " + GetParam().reason);
    EXPECT_EQ(KindAt(Std(path)), kindBefore);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Frame()->windowTitle(), "Galeplot - good.glw");
}

INSTANTIATE_TEST_SUITE_P(Specials, WindowOpens, ::testing::ValuesIn(kSpecials),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Specials, WindowSaves, ::testing::ValuesIn(kSpecials),
                         [](const auto& info) { return std::string(info.param.name); });

class WindowFiles : public AppTest {};

TEST_F(WindowFiles, SaveAsThroughALinkReplacesItsTargetAndKeepsTheLink) {
    WriteStorm(TempPath("real.glw"), 1);
    ASSERT_EQ(::symlink("real.glw", Std(TempPath("link.glw")).c_str()), 0);
    m_paths = {TempPath("link.glw")};
    Command(ID_FILE_OPEN);
    g_currentRecord->windSpeed = 150;
    Doc()->SetModifiedFlag(true);
    Command(ID_FILE_SAVE);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(KindAt(Std(TempPath("link.glw"))), "link");
    EXPECT_EQ(ReadBytes(Std(TempPath("real.glw"))), WriteStormBytes(g_currentRecord));
}

TEST_F(WindowFiles, ADocumentOpenedFromAFileThatIsNoStormFileSavesThroughSaveAs) {
    WriteBytes(Std(TempPath("notes.txt")), "my notes\n");
    m_paths = {TempPath("notes.txt")};
    Command(ID_FILE_OPEN);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].caption, "Can NOT Open File");
    EXPECT_EQ(Frame()->windowTitle(), "Galeplot - notes.txt") << "the caption keeps the name";
    Doc()->SetModifiedFlag(true);
    // Save asks for a name, beside the file and in the storm format; cancelled, nothing is written.
    Command(ID_FILE_SAVE);
    ASSERT_EQ(m_fileDialogs.size(), 2u);
    EXPECT_EQ(m_fileDialogs[1].caption, "Save As");
    EXPECT_EQ(QFileInfo(m_fileDialogs[1].initialPath).fileName(), "notes.glw");
    EXPECT_EQ(ReadBytes(Std(TempPath("notes.txt"))), "my notes\n");
    EXPECT_TRUE(Doc()->IsModified());
    // Given a name, it saves there and from then on Save writes that file.
    m_paths = {TempPath("notes.glw")};
    Command(ID_FILE_SAVE);
    EXPECT_EQ(ReadBytes(Std(TempPath("notes.txt"))), "my notes\n");
    EXPECT_EQ(ReadBytes(Std(TempPath("notes.glw"))), WriteStormBytes(g_currentRecord));
    Doc()->SetModifiedFlag(true);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(m_fileDialogs.size(), 3u);
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(WindowFiles, AStormFileChangedByAnotherCopyIsOverwrittenOnlyWhenTheUserSaysYes) {
    WriteStorm(TempPath("andrew.glw"), 2);
    m_paths = {TempPath("andrew.glw")};
    Command(ID_FILE_OPEN);
    g_currentRecord->windSpeed = 150;
    Doc()->SetModifiedFlag(true);
    WriteStorm(TempPath("andrew.glw"), 3); // the other window's save
    const std::string theirs = ReadBytes(Std(TempPath("andrew.glw")));
    m_answers = {IDNO};
    Command(ID_FILE_SAVE);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text,
              "andrew.glw was changed by another program since it was read. Overwrite it?");
    EXPECT_EQ(m_boxes[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(ReadBytes(Std(TempPath("andrew.glw"))), theirs);
    EXPECT_TRUE(Doc()->IsModified());
    m_answers = {IDYES};
    Command(ID_FILE_SAVE);
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(ReadBytes(Std(TempPath("andrew.glw"))), WriteStormBytes(g_currentRecord));
    EXPECT_FALSE(Doc()->IsModified());
    // Its own save is no change by another program.
    Doc()->SetModifiedFlag(true);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(m_boxes.size(), 2u);
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(WindowFiles, AProfileThatIsAFifoIsNeitherWaitedOnNorReplaced) {
    Stop();
    const std::string profile = Std(m_dir.filePath("config/galeplot.ini"));
    ::unlink(profile.c_str());
    ASSERT_TRUE(MakeFifo(profile));
    testing::internal::CaptureStderr();
    {
        MustNotWait guard;
        Start();
        WriteStorm(TempPath("a.glw"), 1);
        m_paths = {TempPath("a.glw")};
        Command(ID_FILE_OPEN);
        Stop();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(profile + ": not a regular file"), std::string::npos) << err;
    EXPECT_EQ(KindAt(profile), "fifo");
}

TEST_F(WindowFiles, AProfileThatCannotBeWrittenIsToldOnceOnStandardError) {
    Stop();
    // A configuration folder under a plain file: nothing can be made in it, even by root.
    WriteBytes(Std(m_dir.filePath("blocker")), "");
    qputenv("XDG_CONFIG_HOME", m_dir.filePath("blocker/config").toUtf8());
    testing::internal::CaptureStderr();
    Start();
    WriteStorm(TempPath("a.glw"), 1);
    m_paths = {TempPath("a.glw")};
    Command(ID_FILE_OPEN);
    m_app->WriteProfileString("Settings", "Other", "1");
    Stop();
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string what = "the recent-file list is not saved";
    const auto first = err.find(what);
    EXPECT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find(what, first + 1), std::string::npos) << "once: " << err;
}

// The window's own files in the working folder, when something else stands there.
class OwnFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    std::string File(const char* name) const { return Std(m_dir.filePath(name)); }
    CWorkingFolder m_dir;
    DialogDriver m_driver;
};

TEST_F(OwnFiles, ACheckListThatIsAFifoIsToldAndNeverWaitedOn) {
    ASSERT_TRUE(MakeFifo(File("check.lst")));
    MustNotWait guard;
    CCheckListDlg dlg;
    ASSERT_EQ(m_driver.boxes.size(), 1u);
    EXPECT_EQ(m_driver.LastBoxCaption(), "CHK ERROR");
    EXPECT_EQ(m_driver.LastBoxText(), "ERROR: Could Not Save Check List Information");
    m_driver.Then([&](CDialog& d) {
        d.PressButton(IDOK); // the FIFO has no reader: refused, not waited on
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(m_driver.boxes.size(), 2u);
        d.PressButton(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(KindAt(File("check.lst")), "fifo");
}

TEST_F(OwnFiles, ACheckListThatCannotBeReadIsReplacedOnlyWhenTheUserSaysYes) {
    // Bigger than any check list: refused unread.
    const std::string old(kMaxCheckListBytes + 1, '1');
    WriteBytes(File("check.lst"), old);
    CCheckListDlg dlg;
    ASSERT_EQ(m_driver.boxes.size(), 1u);
    EXPECT_EQ(m_driver.LastBoxCaption(), "CHK ERROR");
    m_driver.AnswerBoxesWith(IDNO);
    m_driver.Then([&](CDialog& d) {
        d.PressButton(IDC_CHECK_BABY_FOOD);
        d.PressButton(IDOK);
        EXPECT_FALSE(d.IsEnded());
        ASSERT_EQ(m_driver.boxes.size(), 2u);
        EXPECT_EQ(m_driver.LastBoxText(),
                  "check.lst could not be read; replace it with this list?");
        EXPECT_EQ(m_driver.boxes.back().style, MB_YESNO | MB_ICONQUESTION);
        EXPECT_EQ(ReadBytes(File("check.lst")), old);
        m_driver.AnswerBoxesWith(IDYES);
        d.PressButton(IDOK);
        EXPECT_TRUE(d.IsEnded());
        EXPECT_EQ(m_driver.boxes.size(), 3u) << "one question, nothing more";
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    CheckListState first{};
    first[0] = 1;
    EXPECT_EQ(ReadBytes(File("check.lst")), CheckListText(first));
}

TEST_F(OwnFiles, ACityFileThatIsAFifoGivesNoCitiesAndIsNotReplaced) {
    ASSERT_TRUE(MakeFifo(File("citys.cty")));
    MustNotWait guard;
    CCityInfoDlg dlg;
    EXPECT_EQ(g_cityCount, 0);
    m_driver.Then([&](CDialog& d) {
        testing::internal::CaptureStderr();
        d.PressButton(IDOK);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(m_driver.LastBoxCaption(), "CITY ERROR");
        EXPECT_EQ(m_driver.LastBoxText(), "ERROR: Could Not Save City Information");
        // The box keeps its words; the file and the reason go to standard error, one line.
        EXPECT_NE(told.find(File("citys.cty") + ": not a regular file"), std::string::npos) << told;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
        EXPECT_TRUE(told.ends_with('\n')) << told;
        d.PressButton(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(KindAt(File("citys.cty")), "fifo");
}

const char* const kMiami = "Miami                    80.20     25.80     1         1         \n";

std::string CityFile(int cities) {
    std::string text = "[citys]\r\n";
    for (int i = 0; i < cities; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "City %03d", i);
        text += FormatCityLine({name, 80, 25, 1, 1});
    }
    return text + "[end citys]\r\n";
}

TEST_F(OwnFiles, ACityFileOfMoreCitiesThanTheTableHoldsIsShortenedOnlyWhenTheUserSaysYes) {
    const std::string old = CityFile(150);
    WriteBytes(File("citys.cty"), old);
    CCityInfoDlg dlg;
    m_driver.AnswerBoxesWith(IDNO);
    m_driver.Then([&](CDialog& d) {
        d.PressButton(IDOK);
        EXPECT_FALSE(d.IsEnded());
        ASSERT_EQ(m_driver.boxes.size(), 1u);
        EXPECT_EQ(m_driver.LastBoxText(),
                  "citys.cty holds 150 cities; only the first 100 can be kept. Write it anyway?");
        EXPECT_EQ(m_driver.boxes.back().style, MB_YESNO | MB_ICONQUESTION);
        EXPECT_EQ(ReadBytes(File("citys.cty")), old);
        m_driver.AnswerBoxesWith(IDYES);
        d.PressButton(IDOK);
        EXPECT_TRUE(d.IsEnded());
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(ReadBytes(File("citys.cty")), CityFileText());
    EXPECT_EQ(g_cityCount, 100);
}

// Two windows on one folder: each dialog checks the file before it writes.
struct SecondCopy {
    const char* name;
    const char* file;
    std::function<void(CDialog& d)> change; // what this window does before OK
    std::function<int(DialogDriver& driver)> run;
};

class TwoWindows : public OwnFiles, public ::testing::WithParamInterface<SecondCopy> {};

TEST_P(TwoWindows, AFileChangedSinceTheDialogReadItIsOverwrittenOnlyWhenTheUserSaysYes) {
    const SecondCopy& c = GetParam();
    WriteBytes(File("citys.cty"), std::string("[citys]\r\n") + kMiami + "[end citys]\r\n");
    WriteBytes(File("check.lst"), CheckListText(CheckListState{}));
    const std::string theirs = "written by the other window\r\n";
    m_driver.AnswerBoxesWith(IDNO);
    m_driver.Then([&](CDialog& d) {
        WriteBytes(File(c.file), theirs);
        d.PressButton(IDOK);
        EXPECT_FALSE(d.IsEnded()) << "No keeps the dialog open";
        ASSERT_EQ(m_driver.boxes.size(), 1u);
        EXPECT_EQ(m_driver.LastBoxText(),
                  QString(c.file) +
                      " was changed by another program since it was read. Overwrite it?");
        EXPECT_EQ(ReadBytes(File(c.file)), theirs);
        m_driver.AnswerBoxesWith(IDYES);
        d.PressButton(IDOK);
        EXPECT_TRUE(d.IsEnded());
    });
    EXPECT_EQ(c.run(m_driver), IDOK);
    EXPECT_NE(ReadBytes(File(c.file)), theirs);
}

TEST_P(TwoWindows, AFileNobodyElseTouchedIsWrittenWithoutAQuestion) {
    const SecondCopy& c = GetParam();
    WriteBytes(File("citys.cty"), std::string("[citys]\r\n") + kMiami + "[end citys]\r\n");
    WriteBytes(File("check.lst"), CheckListText(CheckListState{}));
    m_driver.Then([&](CDialog& d) { d.PressButton(IDOK); });
    EXPECT_EQ(c.run(m_driver), IDOK);
    EXPECT_TRUE(m_driver.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(OwnFiles, TwoWindows,
                         ::testing::Values(SecondCopy{"CityFile",
                                                      "citys.cty",
                                                      {},
                                                      [](DialogDriver&) {
                                                          CCityInfoDlg dlg;
                                                          return dlg.DoModal();
                                                      }},
                                           SecondCopy{"CheckList",
                                                      "check.lst",
                                                      {},
                                                      [](DialogDriver&) {
                                                          CCheckListDlg dlg;
                                                          return dlg.DoModal();
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OwnFiles, TheCityDialogShowsADistanceThatCannotBeComputedAsUnknown) {
    WriteBytes(File("citys.cty"), std::string("[citys]\r\n") + kMiami + "[end citys]\r\n");
    for (const double latitude : {std::numeric_limits<double>::quiet_NaN(), 1e300}) {
        CStormUtil util;
        CoordInfo* last = nullptr;
        CoordInfo* r = util.AppendRecord(&last);
        r->latitude = latitude;
        r->longitude = 80.0;
        AdoptTrack(TrackPtr(r));
        CCityInfoDlg dlg;
        m_driver.Then([&](CDialog& d) {
            EXPECT_EQ(d.GetDlgItem(1065)->property("text").toString(),
                      "The distance from Miami to the current storm location is unknown.")
                << latitude;
            d.PressButton(IDCANCEL);
        });
        dlg.DoModal();
    }
}

} // namespace
