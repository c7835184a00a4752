#include "model/stormutil.h"
#include "model/tracksort.h"
#include "tests/model/testsupport.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

class TrackList : public ::testing::Test {
protected:
    void SetUp() override { ResetTrack(); }
    void TearDown() override { ResetTrack(); }
    CStormUtil util;
};

// The exchange sort the track list must agree with, written out as plainly as
// possible: passes of neighbour exchanges over the whole list until a pass
// exchanges nothing.
void ReferenceExchangeSort(std::vector<CoordInfo*>& order) {
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            if (order[i + 1]->timeKey < order[i]->timeKey) {
                std::swap(order[i], order[i + 1]);
                exchanged = true;
            }
        }
    }
}

TEST_F(TrackList, AppendToNullMakesAListOfOne) {
    CoordInfo* last = nullptr;
    CoordInfo* r = util.AppendRecord(&last);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(last, r);
    EXPECT_EQ(r->head, r);
    EXPECT_EQ(r->prev, nullptr);
    EXPECT_EQ(r->next, nullptr);
    util.FreeList(&last);
}

TEST_F(TrackList, AppendLinksBehindTheLastRecord) {
    CoordInfo* last = nullptr;
    CoordInfo* a = util.AppendRecord(&last);
    CoordInfo* b = util.AppendRecord(&last);
    CoordInfo* c = util.AppendRecord(&last);
    EXPECT_EQ(last, c);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(b->prev, a);
    EXPECT_EQ(c->prev, b);
    EXPECT_EQ(c->head, a);
    EXPECT_EQ(ListProblem(c), "");
    util.FreeList(&last);
}

TEST_F(TrackList, FreeListFromTheMiddleFreesAllAndNullsThePointer) {
    CoordInfo* last = MakeTrack({1, 2, 3});
    CoordInfo* middle = last->prev;
    util.FreeList(&middle);
    EXPECT_EQ(middle, nullptr);
    CoordInfo* none = nullptr;
    util.FreeList(&none); // nothing to do
    EXPECT_EQ(none, nullptr);
}

TEST_F(TrackList, SortOfEmptyOrSingleTrackChangesNothing) {
    util.SortList();
    EXPECT_EQ(g_currentRecord, nullptr);
    g_currentRecord = MakeTrack({5});
    CoordInfo* only = g_currentRecord;
    util.SortList();
    EXPECT_EQ(g_currentRecord, only);
    EXPECT_EQ(only->head, only);
}

TEST_F(TrackList, SortThreeOneTwoRelinksAndKeepsTheCurrentRecord) {
    g_currentRecord = MakeTrack({3, 1, 2});
    std::vector<CoordInfo*> before = Records(g_currentRecord);
    g_currentRecord = before[0]; // the record with key 3 is current
    util.SortList();
    EXPECT_EQ(Keys(g_currentRecord), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(g_currentRecord, before[0]);
    for (CoordInfo* r : Records(g_currentRecord))
        EXPECT_EQ(r->head, before[1]);
    EXPECT_EQ(ListProblem(g_currentRecord), "");
}

TEST_F(TrackList, SortKeepsEqualKeysInOrder) {
    g_currentRecord = MakeTrack({2, 1, 2, 1});
    std::vector<CoordInfo*> before = Records(g_currentRecord);
    util.SortList();
    EXPECT_EQ(Records(g_currentRecord),
              (std::vector<CoordInfo*>{before[1], before[3], before[0], before[2]}));
}

TEST_F(TrackList, SortMatchesTheExchangeSortOnRandomTracks) {
    std::mt19937 random(1992);
    for (int round = 0; round < 200; ++round) {
        const std::size_t size = 2 + random() % 60;
        // Few distinct keys, so that many are equal.
        const unsigned distinct = 1 + random() % 8;
        std::vector<double> keys(size);
        for (double& k : keys)
            k = static_cast<double>(random() % distinct);
        g_currentRecord = MakeTrack(keys);
        std::vector<CoordInfo*> expected = Records(g_currentRecord);
        ReferenceExchangeSort(expected);
        CoordInfo* current = expected[random() % size];
        g_currentRecord = current;
        util.SortList();
        ASSERT_EQ(Records(g_currentRecord), expected) << "round " << round;
        ASSERT_EQ(g_currentRecord, current);
        ASSERT_EQ(ListProblem(g_currentRecord), "");
        ResetTrack();
    }
}

TEST_F(TrackList, SortMatchesTheExchangeSortWhenKeysAreNotNumbers) {
    const double nan = std::nan("");
    std::mt19937 random(7);
    for (int round = 0; round < 100; ++round) {
        std::vector<double> keys(2 + random() % 30);
        for (double& k : keys)
            k = random() % 5 == 0 ? nan : static_cast<double>(random() % 4);
        g_currentRecord = MakeTrack(keys);
        std::vector<CoordInfo*> expected = Records(g_currentRecord);
        ReferenceExchangeSort(expected);
        util.SortList();
        ASSERT_EQ(Records(g_currentRecord), expected) << "round " << round;
        ASSERT_EQ(ListProblem(g_currentRecord), "");
        ResetTrack();
    }
}

// With small buffers a short track reaches every stage of the sort: runs
// sorted in the buffer, several merged at once, and those merged in pairs.
struct SortStageCase {
    const char* name;
    std::size_t chunkRecords;
    std::size_t mergeWays;
};

class SortStages : public ::testing::TestWithParam<SortStageCase> {
protected:
    void TearDown() override { ResetTrack(); }
};

TEST_P(SortStages, MatchTheExchangeSortAndLinkEveryRecord) {
    const SortStageCase& c = GetParam();
    const double nan = std::nan("");
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        std::vector<double> keys(1 + random() % 80);
        for (double& k : keys)
            k = random() % 9 == 0 ? nan : static_cast<double>(random() % 6);
        CoordInfo* last = MakeTrack(keys);
        std::vector<CoordInfo*> expected = Records(last);
        ReferenceExchangeSort(expected);
        g_currentRecord = SortTrack(last, c.chunkRecords, c.mergeWays);
        ASSERT_EQ(Records(g_currentRecord), expected) << "round " << round;
        ASSERT_EQ(ListProblem(g_currentRecord), "") << "round " << round;
        ASSERT_EQ(ListProblem(last), "") << "round " << round;
        ResetTrack();
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, SortStages,
                         ::testing::Values(SortStageCase{"OneRecordRuns", 1, 1},
                                           SortStageCase{"PairsOfSingles", 1, 2},
                                           SortStageCase{"SmallRunsThreeWays", 3, 3},
                                           SortStageCase{"RunsOfFiveFourWays", 5, 4},
                                           SortStageCase{"WholeTrackInOneRun", 2048, 128}),
                         [](const auto& info) { return std::string(info.param.name); });

// Long tracks with the limits SortList uses. The exchange sort is too slow for
// them; the tests above show that it orders each stretch between NaN keys as
// a stable sort does.
struct LongSortCase {
    const char* name;
    std::size_t records;
    unsigned distinctKeys;
    std::size_t nanEvery; // 0: no NaN keys
};

class LongTrackSort : public ::testing::TestWithParam<LongSortCase> {
protected:
    void TearDown() override { ResetTrack(); }
};

TEST_P(LongTrackSort, IsStableAndLinksEveryRecord) {
    const LongSortCase& c = GetParam();
    std::mt19937 random(1992);
    std::vector<double> keys(c.records);
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = c.nanEvery && i % c.nanEvery == c.nanEvery / 2
                      ? std::nan("")
                      : static_cast<double>(random() % c.distinctKeys);
    g_currentRecord = MakeTrack(keys);
    std::vector<CoordInfo*> expected = Records(g_currentRecord);
    const auto less = [](const CoordInfo* a, const CoordInfo* b) {
        return a->timeKey < b->timeKey;
    };
    auto stretch = expected.begin();
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (std::isnan((*it)->timeKey)) {
            std::stable_sort(stretch, it, less);
            stretch = it + 1;
        }
    }
    std::stable_sort(stretch, expected.end(), less);
    CoordInfo* current = expected[expected.size() / 3];
    g_currentRecord = current;
    CStormUtil().SortList();
    EXPECT_EQ(g_currentRecord, current);
    ASSERT_EQ(ListProblem(g_currentRecord), "");
    EXPECT_TRUE(Records(g_currentRecord) == expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LongTrackSort,
                         ::testing::Values(LongSortCase{"OneBuffer", 2048, 20, 0},
                                           LongSortCase{"TwoBuffers", 2049, 20, 0},
                                           LongSortCase{"ManyBuffersEqualKeys", 20000, 3, 0},
                                           LongSortCase{"ManyBuffersBetweenNaNs", 20000, 1000,
                                                        7000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackList, DeleteCurrentChoosesTheNewCurrentRecord) {
    // Only record: empty track.
    g_currentRecord = MakeTrack({1});
    util.DeleteCurrent();
    EXPECT_EQ(g_currentRecord, nullptr);
    util.DeleteCurrent(); // no-op on an empty track
    EXPECT_EQ(g_currentRecord, nullptr);

    // First of three: the second becomes current and head.
    g_currentRecord = MakeTrack({1, 2, 3});
    std::vector<CoordInfo*> r = Records(g_currentRecord);
    g_currentRecord = r[0];
    util.DeleteCurrent();
    EXPECT_EQ(g_currentRecord, r[1]);
    EXPECT_EQ(r[1]->head, r[1]);
    EXPECT_EQ(r[2]->head, r[1]);
    EXPECT_EQ(r[1]->prev, nullptr);
    EXPECT_EQ(ListProblem(g_currentRecord), "");

    // Last: the one before it.
    g_currentRecord = r[2];
    util.DeleteCurrent();
    EXPECT_EQ(g_currentRecord, r[1]);
    EXPECT_EQ(r[1]->next, nullptr);
    ResetTrack();

    // Middle: its predecessor.
    g_currentRecord = MakeTrack({1, 2, 3});
    r = Records(g_currentRecord);
    g_currentRecord = r[1];
    util.DeleteCurrent();
    EXPECT_EQ(g_currentRecord, r[0]);
    EXPECT_EQ(Keys(g_currentRecord), (std::vector<double>{1, 3}));
    EXPECT_EQ(ListProblem(g_currentRecord), "");
}

TEST_F(TrackList, BackupOfEmptyTrackIsNullAndRestoreLeavesItEmpty) {
    util.BackupList();
    EXPECT_EQ(g_backupRecord, nullptr);
    util.RestoreList();
    EXPECT_EQ(g_currentRecord, nullptr);
}

TEST_F(TrackList, BackupIsDeepAndRestoreBringsBackTheOldCurrentRecord) {
    g_currentRecord = MakeTrack({1, 2, 3});
    g_currentRecord = g_currentRecord->prev; // key 2 is current
    util.BackupList();
    ASSERT_NE(g_backupRecord, nullptr);
    EXPECT_NE(g_backupRecord, g_currentRecord);
    EXPECT_EQ(g_backupRecord->timeKey, 2);
    EXPECT_EQ(ListProblem(g_backupRecord), "");
    EXPECT_EQ(GetText(g_backupRecord->dateText), "08/24/92");

    // Edit the track: the copy must not follow.
    g_currentRecord->windSpeed = 999;
    SetText(g_currentRecord->dateText, "01/01/01");
    util.DeleteCurrent();
    CoordInfo* last = g_currentRecord->head;
    while (last->next)
        last = last->next;
    util.AppendRecord(&last)->timeKey = 4;

    const std::int16_t oldWind = g_backupRecord->windSpeed;
    util.RestoreList();
    EXPECT_EQ(g_backupRecord, nullptr);
    EXPECT_EQ(Keys(g_currentRecord), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(g_currentRecord->timeKey, 2);
    EXPECT_EQ(g_currentRecord->windSpeed, oldWind);
    EXPECT_EQ(GetText(g_currentRecord->dateText), "08/24/92");
}

TEST_F(TrackList, SecondBackupReplacesTheFirst) {
    g_currentRecord = MakeTrack({1, 2});
    util.BackupList();
    g_currentRecord->timeKey = 9;
    util.BackupList();
    EXPECT_EQ(g_backupRecord->timeKey, 9);
    EXPECT_EQ(Keys(g_backupRecord), (std::vector<double>{1, 9}));
}

TEST(TextField, SetTextCutsAt79) {
    TextField field{};
    SetText(field, std::string(200, 'a'));
    EXPECT_EQ(GetText(field), std::string(79, 'a'));
    SetText(field, "08/24/92");
    EXPECT_EQ(GetText(field), "08/24/92");
    SetText(field, std::string_view("ab\0cd", 5));
    EXPECT_EQ(GetText(field), "ab");
}

TEST(CompassNames, SeventeenDirectionsInOrder) {
    EXPECT_STREQ(compassNames[0], "UNKNOWN");
    EXPECT_STREQ(compassNames[1], "N");
    EXPECT_STREQ(compassNames[4], "ENE");
    EXPECT_STREQ(compassNames[9], "S");
    EXPECT_STREQ(compassNames[16], "NNW");
}

} // namespace
