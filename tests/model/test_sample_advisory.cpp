#include "model/advisory.h"
#include "model/stormutil.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// The README's walk-through and pictures are made from this sample: every
// report must open in the storm dialog without a complaint, or the reader
// meets an error message on the first Next Coordinate.
namespace {

std::string SamplePath() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "docs" /
            "samples" / "andrew.txt")
        .string();
}

class SampleAdvisory : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_EQ(ParseAdvisoryFile(SamplePath(), &m_track, &error), 0) << error;
        ASSERT_NE(m_track, nullptr);
    }
    TrackPtr m_track;
};

TEST_F(SampleAdvisory, EveryReportPassesTheStormDialogsChecks) {
    CStormUtil util;
    int count = 0;
    double previousKey = 0.0;
    for (const CoordInfo* r = m_track->head; r != nullptr; r = r->next, ++count) {
        SCOPED_TRACE(std::string(GetText(r->dateText)) + " " + std::string(GetText(r->timeText)));
        EXPECT_GE(r->latitude, 10.0);
        EXPECT_LE(r->latitude, 45.0);
        EXPECT_GE(r->longitude, 47.0);
        EXPECT_LE(r->longitude, 105.0);
        EXPECT_GT(r->windSpeed, 0);
        EXPECT_LE(r->windSpeed, 500);
        EXPECT_GT(r->pressure, 100.0) << "pressures are in millibars";
        int month = 0, day = 0, year = 0, hour = 0, minute = 0;
        EXPECT_EQ(util.ParseDate(r->dateText.data(), month, day, year), 0);
        EXPECT_EQ(util.ParseTime(r->timeText.data(), hour, minute), 0);
        // Strictly increasing keys: in order, and no two reports share a time.
        EXPECT_GT(r->timeKey, previousKey);
        previousKey = r->timeKey;
    }
    EXPECT_EQ(count, 42);
}

TEST_F(SampleAdvisory, TheLandfallShownInThePicturesIsTheTwentySixthReport) {
    const CoordInfo* r = m_track->head;
    for (int i = 1; i < 26 && r != nullptr; ++i)
        r = r->next;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(GetText(r->dateText), "08/24/92");
    EXPECT_EQ(GetText(r->timeText), "09:05");
    EXPECT_EQ(r->isPM, 0);
    EXPECT_EQ(r->stormType, 2);
    EXPECT_EQ(r->windSpeed, 165);
    EXPECT_EQ(r->latitude, 25.5);
    EXPECT_EQ(r->longitude, 80.3);
}

} // namespace
