#include "model/stormfile.h"
#include "model/stormutil.h"
#include "platform/archive.h"
#include "tests/model/testsupport.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

std::string FromHex(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// A storm file of one record, laid out by hand.
const std::string kOneRecordFile = FromHex("03000000"           // signature 3
                                           "01000000"           // one record
                                           "0000000000105440"   // longitude 80.25
                                           "0000000000803940"   // latitude 25.5
                                           "02000000"           // hurricane
                                           "01000000"           // direction N
                                           "0c000000"           // travel speed 12
                                           "8c000000"           // wind 140
                                           "0000000000403b40"   // pressure 27.25
                                           "0830382f32342f3932" // "08/24/92"
                                           "0531313a3330"       // "11:30"
                                           "01000000"           // P.M.
                                           "0000d004d5260142"); // key 9208242330

std::string Int32(std::int32_t v) {
    CArchive ar;
    ar << v;
    return ar.Buffer();
}

std::string Double(double v) {
    CArchive ar;
    ar << v;
    return ar.Buffer();
}

class StormFile : public ::testing::Test {
protected:
    void SetUp() override { ResetTrack(); }
    void TearDown() override {
        ResetTrack();
        m_read = StormReadResult{};
    }
    const StormReadResult& Read(const std::string& bytes) {
        m_read = ReadStormBytes(bytes);
        return m_read;
    }
    StormReadResult m_read;
};

TEST_F(StormFile, EmptyTrackIsEightBytes) {
    EXPECT_EQ(WriteStormBytes(nullptr), FromHex("0300000000000000"));
    const StormReadResult& r = Read(FromHex("0300000000000000"));
    EXPECT_EQ(r.status, StormReadStatus::ok);
    EXPECT_EQ(r.track, nullptr);
}

TEST_F(StormFile, OneRecordIsSixtySevenBytesAfterTheHeader) {
    CStormUtil util;
    CoordInfo* last = nullptr;
    CoordInfo* r = util.AppendRecord(&last);
    r->longitude = 80.25;
    r->latitude = 25.5;
    r->stormType = 2;
    r->direction = 1;
    r->travelSpeed = 12;
    r->windSpeed = 140;
    r->pressure = 27.25;
    SetText(r->dateText, "08/24/92");
    SetText(r->timeText, "11:30");
    r->isPM = 1;
    r->timeKey = 9208242330.0;
    const std::string bytes = WriteStormBytes(r);
    util.FreeList(&last);
    EXPECT_EQ(bytes.size(), 8u + 67u);
    EXPECT_EQ(bytes, kOneRecordFile);
}

TEST_F(StormFile, ReadsEveryFieldOfTheFixture) {
    const StormReadResult& result = Read(kOneRecordFile);
    ASSERT_EQ(result.status, StormReadStatus::ok);
    const CoordInfo* r = result.track.get();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->head, r);
    EXPECT_EQ(r->longitude, 80.25);
    EXPECT_EQ(r->latitude, 25.5);
    EXPECT_EQ(r->stormType, 2);
    EXPECT_EQ(r->direction, 1);
    EXPECT_EQ(r->travelSpeed, 12);
    EXPECT_EQ(r->windSpeed, 140);
    EXPECT_EQ(r->pressure, 27.25);
    EXPECT_EQ(GetText(r->dateText), "08/24/92");
    EXPECT_EQ(GetText(r->timeText), "11:30");
    EXPECT_EQ(r->isPM, 1);
    EXPECT_EQ(r->timeKey, 9208242330.0);
}

TEST_F(StormFile, WriteReadWriteGivesTheSameBytes) {
    CoordInfo* track = MakeTrack({5, 3, 9, 3, 1, 7});
    track->pressure = std::nan("");
    track->latitude = -0.0;
    const std::string first = WriteStormBytes(track);
    CStormUtil().FreeList(&track);
    const StormReadResult& r = Read(first);
    ASSERT_EQ(r.status, StormReadStatus::ok);
    EXPECT_EQ(WriteStormBytes(r.track.get()), first);
}

TEST_F(StormFile, KeepsFileOrderAndTheLastRecordIsCurrent) {
    CoordInfo* track = MakeTrack({30, 10, 20});
    const std::string bytes = WriteStormBytes(track);
    CStormUtil().FreeList(&track);
    const StormReadResult& r = Read(bytes);
    ASSERT_EQ(r.status, StormReadStatus::ok);
    EXPECT_EQ(Keys(r.track.get()), (std::vector<double>{30, 10, 20}));
    EXPECT_EQ(r.track->timeKey, 20);
    EXPECT_EQ(r.track->next, nullptr);
    EXPECT_EQ(ListProblem(r.track.get()), "");
}

TEST_F(StormFile, EveryCutOfAValidFileIsUnexpectedEnd) {
    CoordInfo* track = MakeTrack({1, 2, 3});
    const std::string bytes = WriteStormBytes(track);
    CStormUtil().FreeList(&track);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const StormReadResult& r = Read(bytes.substr(0, length));
        EXPECT_EQ(r.status, StormReadStatus::unexpectedEnd) << length;
        EXPECT_EQ(r.track, nullptr) << length;
    }
    EXPECT_EQ(Read(bytes).status, StormReadStatus::ok);
}

TEST_F(StormFile, BadHeadersAndCounts) {
    struct Case {
        const char* what;
        std::string bytes;
        StormReadStatus status;
    };
    const Case cases[] = {
        {"seven bytes, wrong signature", FromHex("02000000000000"), StormReadStatus::unexpectedEnd},
        {"older signature", Int32(2) + Int32(0), StormReadStatus::notStormFile},
        {"text file", "08/24/92 14:30 25.5 80.3 140 27.25\n", StormReadStatus::notStormFile},
        {"negative count", Int32(3) + Int32(-1), StormReadStatus::unexpectedEnd},
        {"huge count, no records", Int32(3) + Int32(INT32_MAX), StormReadStatus::unexpectedEnd},
        {"count two, one record", Int32(3) + Int32(2) + kOneRecordFile.substr(8),
         StormReadStatus::unexpectedEnd},
        {"trailing bytes ignored", kOneRecordFile + "xyz", StormReadStatus::ok},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.bytes).status, c.status) << c.what;
    EXPECT_EQ(Read(Int32(2) + Int32(0)).signature, 2);
}

TEST_F(StormFile, LongStringsAreCutTo79AndTheEscapeFormIsRead) {
    // Numbers of a record up to its date, with 16-bit fields stored out of range.
    const std::string numbers = Double(80.0) + Double(25.0) + Int32(70000) + Int32(-1) + Int32(0) +
                                Int32(65535) + Double(1000.0);
    const std::string tail = Int32(0) + Double(0.0);
    const std::string bytes =
        Int32(3) + Int32(2) +
        // a 300-character date in the escape form
        numbers + FromHex("ff2c01") + std::string(300, 'd') + FromHex("05") + "11:30" + tail +
        // a 100-character date, then a short time in the escape form
        numbers + FromHex("64") + std::string(100, 'e') + FromHex("ff0500") + "07:05" + tail;
    const StormReadResult& r = Read(bytes);
    ASSERT_EQ(r.status, StormReadStatus::ok);
    const CoordInfo* first = r.track->head;
    EXPECT_EQ(GetText(first->dateText), std::string(79, 'd'));
    EXPECT_EQ(GetText(first->timeText), "11:30");
    EXPECT_EQ(GetText(r.track->dateText), std::string(79, 'e'));
    EXPECT_EQ(GetText(r.track->timeText), "07:05");
    // 16-bit fields keep the low 16 bits of the stored 32-bit values.
    EXPECT_EQ(first->stormType, static_cast<std::int16_t>(70000 - 65536));
    EXPECT_EQ(first->direction, -1);
    EXPECT_EQ(first->windSpeed, -1);
}

TEST_F(StormFile, ReadStormThrowsAndLeavesNoList) {
    const std::string cut = kOneRecordFile.substr(0, kOneRecordFile.size() - 3);
    CArchive ar(cut);
    TrackPtr track;
    EXPECT_THROW(ReadStorm(ar, &track), CArchiveException);
    EXPECT_EQ(track, nullptr);
}

TEST_F(StormFile, AdoptTrackReplacesTrackAndBackup) {
    g_currentRecord = MakeTrack({1, 2});
    CStormUtil().BackupList();
    CoordInfo* fresh = MakeTrack({7});
    AdoptTrack(TrackPtr(fresh));
    EXPECT_EQ(g_currentRecord, fresh);
    EXPECT_EQ(g_backupRecord, nullptr);
}

TEST_F(StormFile, AdoptTrackTakesTheListOverFromItsOwner) {
    TrackPtr track(MakeTrack({1, 2, 3}));
    CoordInfo* last = track.get();
    AdoptTrack(std::move(track));
    EXPECT_EQ(track, nullptr);
    EXPECT_EQ(g_currentRecord, last);
    EXPECT_EQ(Keys(g_currentRecord), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(ListProblem(g_currentRecord), "");
}

class StormFilePaths : public StormFile {
protected:
    TempDir m_dir;
};

TEST_F(StormFilePaths, WriteThenReadAFile) {
    CoordInfo* track = MakeTrack({1, 2, 3});
    const std::string path = m_dir.Path("storm.glw");
    std::string error;
    ASSERT_EQ(WriteStormFile(path, track, &error), 0) << error;
    EXPECT_EQ(ReadFileBytes(path), WriteStormBytes(track));
    CStormUtil().FreeList(&track);
    const StormReadResult r = ReadStormFile(path);
    EXPECT_EQ(r.status, StormReadStatus::ok);
    EXPECT_EQ(Keys(r.track.get()), (std::vector<double>{1, 2, 3}));
    // Only the file itself is left: no temporary beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Root()), {}), 1);
}

TEST_F(StormFilePaths, MissingFileCannotBeOpened) {
    const StormReadResult r = ReadStormFile(m_dir.Path("none.glw"));
    EXPECT_EQ(r.status, StormReadStatus::cannotOpen);
    EXPECT_NE(r.error.find("No such file"), std::string::npos) << r.error;
    EXPECT_EQ(ReadStormFile(m_dir.Root().string()).status, StormReadStatus::cannotOpen);
}

TEST_F(StormFilePaths, FailedWriteIsReportedAndLeavesNoTemporary) {
    std::string error;
    EXPECT_EQ(WriteStormFile(m_dir.Path("no/such/folder/x.glw"), nullptr, &error), -1);
    EXPECT_FALSE(error.empty());
    // A folder in the way: the rename fails and the folder stays as it was.
    std::filesystem::create_directory(m_dir.Path("taken.glw"));
    EXPECT_EQ(WriteStormFile(m_dir.Path("taken.glw"), nullptr, &error), -1);
    EXPECT_TRUE(std::filesystem::is_directory(m_dir.Path("taken.glw")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Root()), {}), 1);
}

TEST_F(StormFilePaths, OverwriteKeepsModeAndFollowsLinks) {
    const std::string path = m_dir.Path("storm.glw");
    WriteFileBytes(path, "old");
    ::chmod(path.c_str(), 0640);
    std::filesystem::create_symlink(path, m_dir.Path("link.glw"));
    ASSERT_EQ(WriteStormFile(m_dir.Path("link.glw"), nullptr), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir.Path("link.glw")));
    EXPECT_EQ(ReadFileBytes(path), WriteStormBytes(nullptr));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(StormFilePaths, FailedReadLeavesTheOpenTrackAlone) {
    g_currentRecord = MakeTrack({4, 5, 6});
    CoordInfo* before = g_currentRecord;
    const std::string path = m_dir.Path("cut.glw");
    WriteFileBytes(path, kOneRecordFile.substr(0, 40));
    const StormReadResult r = ReadStormFile(path);
    EXPECT_EQ(r.status, StormReadStatus::unexpectedEnd);
    EXPECT_EQ(g_currentRecord, before);
    EXPECT_EQ(Keys(g_currentRecord), (std::vector<double>{4, 5, 6}));
}

} // namespace
