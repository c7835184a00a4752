// The profile (galeplot.ini): the recent-file list and the preview page count.
#include "badinput.h"
#include "platform/frameworkids.h"
#include "platform/recentfilelist.h"
#include "tests/support/appfixture.h"
#include "writefault.h"

#include <QDir>
#include <optional>

namespace {

struct ProfileRow {
    const char* name;
    std::optional<std::string> bytes; // none: there is no profile
    int recentFiles;
    int previewPages;
};

class BadProfile : public AppTest, public ::testing::WithParamInterface<ProfileRow> {};

TEST_P(BadProfile, StartsWithWhatItCanReadAndWritesAGoodProfile) {
    const ProfileRow& row = GetParam();
    Stop();
    const std::string path = m_dir.filePath("config/galeplot.ini").toStdString();
    QFile::remove(QString::fromStdString(path));
    if (row.bytes)
        WriteBytes(path, *row.bytes);
    Start();
    ASSERT_NE(m_app->GetRecentFileList(), nullptr);
    EXPECT_EQ(m_app->GetRecentFileList()->GetCount(), row.recentFiles);
    EXPECT_EQ(m_app->m_nNumPreviewPages, row.previewPages);
    // A recent file that is not there is reported and leaves the list.
    if (row.recentFiles > 0) {
        Command(ID_FILE_MRU_FILE1);
        EXPECT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_app->GetRecentFileList()->GetCount(), row.recentFiles - 1);
    }
    EXPECT_EQ(Frame()->windowTitle(), "Galeplot - UNTITLED");
    Stop();
    // What the program wrote back gives the same list, less the file that was gone.
    Start();
    EXPECT_EQ(m_app->GetRecentFileList()->GetCount(), std::max(0, row.recentFiles - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadProfile,
    ::testing::Values(
        ProfileRow{"Missing", std::nullopt, 0, 0}, ProfileRow{"Empty", "", 0, 0},
        ProfileRow{"Truncated", "[Recent File List]\nFile1=/gone/a.glw\nFile2=/gone/b.gl", 2, 0},
        ProfileRow{"TruncatedSectionName", "[Recent File Li", 0, 0},
        ProfileRow{"BinaryGarbage", Garbage(3000, 7), 0, 0},
        ProfileRow{"LongLine", "[Recent File List]\nFile1=/" + std::string(100000, 'a') + "\n", 1,
                   0},
        ProfileRow{"MoreEntriesThanTheListHolds",
                   "[Recent File List]\nFile1=/gone/1\nFile2=/gone/2\nFile3=/gone/3\n"
                   "File4=/gone/4\nFile5=/gone/5\nFile9=/gone/9\n",
                   4, 0},
        ProfileRow{"NumbersThatAreNotNumbers",
                   "[Settings]\nPreviewPages=two\n[Recent File List]\nFile1=\n", 0, 0},
        ProfileRow{"NumberTooBig", "[Settings]\nPreviewPages=99999999999999\n", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
