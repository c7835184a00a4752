#include "model/advisory.h"
#include "model/stormutil.h"
#include "tests/model/testsupport.h"

#include <gtest/gtest.h>

namespace {

class Advisory : public ::testing::Test {
protected:
    void SetUp() override { ResetTrack(); }
    void TearDown() override {
        ResetTrack();
        m_track.reset();
    }
    CoordInfo* Parse(std::string_view text) {
        m_track = ParseAdvisoryText(text);
        return m_track.get();
    }
    TrackPtr m_track;
};

TEST_F(Advisory, OneLineGivesEveryField) {
    const CoordInfo* r = Parse("08/24/92 14:30 25.5 80.3 140 27.25\n");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(GetText(r->dateText), "08/24/92");
    EXPECT_EQ(GetText(r->timeText), "2:30");
    EXPECT_EQ(r->isPM, 1);
    EXPECT_EQ(r->latitude, 25.5);
    EXPECT_EQ(r->longitude, 80.3);
    EXPECT_EQ(r->windSpeed, 140);
    EXPECT_EQ(r->stormType, kHurricane);
    EXPECT_EQ(r->pressure, 27.25);
    EXPECT_EQ(r->direction, 0);
    EXPECT_EQ(r->travelSpeed, 0);
    EXPECT_EQ(r->timeKey, 9208241430.0);
    EXPECT_EQ(r->head, r);
}

TEST_F(Advisory, TwentyFourHourClockBecomesTwelveHour) {
    struct Case {
        const char* time;
        const char* timeText;
        int isPM;
        double key;
    };
    const Case cases[] = {
        {"00:45", "12:45", 0, 9208240045.0}, // midnight hour keeps its minutes
        {"00:00", "12:00", 0, 9208240000.0}, {"01:05", "01:05", 0, 9208240105.0},
        {"09:15", "09:15", 0, 9208240915.0}, {"11:59", "11:59", 0, 9208241159.0},
        {"12:45", "12:45", 1, 9208241245.0}, {"13:00", "1:00", 1, 9208241300.0},
        {"14:30", "2:30", 1, 9208241430.0},  {"19:07", "7:07", 1, 9208241907.0},
        {"22:10", "10:10", 1, 9208242210.0}, {"23:59", "11:59", 1, 9208242359.0},
        {"9:15", "9:15", 0, 9208240915.0},   {"24:00", "24:00", 0, 9208242400.0},
    };
    for (const Case& c : cases) {
        const std::string line = std::string("08/24/92\t") + c.time + " 25.5 80.3 50 1000";
        const CoordInfo* r = Parse(line);
        ASSERT_NE(r, nullptr) << c.time;
        EXPECT_EQ(GetText(r->timeText), c.timeText) << c.time;
        EXPECT_EQ(r->isPM, c.isPM) << c.time;
        EXPECT_EQ(r->timeKey, c.key) << c.time;
    }
}

TEST_F(Advisory, WindSpeedGivesTheStormType) {
    const std::pair<int, int> cases[] = {{0, 0},  {38, 0},  {39, 1}, {73, 1},
                                         {74, 2}, {200, 2}, {-5, 0}};
    for (const auto& [wind, type] : cases) {
        const CoordInfo* r = Parse("08/24/92 14:30 25.5 80.3 " + std::to_string(wind) + " 27.25");
        EXPECT_EQ(r->stormType, type) << wind;
        EXPECT_EQ(r->windSpeed, wind) << wind;
    }
}

TEST_F(Advisory, LinesKeepTheirOrderAndTheLastIsCurrent) {
    const CoordInfo* r = Parse("08/25/92 06:00 26 81 120 950\r\n"
                               "08/24/92 18:00 25 80 140 940\r\n"
                               "08/24/92 06:00 24 79 100 960\r\n");
    EXPECT_EQ(Keys(const_cast<CoordInfo*>(r)),
              (std::vector<double>{9208250600.0, 9208241800.0, 9208240600.0}));
    EXPECT_EQ(r->latitude, 24);
    EXPECT_EQ(r->next, nullptr);
    EXPECT_EQ(ListProblem(const_cast<CoordInfo*>(r)), "");
}

TEST_F(Advisory, CarriageReturnsNeverReachAField) {
    const CoordInfo* r = Parse("08/24/92 14:30 25.5 80.3 140 27.25\r\n");
    EXPECT_EQ(r->pressure, 27.25);
    const CoordInfo* shortLine = Parse("08/24/92 14:30\r\n");
    EXPECT_EQ(GetText(shortLine->timeText), "2:30");
}

TEST_F(Advisory, ShortAndOddLinesStillBecomeRecords) {
    const CoordInfo* r = Parse("\n08/24/92\n   \t  \n");
    const std::vector<CoordInfo*> records = Records(const_cast<CoordInfo*>(r));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(GetText(records[0]->dateText), "");
    EXPECT_EQ(records[0]->timeKey, 0);
    EXPECT_EQ(records[0]->windSpeed, 0);
    EXPECT_EQ(GetText(records[1]->dateText), "08/24/92");
    EXPECT_EQ(records[1]->latitude, 0);
    EXPECT_EQ(records[1]->timeKey, 9208240000.0);
}

TEST_F(Advisory, ALongLineIsOneRecordWithFieldsCutTo79) {
    const std::string longDate(120, '1');
    const std::string line = "08/24/92 14:30 25.5 80.3 140 27.25 " + std::string(100, 'x') + "\n" +
                             longDate + " 15:00 1 2 3 4\n";
    const CoordInfo* r = Parse(line);
    const std::vector<CoordInfo*> records = Records(const_cast<CoordInfo*>(r));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->pressure, 27.25);
    EXPECT_EQ(GetText(records[1]->dateText), std::string(79, '1'));
    EXPECT_EQ(GetText(records[1]->timeText), "3:00");
}

TEST_F(Advisory, EmptyTextGivesAnEmptyTrack) {
    EXPECT_EQ(Parse(""), nullptr);
}

TEST_F(Advisory, ImportReadsImportGlwInTheCurrentFolder) {
    TempDir dir;
    ScopedCurrentDir cd(dir.Root());
    g_currentRecord = MakeTrack({1, 2});
    EXPECT_EQ(ImportAdvisories(), -1); // no file: the open track stays
    EXPECT_EQ(Keys(g_currentRecord), (std::vector<double>{1, 2}));

    WriteFileBytes(dir.Path("import.glw"), "08/24/92 14:30 25.5 80.3 140 27.25\n"
                                           "08/24/92 20:00 26 81 150 27\n");
    EXPECT_EQ(ImportAdvisories(), 0);
    ASSERT_NE(g_currentRecord, nullptr);
    EXPECT_EQ(g_currentRecord->timeKey, 9208242000.0);
    EXPECT_EQ(Records(g_currentRecord).size(), 2u);

    WriteFileBytes(dir.Path("import.glw"), "");
    EXPECT_EQ(ImportAdvisories(), 0);
    EXPECT_EQ(g_currentRecord, nullptr);
}

TEST_F(Advisory, ParseFileReportsAnUnreadablePath) {
    TempDir dir;
    TrackPtr track;
    EXPECT_EQ(ParseAdvisoryFile(dir.Path("none.txt"), &track), -1);
    EXPECT_EQ(track, nullptr);
    WriteFileBytes(dir.Path("a.txt"), "08/24/92 14:30 25.5 80.3 140 27.25");
    EXPECT_EQ(ParseAdvisoryFile(dir.Path("a.txt"), &track), 0);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->windSpeed, 140);
}

} // namespace
