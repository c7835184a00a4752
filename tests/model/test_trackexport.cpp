#include "model/advisory.h"
#include "model/stormtype.h"
#include "model/stormutil.h"
#include "model/trackconvert.h"
#include "model/trackexport.h"
#include "model/trackloaders.h"
#include "tests/model/trackfixtures.h"
#include "tracks/hurdat2.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Report {
    const char* date;
    const char* time;
    int isPM;
    double latitude, longitude;
    int wind;
    double pressure;
};

class ExportTest : public ::testing::Test {
protected:
    void TearDown() override { FreeTrack(&m_track); }

    void Build(const std::vector<Report>& reports) {
        CStormUtil util;
        for (const Report& r : reports) {
            CoordInfo* record = util.AppendRecord(&m_track);
            SetText(record->dateText, r.date);
            SetText(record->timeText, r.time);
            record->isPM = static_cast<std::int16_t>(r.isPM);
            record->latitude = r.latitude;
            record->longitude = r.longitude;
            record->windSpeed = static_cast<std::int16_t>(r.wind);
            record->stormType = StormTypeForWind(r.wind);
            record->pressure = r.pressure;
            record->direction = 13;
            record->travelSpeed = 12;
            record->timeKey = ComputeTimeKey(r.date, r.time, r.isPM);
        }
    }

    std::string Export(ExportFormat format, ExportOptions options = {}) {
        std::string text, error;
        EXPECT_TRUE(FormatTrack(m_track, format, options, &text, &error)) << error;
        return text;
    }

    static std::vector<const CoordInfo*> Records(const CoordInfo* track) {
        std::vector<const CoordInfo*> records;
        for (const CoordInfo* r = track ? track->head : nullptr; r != nullptr; r = r->next)
            records.push_back(r);
        return records;
    }

    CoordInfo* m_track = nullptr;
    TrackPtr m_back;
};

// The advisory import of an export gives back date, time, position, wind and pressure.
TEST_F(ExportTest, AdvisoryRoundTripOfAConvertedStorm) {
    BestTrackFile file;
    std::string error;
    ASSERT_TRUE(ParseHurdat2(ReadTrackFixture("andrew1992.hurdat2"), "a", &file, &error));
    ASSERT_TRUE(ConvertBestTrack(file.storms[0], &m_track));
    m_back = ParseAdvisoryText(Export(ExportFormat::Advisory));
    const auto before = Records(m_track);
    const auto after = Records(m_back.get());
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(after[i]->dateText.data(), before[i]->dateText.data());
        EXPECT_EQ(after[i]->isPM, before[i]->isPM);
        EXPECT_EQ(after[i]->timeKey, before[i]->timeKey);
        EXPECT_EQ(after[i]->latitude, before[i]->latitude);
        EXPECT_EQ(after[i]->longitude, before[i]->longitude);
        EXPECT_EQ(after[i]->windSpeed, before[i]->windSpeed);
        EXPECT_EQ(after[i]->stormType, before[i]->stormType);
        EXPECT_EQ(after[i]->pressure, before[i]->pressure);
    }
}

TEST_F(ExportTest, AdvisoryLinesUseThe24HourClock) {
    Build({{"08/24/92", "9:05", 0, 25.5, 80.3, 167, 922},
           {"08/24/92", "12:30", 1, 25.6, -120.25, 0, 27.25},
           {"08/24/92", "11:59", 1, 1.0 / 3.0, 80, 39, 0},
           {"08/25/92", "12:45", 0, 26, 81, 74, 950}});
    EXPECT_EQ(Export(ExportFormat::Advisory), "08/24/92 09:05 25.5 80.3 167 922\n"
                                              "08/24/92 12:30 25.6 -120.25 0 27.25\n"
                                              "08/24/92 23:59 0.3333333333333333 80 39 0\n"
                                              "08/25/92 00:45 26 81 74 950\n");
}

TEST_F(ExportTest, AdvisoryRefusesADateThatDoesNotParse) {
    Build({{"08/24/92", "9:05", 0, 25.5, 80.3, 167, 922}, {"August 24", "9:05", 0, 25, 80, 0, 0}});
    std::string text, error;
    EXPECT_FALSE(FormatTrack(m_track, ExportFormat::Advisory, {}, &text, &error));
    EXPECT_EQ(error, "report 2: date 'August 24' or time '9:05' does not parse");
}

TEST_F(ExportTest, CsvHasAHeaderRowAndQuotesWhereNeeded) {
    Build({{"08/24/92", "9:05", 0, 25.5, 80.3, 167, 922}, {"8,24", "6:00", 1, 25, 80, 0, 0}});
    EXPECT_EQ(Export(ExportFormat::Csv),
              "report,dateText,timeText,isPM,time,latitudeNorth,longitudeEast,stormType,"
              "stormTypeName,windSpeed,pressure,direction,directionName,travelSpeed,timeKey\n"
              "1,08/24/92,9:05,0,1992-08-24T09:05:00,25.5,-80.3,2,Hurricane,167,922,13,W,12,"
              "9208240905\n"
              "2,\"8,24\",6:00,1,,25,-80,0,Tropical Depression,0,0,13,W,12,1800\n");
}

TEST_F(ExportTest, GeoJsonPutsLongitudeFirstAndEastPositive) {
    Build({{"08/24/92", "9:05", 0, 25.5, 80.3, 167, 922},
           {"08/24/92", "6:00", 1, -10.5, -120.25, 40, 0}});
    const std::string json = Export(ExportFormat::GeoJson);
    EXPECT_EQ(json.rfind("{\"type\": \"FeatureCollection\", \"features\": [", 0), 0u);
    EXPECT_NE(json.find("\"type\": \"LineString\", \"coordinates\": [[-80.3, 25.5], [120.25, "
                        "-10.5]]"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"type\": \"Point\", \"coordinates\": [-80.3, 25.5]"), std::string::npos);
    EXPECT_NE(
        json.find(
            "\"report\": 1, \"time\": \"1992-08-24T09:05:00\", \"dateText\": "
            "\"08/24/92\", \"timeText\": \"9:05\", \"isPM\": 0, \"latitudeNorth\": "
            "25.5, \"longitudeEast\": -80.3, \"stormType\": 2, \"stormTypeName\": \"Hurricane\", "
            "\"windSpeed\": 167, \"pressure\": 922, \"direction\": 13, "
            "\"directionName\": \"W\", \"travelSpeed\": 12, \"timeKey\": 9208240905}"),
        std::string::npos)
        << json;
    EXPECT_NE(json.find("\"time\": \"1992-08-24T18:00:00\""), std::string::npos);
    // Properties and geometry count alike: the second report is 120.25 E.
    EXPECT_NE(json.find("\"latitudeNorth\": -10.5, \"longitudeEast\": 120.25"), std::string::npos)
        << json;
}

// Times of a UTC source (HURDAT2, b-deck) say so; local ones of no known zone do not.
TEST_F(ExportTest, UtcTimesEndInZ) {
    Build({{"08/24/92", "9:05", 0, 25.5, 80.3, 167, 922}});
    ExportOptions utc;
    utc.utc = true;
    EXPECT_NE(Export(ExportFormat::Csv, utc).find(",1992-08-24T09:05:00Z,"), std::string::npos);
    EXPECT_NE(Export(ExportFormat::GeoJson, utc).find("\"time\": \"1992-08-24T09:05:00Z\""),
              std::string::npos);
    EXPECT_NE(Export(ExportFormat::Csv).find(",1992-08-24T09:05:00,"), std::string::npos);
}

TEST_F(ExportTest, GeoJsonOfOneReportHasNoLineAndTheCenturyCanBeGiven) {
    Build({{"09/21/38", "3:00", 1, 40.8, 72.9, 130, 946}});
    const std::string guessed = Export(ExportFormat::GeoJson);
    EXPECT_EQ(guessed.find("LineString"), std::string::npos);
    EXPECT_NE(guessed.find("\"time\": \"2038-09-21T15:00:00\""), std::string::npos);
    ExportOptions options;
    options.century = 19;
    EXPECT_NE(Export(ExportFormat::GeoJson, options).find("\"time\": \"1938-09-21T15:00:00\""),
              std::string::npos);
}

TEST_F(ExportTest, GeoJsonLeavesOutATimeThatIsNoDayAndEscapesText) {
    Build({{"02/30/95", "9:05", 0, 25, 80, 0, 0},
           {"bad\"date\x01\xe9\x80", "9:05", 0, 25, 80, 0, 0}});
    const std::string json = Export(ExportFormat::GeoJson);
    EXPECT_EQ(json.find("\"time\""), std::string::npos);
    // The storm file's 8-bit text is Windows-1252, as the window and info --json read it.
    EXPECT_NE(json.find("\"dateText\": \"bad\\\"date\\u0001\\u00e9\\u20ac\""), std::string::npos)
        << json;
}

TEST_F(ExportTest, AnEmptyTrackExportsAnEmptyCollection) {
    EXPECT_EQ(Export(ExportFormat::Advisory), "");
    EXPECT_EQ(Export(ExportFormat::GeoJson),
              "{\"type\": \"FeatureCollection\", \"features\": [\n]}\n");
}

} // namespace
