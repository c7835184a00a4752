// near --winds end to end: the storms whose wind field reached a place, and
// apart from them those whose file gives no radii where they passed.
#include "tests/cli/runtool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

const std::string kMiami = "25.77,-80.19";

std::vector<std::string> Ids(const nlohmann::json& list) {
    std::vector<std::string> ids;
    for (const nlohmann::json& storm : list)
        ids.push_back(storm.at("id").get<std::string>());
    return ids;
}

TEST(NearWinds, CoveredStormsAndThoseWithoutRadiiAreListedApart) {
    const std::string andrew = ToolFixture("tracks", "andrew1992-whole.hurdat2");
    const std::string season = ToolFixture("tracks", "season2005.hurdat2");
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> storms;
        std::vector<std::string> without;
    } cases[] = {
        {"tropical-storm force", {"--winds", "39mph"}, {"AL122005", "AL252005"}, {"AL041992"}},
        {"hurricane force", {"--winds", "64"}, {"AL122005", "AL252005"}, {"AL041992"}},
        {"category 3 filters both",
         {"--winds", "64", "--min-category", "3"},
         {"AL252005"},
         {"AL041992"}},
        // Andrew came ashore 16 nm from Miami at 145 kt.
        {"category 5 filters both", {"--winds", "74mph", "--min-category", "5"}, {}, {"AL041992"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"near", kMiami, andrew, season, "--json"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ToolRun run = RunTool(args);
        ASSERT_EQ(run.status, 0) << c.name << run.err;
        const nlohmann::json doc = nlohmann::json::parse(run.out);
        EXPECT_EQ(Ids(doc.at("storms")), c.storms) << c.name;
        EXPECT_EQ(Ids(doc.at("withoutRadii")), c.without) << c.name;
        for (const nlohmann::json& storm : doc.at("withoutRadii"))
            EXPECT_EQ(storm.at("note"), "no wind radii before 2004") << c.name;
    }
}

TEST(NearWinds, TimesInsideAndLocalTime) {
    const std::string katrina = ToolFixture("tracks", "katrina2005.hurdat2");
    const ToolRun run = RunTool({"near", kMiami, katrina, "--winds", "34", "--json", "--local"});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json storm = nlohmann::json::parse(run.out).at("storms").at(0);
    // Katrina's 34 kt winds reached Miami in the afternoon of 25 August and
    // left in the night, after landfall to the north.
    const std::string first = storm.at("firstInside");
    const std::string last = storm.at("lastInside");
    EXPECT_EQ(first.substr(0, 11), "2005-08-25T");
    EXPECT_EQ(last.substr(0, 11), "2005-08-26T");
    EXPECT_GT(storm.at("hoursInside").get<double>(), 10.0);
    EXPECT_LT(storm.at("hoursInside").get<double>(), 20.0);
    EXPECT_LT(storm.at("closestNm").get<double>(), 15.0);
    EXPECT_TRUE(storm.contains("firstInsideLocal"));
    const ToolRun text = RunTool({"near", kMiami, katrina, "--winds", "64"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')),
              "1 storm brought 64 kt winds to 25.8N 80.2W");
}

TEST(NearWinds, AnExtratropicalStormsRadiiCountToo) {
    // Sandy was extratropical from 21 UTC on 29 October, before it came ashore
    // in New Jersey; its 34 kt winds stayed over New York City into the 30th.
    const std::string sandy = ToolFixture("tracks", "sandy2012.hurdat2");
    const ToolRun run = RunTool({"near", "40.71,-74.01", sandy, "--winds", "34", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json storm = nlohmann::json::parse(run.out).at("storms").at(0);
    EXPECT_EQ(storm.at("id"), "AL182012");
    EXPECT_GT(storm.at("lastInside").get<std::string>(), "2012-10-30T06:00");
}

std::vector<std::string> CsvCells(const std::string& row) {
    std::vector<std::string> cells(1);
    for (const char c : row) {
        if (c == ',')
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

// The CSV holds what the JSON holds: the covered storms, then those without radii.
TEST(NearWinds, CsvRowsAreTheJsonStorms) {
    const std::string andrew = ToolFixture("tracks", "andrew1992-whole.hurdat2");
    const std::string season = ToolFixture("tracks", "season2005.hurdat2");
    const std::vector<std::string> args = {"near", kMiami, andrew, season, "--winds", "64"};
    std::vector<std::string> jsonArgs = args;
    jsonArgs.push_back("--json");
    std::vector<std::string> csvArgs = args;
    csvArgs.push_back("--csv");
    const ToolRun json = RunTool(jsonArgs);
    const ToolRun csv = RunTool(csvArgs);
    ASSERT_EQ(csv.status, 0) << csv.err;
    const nlohmann::json doc = nlohmann::json::parse(json.out);
    std::vector<nlohmann::json> storms(doc.at("storms").begin(), doc.at("storms").end());
    storms.insert(storms.end(), doc.at("withoutRadii").begin(), doc.at("withoutRadii").end());
    std::vector<std::string> rows;
    std::size_t at = 0;
    for (std::size_t end; (end = csv.out.find('\n', at)) != std::string::npos; at = end + 1)
        rows.push_back(csv.out.substr(at, end - at));
    ASSERT_EQ(rows.size(), storms.size() + 1);
    EXPECT_EQ(rows[0], "id,name,year,covered,firstInside,lastInside,hoursInside,closestNm,"
                       "closestTime,maxCategory,radiiMissing,note");
    for (std::size_t i = 0; i < storms.size(); ++i) {
        const nlohmann::json& s = storms[i];
        const std::vector<std::string> cells = CsvCells(rows[i + 1]);
        ASSERT_EQ(cells.size(), 12u) << rows[i + 1];
        const bool covered = s.contains("firstInside");
        EXPECT_EQ(cells[0], s.at("id"));
        EXPECT_EQ(cells[3], covered ? "true" : "false");
        EXPECT_EQ(cells[4], covered ? s.at("firstInside").get<std::string>() : "");
        EXPECT_EQ(cells[6].empty(), !covered);
        if (covered) {
            EXPECT_DOUBLE_EQ(std::stod(cells[6]), s.at("hoursInside").get<double>());
        }
        EXPECT_DOUBLE_EQ(std::stod(cells[7]), s.at("closestNm").get<double>());
        EXPECT_EQ(cells[8], s.at("closestTime"));
        EXPECT_EQ(cells[11], covered ? "" : "no wind radii before 2004");
    }
}

TEST(NearWinds, BadWindsAreUsageErrors) {
    const std::string katrina = ToolFixture("tracks", "katrina2005.hurdat2");
    const struct {
        std::vector<std::string> options;
        const char* message;
    } cases[] = {
        {{"--winds", "65"}, "--winds is 34, 50 or 64 (knots) or 39mph, 58mph or 74mph"},
        {{"--winds", "34", "--radius", "5mi"}, "choose --winds or --radius, not both"},
        {{"--winds", "34", "--csv", "--json"}, "choose --json or --csv, not both"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"near", kMiami, katrina};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

} // namespace

namespace {

TEST(WindSwathExport, APolygonPerThresholdHoldingWhereTheWindsReached) {
    const std::string katrina = ToolFixture("tracks", "katrina2005.hurdat2");
    const ToolRun run = RunTool({"export", katrina, "--format", "geojson", "--swath", "-o", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json doc = nlohmann::json::parse(run.out);
    ASSERT_EQ(doc.at("features").size(), 3u);
    int knots[] = {34, 50, 64};
    for (std::size_t i = 0; i < 3; ++i) {
        const nlohmann::json& feature = doc.at("features")[i];
        EXPECT_EQ(feature.at("properties").at("id"), "AL122005");
        EXPECT_EQ(feature.at("properties").at("windKt"), knots[i]);
        EXPECT_EQ(feature.at("geometry").at("type"), "MultiPolygon");
        const nlohmann::json& ring = feature.at("geometry").at("coordinates").at(0).at(0);
        EXPECT_GT(ring.size(), 20u);
        EXPECT_EQ(ring.front(), ring.back()); // closed
    }
    const ToolRun lines =
        RunTool({"export", katrina, "--format", "geojson", "--swath", "--lines", "-o", "-"});
    EXPECT_EQ(lines.status, 2);
    EXPECT_NE(lines.err.find("--swath goes with --format geojson, without --lines"),
              std::string::npos);
}

} // namespace

namespace {

class PlotSwathTest : public ToolFolderTest {};

TEST_F(PlotSwathTest, TheSwathIsDrawnUnderTheTrackWithItsLegend) {
    const std::string katrina = ToolFixture("tracks", "katrina2005.hurdat2");
    const ToolRun plain = RunTool({"plot", katrina, "-o", "plain.svg"}, m_dir.string());
    ASSERT_EQ(plain.status, 0) << plain.err;
    for (const char* option : {"--swath", "--wind-radii"}) {
        const ToolRun drawn = RunTool({"plot", katrina, option, "-o", "with.svg"}, m_dir.string());
        ASSERT_EQ(drawn.status, 0) << option << drawn.err;
        const std::string with = Read("with.svg");
        for (const char* label : {"34 kt winds", "50 kt winds", "64 kt winds"}) {
            EXPECT_NE(with.find(label), std::string::npos) << option << label;
            EXPECT_EQ(Read("plain.svg").find(label), std::string::npos) << label;
        }
    }
    const ToolRun both =
        RunTool({"plot", katrina, "--swath", "--wind-radii", "-o", "both.svg"}, m_dir.string());
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("choose --swath or --wind-radii, not both"), std::string::npos);
}

} // namespace

namespace {

class PlotForecastRadiiTest : public ToolFolderTest {};

// The forecast radii are drawn at the present position and the forecast
// points, or the area they sweep; Madeline's advisory gives only 34 kt
// radii, so only they show.
TEST_F(PlotForecastRadiiTest, TheForecastsRadiiAreDrawnWithTheirLegend) {
    const struct {
        const char* advisory;
        std::vector<std::string> shown;
        std::vector<std::string> absent;
    } cases[] = {
        {"ian2022-23.tcm", {"34 kt winds", "50 kt winds", "64 kt winds"}, {}},
        {"madeline2022-12.tcm", {"34 kt winds"}, {"50 kt winds", "64 kt winds"}},
    };
    for (const auto& c : cases) {
        const std::string advisory = ToolFixture("forecast", c.advisory);
        const ToolRun plain =
            RunTool({"plot", "--forecast", advisory, "-o", "plain.svg"}, m_dir.string());
        ASSERT_EQ(plain.status, 0) << plain.err;
        const ToolRun drawn = RunTool(
            {"plot", "--forecast", advisory, "--wind-radii", "-o", "with.svg"}, m_dir.string());
        ASSERT_EQ(drawn.status, 0) << drawn.err;
        const std::string with = Read("with.svg");
        for (const std::string& label : c.shown) {
            EXPECT_NE(with.find(label), std::string::npos) << c.advisory << label;
            EXPECT_EQ(Read("plain.svg").find(label), std::string::npos) << c.advisory << label;
        }
        for (const std::string& label : c.absent)
            EXPECT_EQ(with.find(label), std::string::npos) << c.advisory << label;
        const ToolRun swath =
            RunTool({"plot", "--forecast", advisory, "--swath", "-o", "swath.svg"}, m_dir.string());
        ASSERT_EQ(swath.status, 0) << swath.err;
        for (const std::string& label : c.shown)
            EXPECT_NE(Read("swath.svg").find(label), std::string::npos) << c.advisory << label;
    }
}

} // namespace
