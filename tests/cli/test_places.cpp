// Places by name end to end: the places command, and near, plot --near and closest
// given a name in a folder with no city file.
#include "tests/cli/runtool.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

fs::path SourceRoot() {
    // Absolute: the tool runs in a folder of its own, and __FILE__ may be relative.
    return fs::absolute(fs::path(__FILE__).parent_path().parent_path().parent_path());
}

std::string Fixture(const std::string& name) {
    return (SourceRoot() / "tests" / "fixtures" / "tracks" / name).string();
}

// The words of a command line of the README as a shell passes them: double quotes
// kept together, a last part with '*' matched in its folder.
std::vector<std::string> ShellWords(const std::string& line, const fs::path& dir) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (const char c : line + " ") {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    std::vector<std::string> expanded;
    for (const std::string& w : words) {
        if (w.find('*') == std::string::npos) {
            expanded.push_back(w);
            continue;
        }
        const fs::path pattern(w);
        const std::string suffix = pattern.filename().string().substr(1);
        std::vector<std::string> matches;
        for (const fs::directory_entry& entry :
             fs::directory_iterator(dir / pattern.parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(suffix))
                matches.push_back((pattern.parent_path() / name).string());
        }
        std::sort(matches.begin(), matches.end());
        expanded.insert(expanded.end(), matches.begin(), matches.end());
    }
    return expanded;
}

const std::string kSeason = Fixture("season2022.hurdat2");
const std::string kHugo = Fixture("hugo1989.hurdat2");
const std::string kAndrew = Fixture("andrew1992-whole.hurdat2");

using PlacesTest = ToolFolderTest;

TEST_F(PlacesTest, ListsEveryPlaceOfANameThePreferredFirst) {
    const ToolRun run = RunTool({"places", "san juan"}, m_dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n', run.out.find('\n') + 1) + 1),
              "27 places named san juan; a PLACE of that name stands for the first\n"
              "PLACE                  COUNTRY  DIVISION  POPULATION  LAT,LON\n");
    EXPECT_NE(run.out.find("\nSan Juan, PR           PR       127          418,140  "
                           "18.4663,-66.1057\nSan Juan, TX "),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\nSan Juan, Argentina    AR       18           447,048  "
                           "-31.5375,-68.5364\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.err, "");
}

TEST_F(PlacesTest, JsonIsValidAndKeepsAccents) {
    for (const char* name : {"Mayagüez", "\"Basford, Stoke-on-Trent\", GB", "33040", "San Juan"}) {
        const ToolRun run = RunTool({"places", name, "--json"}, m_dir);
        ASSERT_EQ(run.status, 0) << name << ": " << run.err;
        const nlohmann::json json = nlohmann::json::parse(run.out, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << name << ": " << run.out;
        const nlohmann::json& places = json.at("places");
        ASSERT_FALSE(places.empty()) << name;
        EXPECT_TRUE(places.at(0).at("latitudeNorth").is_number()) << name;
    }
    const ToolRun run = RunTool({"places", "MAYAGUEZ", "--json"}, m_dir);
    const nlohmann::json json = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << run.out;
    EXPECT_EQ(json.at("name"), "MAYAGUEZ");
    EXPECT_EQ(json.at("places").size(), 1u);
    EXPECT_EQ(json.at("places").at(0),
              nlohmann::json::parse(R"({"place": "Mayagüez, PR", "name": "Mayagüez",
                  "country": "PR", "countryName": "Puerto Rico", "division": "097",
                  "population": 78647, "latitudeNorth": 18.2011, "longitudeEast": -67.1396,
                  "zip": false})"));
}

TEST_F(PlacesTest, AnUnknownNameFailsWithTheNearestSpellings) {
    const ToolRun run = RunTool({"places", "Mayaguex"}, m_dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "galeplot-tool places: no place is named 'Mayaguex'; the nearest "
                       "spellings: 'Mayagüez, PR'\n");
    EXPECT_EQ(RunTool({"places"}, m_dir).status, 2);
    // A name typed in an 8-bit encoding is shown decoded, never as raw bytes.
    const ToolRun latin1 = RunTool({"places", "Mayag\xFC"
                                              "ex"},
                                   m_dir);
    EXPECT_EQ(latin1.status, 1);
    EXPECT_NE(latin1.err.find("'Mayagüex'"), std::string::npos) << latin1.err;
}

TEST_F(PlacesTest, NearTakesANameWithNoCityFileAnywhere) {
    ToolRun run = RunTool({"near", "Key West", "--radius", "50mi", kSeason}, m_dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, 37), "1 storm within 50 mi of Key West, FL\n");
    EXPECT_NE(run.out.find("AL092022       IAN"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");

    // An ambiguous name says on stderr which place it took.
    run = RunTool({"near", "San Juan", "--radius", "100mi", kHugo}, m_dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, 38), "1 storm within 100 mi of San Juan, PR\n");
    EXPECT_EQ(run.err, "galeplot-tool near: San Juan, PR (pop. 418,140), one of 27 places named "
                       "San Juan; say 'San Juan, TX', 'San Juan, Argentina' or 'San Juan, "
                       "Philippines' for another (galeplot-tool places \"San Juan\" lists them)\n");
    run = RunTool({"near", "San Juan, Argentina", "--radius", "100mi", kHugo, "--json"}, m_dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << run.out;
    EXPECT_EQ(json.at("place").at("name"), "San Juan, Argentina") << run.out;
    EXPECT_NE(run.out.find("-31.5375"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

TEST_F(PlacesTest, PlotNearAndClosestTakeANameToo) {
    ToolRun run = RunTool(
        {"plot", kAndrew, "--near", "Homestead, FL", "--radius", "60mi", "-o", Path("near.png")},
        m_dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Read("near.png").substr(1, 3), "PNG");

    run = RunTool({"closest", kAndrew, "--place", "Homestead, Florida", "--place", "33040",
                   "--place", "25.77,-80.19"},
                  m_dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "CITY                       MILES  REPORT  DATE      TIME\n"
                       "Homestead, FL                  11      35  08/24/92  09:05 A.M.\n"
                       "25.8N 80.2W                    18      34  08/24/92  08:40 A.M.\n"
                       "ZIP 33040                      85      36  08/24/92  12:00 P.M.\n");
    EXPECT_EQ(RunTool({"closest", kAndrew, "--place", "Kee West"}, m_dir).status, 1);
    EXPECT_EQ(RunTool({"closest", kAndrew, "--place", "Miami", "--cities", "x.cty"}, m_dir).status,
              2);
}

TEST(PlacesReadme, TheNearExamplesWorkAsWrittenFromTheTopOfTheTree) {
    const fs::path root = SourceRoot();
    ASSERT_FALSE(fs::exists(root / "citys.cty")) << "the examples are meant for a fresh clone";
    std::ifstream readme(root / "README.md");
    std::string line;
    int examples = 0;
    const std::string prefix = "    build/cli/galeplot-tool ";
    while (std::getline(readme, line)) {
        if (line.rfind(prefix + "near ", 0) != 0 && line.rfind(prefix + "places ", 0) != 0)
            continue;
        std::vector<std::string> args = ShellWords(line.substr(prefix.size()), root);
        const ToolRun run = RunTool(args, root.string());
        EXPECT_EQ(run.status, 0) << line << "\n" << run.err;
        EXPECT_NE(run.out, "") << line;
        ++examples;
    }
    EXPECT_GE(examples, 3);
}

} // namespace
