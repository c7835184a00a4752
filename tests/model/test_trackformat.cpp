#include "model/stormutil.h"
#include "model/trackformat.h"
#include "model/trackloaders.h"
#include "tests/model/trackfixtures.h"

#include <gtest/gtest.h>

namespace {

struct DetectCase {
    const char* name;
    std::string bytes;
    TrackFormat format;
};

void PrintTo(const DetectCase& c, std::ostream* os) {
    *os << c.name;
}

class DetectTest : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectTest, ByContent) {
    EXPECT_EQ(DetectTrackFormat(GetParam().bytes), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DetectTest,
    ::testing::Values(
        DetectCase{"StormFile", std::string("\3\0\0\0\0\0\0\0", 8), TrackFormat::StormFile},
        DetectCase{"OlderStormFile", std::string("\2\0\0\0\0\0\0\0", 8), TrackFormat::Unknown},
        DetectCase{"Hurdat2Header", "\nAL041992,             ANDREW,     43,\n",
                   TrackFormat::Hurdat2},
        DetectCase{"Hurdat2HeaderCrLf", "AL041992, ANDREW, 43\r\n", TrackFormat::Hurdat2},
        DetectCase{"Hurdat2WithoutHeader", "19920816, 1800,  , TD, 10.8N,  35.5W,  25, 1010,\n",
                   TrackFormat::Hurdat2},
        DetectCase{"BDeck", "AL, 04, 1992081618,   , BEST,   0, 108N,  355W,  25, 1010, TD,\n",
                   TrackFormat::BDeck},
        DetectCase{"Ibtracs", "SID,SEASON,NUMBER,BASIN,SUBBASIN,NAME,ISO_TIME,NATURE,LAT,LON\n",
                   TrackFormat::Ibtracs},
        DetectCase{"Advisory", "08/24/92 14:30 25.5 80.3 140 27.25\n", TrackFormat::Advisory},
        DetectCase{"Empty", "", TrackFormat::Advisory},
        DetectCase{"Text", "Hurricane Andrew made landfall\n", TrackFormat::Unknown},
        DetectCase{"Binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), TrackFormat::Unknown}),
    [](const ::testing::TestParamInfo<DetectCase>& info) { return std::string(info.param.name); });

class LoadTest : public ::testing::Test {
protected:
    void TearDown() override { FreeTrack(&m_track); }

    int Count() const {
        int n = 0;
        for (const CoordInfo* r = m_track ? m_track->head : nullptr; r != nullptr; r = r->next)
            ++n;
        return n;
    }

    CoordInfo* m_track = nullptr;
    std::string m_error;
};

TEST_F(LoadTest, OneStormNeedsNoChoice) {
    TrackFormat format = TrackFormat::Unknown;
    ASSERT_TRUE(
        LoadAnyTrack(TrackFixturePath("bal102023.dat"), StormChoice{}, &m_track, &m_error, &format))
        << m_error;
    EXPECT_EQ(format, TrackFormat::BDeck);
    EXPECT_EQ(Count(), 6);
}

TEST_F(LoadTest, ManyStormsAreRefusedWithTheirList) {
    const std::string path = TrackFixturePath("season2022.hurdat2");
    EXPECT_FALSE(LoadAnyTrack(path, &m_track, &m_error));
    EXPECT_EQ(m_track, nullptr);
    EXPECT_NE(m_error.find(path + ": the file holds 3 storms"), std::string::npos) << m_error;
    EXPECT_NE(m_error.find("AL092022  IAN"), std::string::npos) << m_error;
}

struct ChoiceCase {
    const char* name;
    StormChoice choice;
    int reports; // 0: refused
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class ChoiceTest : public LoadTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceTest, ById_OrByNameAndYear) {
    const bool ok =
        LoadAnyTrack(TrackFixturePath("season2022.hurdat2"), GetParam().choice, &m_track, &m_error);
    EXPECT_EQ(ok, GetParam().reports > 0) << m_error;
    EXPECT_EQ(Count(), GetParam().reports);
}

INSTANTIATE_TEST_SUITE_P(Choices, ChoiceTest,
                         ::testing::Values(ChoiceCase{"Id", {"AL092022", "", 0}, 5},
                                           ChoiceCase{"IdAnyCase", {"al052022", "", 0}, 4},
                                           ChoiceCase{"NameAndYear", {"", "Ian", 2022}, 5},
                                           ChoiceCase{"NameAlone", {"", "unnamed", 0}, 2},
                                           ChoiceCase{"WrongYear", {"", "IAN", 2021}, 0},
                                           ChoiceCase{"NoSuchId", {"AL992022", "", 0}, 0}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LoadTest, AChoiceForAStormFileIsRefused) {
    const std::string path = testing::TempDir() + "choice.glw";
    std::ofstream(path, std::ios::binary) << std::string("\3\0\0\0\0\0\0\0", 8);
    EXPECT_FALSE(LoadAnyTrack(path, StormChoice{"AL041992", "", 0}, &m_track, &m_error));
    EXPECT_NE(m_error.find("a storm is chosen only from HURDAT2, b-deck and IBTrACS files"),
              std::string::npos);
}

TEST_F(LoadTest, ACutStormFileIsRefused) {
    const std::string path = testing::TempDir() + "cut.glw";
    std::ofstream(path, std::ios::binary) << std::string("\3\0\0\0\1\0\0\0", 8);
    EXPECT_FALSE(LoadAnyTrack(path, &m_track, &m_error));
    EXPECT_EQ(m_track, nullptr);
    EXPECT_EQ(m_error,
              path + ": Unexpected file format. (a storm file cut short or with a bad count)");
}

TEST_F(LoadTest, BadInputNamesTheFileAndLine) {
    const std::string path = testing::TempDir() + "bad.hurdat2";
    std::ofstream(path, std::ios::binary) << "AL011990, ONE, 1,\n"
                                             "19900101, 0000,  , ZZ, 10.5N, 20.3W,  40, 1000,"
                                             "0,0,0,0,0,0,0,0,0,0,0,0,\n";
    EXPECT_FALSE(LoadAnyTrack(path, &m_track, &m_error));
    EXPECT_EQ(m_error, path + ":2: unknown status 'ZZ'");
}

TEST_F(LoadTest, MissingAndUnknownFilesAreRefused) {
    EXPECT_FALSE(LoadAnyTrack(testing::TempDir() + "no such file", &m_track, &m_error));
    EXPECT_NE(m_error.find("no such file"), std::string::npos);
    const std::string path = testing::TempDir() + "prose.txt";
    std::ofstream(path) << "Hurricane Andrew made landfall\n";
    EXPECT_FALSE(LoadAnyTrack(path, &m_track, &m_error));
    EXPECT_EQ(m_error, path + ": not a storm file, advisory file, HURDAT2, ATCF b-deck, IBTrACS "
                              "file or NHC forecast advisory");
}

TEST_F(LoadTest, AdvisoryFilesAreReadFromTheGivenPath) {
    const std::string path = testing::TempDir() + "andrew.adv";
    std::ofstream(path) << "08/24/92 14:30 25.5 80.3 140 27.25\n08/24/92 18:00 25.8 81.9 120 950\n";
    ASSERT_TRUE(LoadAnyTrack(path, &m_track, &m_error)) << m_error;
    EXPECT_EQ(Count(), 2);
    EXPECT_STREQ(m_track->timeText.data(), "6:00");
}

} // namespace
