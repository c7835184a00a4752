// The storm file, opened through File Open: every bad file is refused with a
// message and leaves the open storm as it was, or opens safely.
#include "badinput.h"
#include "model/coordinfo.h"
#include "model/stormfile.h"
#include "model/stormutil.h"
#include "platform/document.h"
#include "res/resource.h"
#include "tests/support/appfixture.h"
#include "writefault.h"

#include <QDialog>
#include <cmath>
#include <limits>
#include <optional>

namespace {

const std::string kHeader3 = Int32Bytes(3);
const std::string kGoodRecord =
    StormRecordBytes(80.3, 25.5, 2, 1, 140, 27.25, "08/24/92", "11:30", 9208242330.0);

struct StormRow {
    const char* name;
    std::optional<std::string> bytes; // none: the file does not exist
    const char* box;                  // the message shown, "" for none
    int records;                      // the track after the open; -1: the old storm stays
};

class BadStormFile : public AppTest, public ::testing::WithParamInterface<StormRow> {};

int TrackLength() {
    int n = 0;
    for (const CoordInfo* r = g_currentRecord ? g_currentRecord->head : nullptr; r; r = r->next)
        ++n;
    return n;
}

TEST_P(BadStormFile, IsRefusedOrOpenedSafely) {
    const StormRow& row = GetParam();
    WriteStorm(TempPath("good.glw"), 2);
    m_paths = {TempPath("good.glw")};
    Command(ID_FILE_OPEN);
    ASSERT_EQ(TrackLength(), 2);
    ASSERT_TRUE(m_boxes.empty());

    if (row.bytes)
        WriteBytes(TempPath("bad.glw").toStdString(), *row.bytes);
    m_paths = {TempPath("bad.glw")};
    Command(ID_FILE_OPEN);
    if (*row.box) {
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].text.section('\n', 0, 0), row.box);
    } else {
        EXPECT_TRUE(m_boxes.empty());
    }
    if (row.records < 0) {
        EXPECT_EQ(TrackLength(), 2) << "the open storm stays";
        EXPECT_EQ(Frame()->windowTitle(), "Galeplot - good.glw");
    } else {
        EXPECT_EQ(TrackLength(), row.records);
        EXPECT_EQ(Frame()->windowTitle(), "Galeplot - bad.glw");
    }
    EXPECT_FALSE(Doc()->IsModified());
    // Whatever was read is shown, stepped through and put in the dialog without harm.
    for (const CoordInfo* r = g_currentRecord ? g_currentRecord->head : nullptr; r; r = r->next) {
        EXPECT_LE(GetText(r->dateText).size(), 79u);
        EXPECT_LE(GetText(r->timeText).size(), 79u);
    }
    Command(ID_MOTION_FIRST);
    Command(ID_MOTION_NEXT);
    Command(ID_MOTION_LAST);
    m_modal = [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
    Command(ID_INFO_STORM);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Rows, BadStormFile,
    ::testing::Values(
        StormRow{"Missing", std::nullopt, "Failed to open document.", -1},
        StormRow{"Empty", "", "Unexpected file format.", -1},
        StormRow{"TruncatedHeader", kHeader3 + "\x01", "Unexpected file format.", -1},
        StormRow{"TruncatedRecord",
                 kHeader3 + Int32Bytes(2) + kGoodRecord + kGoodRecord.substr(0, 60),
                 "Unexpected file format.", -1},
        // Not a storm file: the advisory import is tried, and there is no "import.glw".
        StormRow{"BinaryGarbage", "\x7f" + Garbage(4095, 1),
                 "The File Is Not A Valid Galeplot File.", 0},
        StormRow{"GarbageAfterTheSignature", kHeader3 + Garbage(4096, 2), "Unexpected file format.",
                 -1},
        StormRow{"LongStrings",
                 kHeader3 + Int32Bytes(1) + kGoodRecord.substr(0, 44) + "\xff" +
                     std::string("\x2c\x01", 2) + std::string(300, '8') + "\x05" + "11:30" +
                     Int32Bytes(0) + DoubleBytes(0),
                 "", 1},
        StormRow{"CountTooHigh", kHeader3 + Int32Bytes(1000000000) + kGoodRecord,
                 "Unexpected file format.", -1},
        StormRow{"CountNegative", kHeader3 + Int32Bytes(-1) + kGoodRecord,
                 "Unexpected file format.", -1},
        StormRow{"CountTooLow", kHeader3 + Int32Bytes(1) + kGoodRecord + kGoodRecord, "", 1},
        StormRow{"NumbersThatAreNotNumbers",
                 kHeader3 + Int32Bytes(3) +
                     StormRecordBytes(kNaN, kInf, 7, 99, -5, kNaN, "ab/cd/ef", "xx:yy", kNaN) +
                     StormRecordBytes(-kInf, 1e308, -3, -1, 70000, -kInf, "", "", kInf) +
                     StormRecordBytes(1e300, -1e300, 32767, 17, -32768, 1e300, "13/45/99", "99:99",
                                      -1e300),
                 "", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Random bytes behind a valid signature never crash the reader, and whatever
// it accepts fits the record's fields.
TEST(BadStormBytes, RandomDataBehindTheSignatureIsReadOrRefused) {
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        const std::string bytes =
            kHeader3 + Int32Bytes(static_cast<std::int32_t>(seed % 7)) + Garbage(seed * 3, seed);
        StormReadResult result = ReadStormBytes(bytes);
        ASSERT_TRUE(result.status == StormReadStatus::ok ||
                    result.status == StormReadStatus::unexpectedEnd)
            << seed;
        for (const CoordInfo* r = result.track ? result.track->head : nullptr; r; r = r->next)
            EXPECT_LE(GetText(r->dateText).size(), 79u);
    }
}

} // namespace
