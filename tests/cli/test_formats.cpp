// One storm, Andrew 1992, in every format the tool reads, through every
// command that applies to the format: the same fixes come out of each, within
// the format's precision.
#include "tests/cli/runtool.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Fixture(const std::string& folder, const std::string& name) {
    // Absolute: the tool runs in a folder of its own, and __FILE__ may be relative.
    return std::filesystem::absolute(std::filesystem::path(__FILE__).parent_path().parent_path() /
                                     "fixtures" / folder / name)
        .string();
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        const std::size_t first = field.find_first_not_of(' ');
        fields.push_back(first == std::string::npos ? "" : field.substr(first));
    }
    return fields;
}

// The newer HURDAT2 layout: no closing comma, the radius of maximum wind last.
std::string NewerLayout(const std::string& hurdat2) {
    std::string out;
    for (std::string line : TextLines(hurdat2)) {
        if (line.size() > 40 && line.back() == ',')
            line += " -999";
        out += line + "\n";
    }
    return out;
}

// "10.8N" as a b-deck writes it: tenths and the hemisphere.
std::string Tenths(const std::string& position) {
    const double degrees = std::stod(position.substr(0, position.size() - 1));
    return std::to_string(static_cast<int>(degrees * 10 + 0.5)) + position.back();
}

// The same fixes as ATCF b-deck BEST lines.
std::string BDeck(const std::string& hurdat2) {
    std::string out;
    for (const std::string& line : TextLines(hurdat2)) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() < 20)
            continue;
        out += "AL, 04, " + f[0] + f[1].substr(0, 2) + ", " + f[1].substr(2, 2) + ", BEST,   0, " +
               Tenths(f[4]) + ", " + Tenths(f[5]) + ", " + f[6] + ", " + f[7] + ", " + f[3] +
               ",  34, NEQ,    0,    0,    0,    0, 1012,  200,  20,   0,   0,   L,   0,    ,   0,"
               "   0,     ANDREW,\n";
    }
    return out;
}

class AndrewInEveryFormat : public ToolFolderTest {
protected:
    void SetUp() override {
        ToolFolderTest::SetUp();
        const std::string hurdat2 = FileBytes(Fixture("tracks", "andrew1992.hurdat2"));
        Write("older.hurdat2", hurdat2);
        Write("newer.hurdat2", NewerLayout(hurdat2));
        Write("andrew.dat", BDeck(hurdat2));
        ASSERT_EQ(RunTool({"convert", "older.hurdat2", "-o", "andrew.glw"}, m_dir.string()).status,
                  0);
        ASSERT_EQ(RunTool({"export", "older.hurdat2", "--format", "advisory", "-o", "andrew.txt"},
                          m_dir.string())
                      .status,
                  0);
    }

    // The records as the window would hold them, through info --json.
    nlohmann::json Records(const std::vector<std::string>& args) const {
        std::vector<std::string> all = {"info"};
        all.insert(all.end(), args.begin(), args.end());
        all.push_back("--json");
        const ToolRun run = RunTool(all, m_dir.string());
        EXPECT_EQ(run.status, 0) << args[0] << ": " << run.err;
        return run.status == 0 ? nlohmann::json::parse(run.out) : nlohmann::json();
    }
};

struct Source {
    const char* name;
    std::vector<std::string> args; // the file and the storm chosen in it
    bool bestTrack;                // a format of many storms: list, near and season apply
};

std::vector<Source> Sources() {
    return {
        {"HURDAT2, older layout", {"older.hurdat2"}, true},
        {"HURDAT2, newer layout", {"newer.hurdat2"}, true},
        {"ATCF b-deck", {"andrew.dat"}, true},
        {"IBTrACS", {Fixture("tracks", "ibtracs-fixtures.csv"), "--name", "andrew"}, true},
        {"storm file", {"andrew.glw"}, false},
        {"advisory", {"andrew.txt"}, false},
    };
}

TEST_F(AndrewInEveryFormat, EveryFormatGivesTheSameFixes) {
    const nlohmann::json expected = Records({"older.hurdat2"});
    ASSERT_EQ(expected.size(), 12u);
    for (const Source& source : Sources()) {
        const nlohmann::json records = Records(source.args);
        ASSERT_EQ(records.size(), expected.size()) << source.name;
        for (std::size_t i = 0; i < records.size(); ++i) {
            // A storm file and an advisory hold miles per hour, rounded from knots,
            // two-digit years and no id: the records compare field by field.
            for (const char* field : {"latitudeNorth", "longitudeEast", "windSpeed", "dateText",
                                      "timeText", "isPM", "timeKey", "stormType"}) {
                // The window's advisory import writes its clock unpadded ("6:00").
                if (std::string(field) == "timeText" && std::string(source.name) == "advisory")
                    continue;
                EXPECT_EQ(records[i][field], expected[i][field])
                    << source.name << ", report " << i + 1 << ", " << field;
            }
            EXPECT_NEAR(records[i]["pressure"].get<double>(), expected[i]["pressure"].get<double>(),
                        0.5)
                << source.name << ", report " << i + 1;
        }
    }
}

TEST_F(AndrewInEveryFormat, EveryCommandThatAppliesReadsEveryFormat) {
    for (const Source& source : Sources()) {
        std::vector<std::vector<std::string>> commands = {
            {"convert", "-o", "out.glw"},
            {"export", "--format", "csv", "-o", "out.csv"},
            {"plot", "-o", "out.png"},
        };
        if (source.bestTrack) {
            commands.push_back({"near", "25.47,-80.48", "--radius", "50mi"});
            commands.push_back({"season", "1992"});
            commands.push_back({"list"});
        }
        for (std::vector<std::string> command : commands) {
            const std::string name = command[0];
            std::vector<std::string> args = {name};
            if (name == "season" || name == "near" || name == "list") {
                // A file of storms, not one chosen storm.
                if (name == "near")
                    args.insert(args.end(), command.begin() + 1, command.end());
                args.push_back(source.args[0]);
                if (name == "season")
                    args.push_back("1992");
            } else {
                args.insert(args.end(), source.args.begin(), source.args.end());
                args.insert(args.end(), command.begin() + 1, command.end());
            }
            const ToolRun run = RunTool(args, m_dir.string());
            EXPECT_EQ(run.status, 0) << source.name << ", " << name << ": " << run.err;
            if (name == "near" || name == "season" || name == "list") {
                EXPECT_NE(run.out.find("ANDREW"), std::string::npos)
                    << source.name << ", " << name << ": " << run.out;
            }
        }
    }
}

TEST_F(AndrewInEveryFormat, AForecastAdvisoryIsReadByEveryCommandForOneStorm) {
    const std::string ian = Fixture("forecast", "ian2022-23.tcm");
    const std::vector<std::vector<std::string>> commands = {
        {"list", ian},
        {"info", ian},
        {"convert", ian, "-o", "out.glw"},
        {"export", ian, "--format", "csv", "-o", "out.csv"},
        {"plot", ian, "-o", "out.png"},
    };
    for (const std::vector<std::string>& command : commands) {
        const ToolRun run = RunTool(command, m_dir.string());
        EXPECT_EQ(run.status, 0) << command[0] << ": " << run.err;
    }
    EXPECT_NE(RunTool({"list", ian}, m_dir.string()).out.find("IAN"), std::string::npos);
}

} // namespace
