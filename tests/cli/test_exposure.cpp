// exposure end to end: for every city, what the storms' winds brought it, and
// what a forecast advisory says of it.
#include "tests/cli/runtool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

const std::string kCities = "[citys]\n"
                            "Miami                    80.19     25.77     1         1         \n"
                            "Reykjavik                21.94     64.15     1         1         \n"
                            "[end citys]\n";

class Exposure : public ToolFolderTest {};

// Each city and threshold lists what near --winds finds for that place.
TEST_F(Exposure, EachCityGetsWhatNearWindsFinds) {
    Write("cities.cty", kCities);
    const std::string katrina = ToolFixture("tracks", "katrina2005.hurdat2");
    const std::string andrew = ToolFixture("tracks", "andrew1992-whole.hurdat2");
    const ToolRun run =
        RunTool({"exposure", katrina, andrew, "--cities", "cities.cty", "--json"}, m_dir.string());
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json places = nlohmann::json::parse(run.out).at("places");
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].at("name"), "Miami");
    EXPECT_DOUBLE_EQ(places[0].at("longitudeEast").get<double>(), -80.19);
    for (const nlohmann::json& winds : places[1].at("winds")) {
        EXPECT_TRUE(winds.at("storms").empty());
        EXPECT_TRUE(winds.at("withoutRadii").empty());
    }
    for (const nlohmann::json& winds : places[0].at("winds")) {
        const std::string knots = std::to_string(winds.at("windsKt").get<int>());
        const ToolRun near =
            RunTool({"near", "25.77,-80.19", katrina, andrew, "--winds", knots, "--json"});
        ASSERT_EQ(near.status, 0) << near.err;
        const nlohmann::json expected = nlohmann::json::parse(near.out);
        EXPECT_EQ(winds.at("storms"), expected.at("storms")) << knots;
        EXPECT_EQ(winds.at("withoutRadii"), expected.at("withoutRadii")) << knots;
        ASSERT_EQ(winds.at("storms").size(), 1u) << knots;
        EXPECT_EQ(winds.at("storms")[0].at("id"), "AL122005");
        EXPECT_EQ(winds.at("withoutRadii")[0].at("id"), "AL041992");
    }
    const ToolRun local = RunTool(
        {"exposure", katrina, "--cities", "cities.cty", "--json", "--local"}, m_dir.string());
    ASSERT_EQ(local.status, 0) << local.err;
    const nlohmann::json storm =
        nlohmann::json::parse(local.out).at("places")[0].at("winds")[0].at("storms")[0];
    EXPECT_TRUE(storm.contains("firstInsideLocal")) << storm;
}

// An advisory read from standard input is known as one: Fort Myers was in the
// cone of Ian's advisory 23 from 12 h, in its 34 kt radii from the present on.
TEST_F(Exposure, AForecastAdvisoryGivesTheConeAndTheRadiiHours) {
    const ToolRun run =
        RunTool({"exposure", "-", "--place", "26.64,-81.87", "--place", "40.7,-74.0", "--json"}, "",
                ToolFixture("forecast", "ian2022-23.tcm"));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json places = nlohmann::json::parse(run.out).at("places");
    ASSERT_EQ(places.size(), 2u);
    EXPECT_FALSE(places[0].contains("winds"));
    const nlohmann::json& fortMyers = places[0].at("forecasts").at(0);
    EXPECT_EQ(fortMyers.at("id"), "AL092022");
    EXPECT_EQ(fortMyers.at("coneFromHour"), 12);
    EXPECT_EQ(fortMyers.at("winds")[0].at("hours"), (std::vector<int>{0, 12, 24}));
    EXPECT_EQ(fortMyers.at("winds")[2].at("fromHour"), 12);
    const nlohmann::json& newYork = places[1].at("forecasts").at(0);
    EXPECT_TRUE(newYork.at("coneFromHour").is_null());
    for (const nlohmann::json& winds : newYork.at("winds"))
        EXPECT_TRUE(winds.at("fromHour").is_null());
}

TEST_F(Exposure, BadCitiesAndOptionsAreRefused) {
    Write("empty.cty", "[citys]\n[end citys]\n");
    Write("notcities.cty", "hello\n");
    const std::string katrina = ToolFixture("tracks", "katrina2005.hurdat2");
    const struct {
        std::vector<std::string> options;
        int status;
        const char* message;
    } cases[] = {
        {{"--cities", "missing.cty"}, 1, "missing.cty: No such file or directory"},
        {{"--cities", "empty.cty"}, 1, "empty.cty: holds no cities"},
        {{"--cities", "notcities.cty"}, 1, "notcities.cty"},
        {{"--place", "95,10"}, 2, "latitude of -90 to 90"},
        {{"--place", "0,0", "--years", "2020-2010"}, 2, "the first year is later than the last"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"exposure", katrina};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ToolRun run = RunTool(args, m_dir.string());
        EXPECT_EQ(run.status, c.status) << c.message << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

} // namespace
