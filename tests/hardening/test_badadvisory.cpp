// The advisory file "import.glw", read when an opened file is not a storm file.
#include "badinput.h"
#include "model/coordinfo.h"
#include "res/resource.h"
#include "tests/support/appfixture.h"
#include "writefault.h"

#include <QDialog>
#include <functional>
#include <optional>

namespace {

struct AdvisoryRow {
    const char* name;
    std::optional<std::string> bytes; // none: there is no "import.glw"
    bool refused;                     // "Can NOT Open File"
    int records;
    std::function<void(const CoordInfo* first)> check; // may be empty
};

class BadAdvisoryFile : public AppTest, public ::testing::WithParamInterface<AdvisoryRow> {};

TEST_P(BadAdvisoryFile, IsImportedSafely) {
    const AdvisoryRow& row = GetParam();
    if (row.bytes)
        WriteBytes(TempPath("import.glw").toStdString(), *row.bytes);
    WriteBytes(TempPath("andrew.txt").toStdString(), "Hurricane Andrew advisories\n");
    m_paths = {TempPath("andrew.txt")};
    Command(ID_FILE_OPEN);
    if (row.refused) {
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].caption, "Can NOT Open File");
    } else {
        EXPECT_TRUE(m_boxes.empty());
    }
    int n = 0;
    const CoordInfo* first = g_currentRecord ? g_currentRecord->head : nullptr;
    for (const CoordInfo* r = first; r; r = r->next) {
        ++n;
        EXPECT_LE(GetText(r->dateText).size(), 79u);
        EXPECT_LE(GetText(r->timeText).size(), 79u);
        EXPECT_TRUE(r->stormType >= 0 && r->stormType <= 2);
    }
    EXPECT_EQ(n, row.records);
    if (row.check && first)
        row.check(first);
    EXPECT_EQ(Frame()->windowTitle(), "Galeplot - andrew.txt");
    Command(ID_MOTION_FIRST);
    Command(ID_MOTION_NEXT);
    m_modal = [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
    Command(ID_INFO_STORM);
}

std::string LongLine() {
    return "08/24/92 14:30 25.5 80.3 140 27.25 " + std::string(5000, 'x') + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadAdvisoryFile,
    ::testing::Values(
        AdvisoryRow{"Missing", std::nullopt, true, 0, {}}, AdvisoryRow{"Empty", "", false, 0, {}},
        AdvisoryRow{"TruncatedLastLine", "08/24/92 14:30 25.5 80.3 140 27.25\n08/24/92 15:3", false,
                    2,
                    [](const CoordInfo* r) {
                        EXPECT_EQ(GetText(r->next->timeText), "3:3"); // 15 is 3 P.M.
                        EXPECT_EQ(r->next->latitude, 0.0);
                    }},
        AdvisoryRow{"BinaryGarbage", Garbage(3000, 3), false, 10, {}},
        AdvisoryRow{"LongLine", LongLine(), false, 1,
                    [](const CoordInfo* r) {
                        EXPECT_EQ(GetText(r->timeText), "2:30");
                        EXPECT_EQ(r->pressure, 27.25);
                    }},
        // A line no advisory holds: the file is no advisory file.
        AdvisoryRow{"LineOverTheLimit", LongLine() + std::string(70000, 'x') + "\n", true, 0, {}},
        AdvisoryRow{
            "LongField", std::string(500, '9') + " " + std::string(500, '1') + "\n", false, 1,
            [](const CoordInfo* r) { EXPECT_EQ(GetText(r->dateText), std::string(79, '9')); }},
        AdvisoryRow{"MoreFieldsThanSix", "08/24/92 14:30 25.5 80.3 140 27.25 1 2 3\n", false, 1,
                    [](const CoordInfo* r) { EXPECT_EQ(r->windSpeed, 140); }},
        AdvisoryRow{"NumbersThatAreNotNumbers",
                    "08/24/92 14:30 north west fast low\n"
                    "99/99/99 99:99 1e999 -1e999 99999999999 nan\n",
                    false, 2,
                    [](const CoordInfo* r) {
                        EXPECT_EQ(r->latitude, 0.0);
                        EXPECT_EQ(r->longitude, 0.0);
                        EXPECT_EQ(r->windSpeed, 0);
                        EXPECT_EQ(r->stormType, 0);
                        EXPECT_EQ(r->next->stormType, 2);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
