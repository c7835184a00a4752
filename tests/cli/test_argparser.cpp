// The argument parser of galeplot-tool, run in-process on one command's options.
#include "cli/argparser.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using Values = std::map<std::string, std::string>;
using Strings = std::vector<std::string>;

int RunNothing(const CliArgs&) {
    return 0;
}

const CliCommand kCommand{"near",
                          "",
                          "",
                          {{"o,output", "FILE"},
                           {"radius", "MILES"},
                           {"json", ""},
                           {"storm", "ID", true},
                           {"cities", "FILE", false, true}},
                          &RunNothing};

struct ArgCase {
    const char* name;
    Strings args;
    Strings positionals;
    Values values;
    std::string error; // empty: none
    bool help = false;
    std::map<std::string, Strings> repeated = {};
    friend void PrintTo(const ArgCase& c, std::ostream* os) { *os << c.name; }
};

class ArgParser : public ::testing::TestWithParam<ArgCase> {};

TEST_P(ArgParser, Reads) {
    const ArgCase& c = GetParam();
    const ParsedArguments parsed = ParseArguments(kCommand, c.args);
    EXPECT_EQ(parsed.error, c.error);
    EXPECT_EQ(parsed.help, c.help);
    if (!c.error.empty())
        return;
    EXPECT_EQ(parsed.positionals, c.positionals);
    EXPECT_EQ(parsed.values, c.values);
    EXPECT_EQ(parsed.repeated, c.repeated);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArgParser,
    ::testing::Values(
        ArgCase{"nothing", {}, {}, {}, ""},
        ArgCase{"spaceAndEquals",
                {"--radius", "50", "--output=x.csv", "a"},
                {"a"},
                {{"radius", "50"}, {"output", "x.csv"}},
                ""},
        ArgCase{"shortWithValue", {"-o", "x", "a"}, {"a"}, {{"output", "x"}}, ""},
        ArgCase{"shortJoined", {"-ox"}, {}, {{"output", "x"}}, ""},
        ArgCase{"valueMayLookLikeAnOption",
                {"-o", "-", "--radius", "--json"},
                {},
                {{"output", "-"}, {"radius", "--json"}},
                ""},
        ArgCase{"emptyValue", {"--output="}, {}, {{"output", ""}}, ""},
        ArgCase{"negativeNumbers",
                {"-33.9,151.2", "-80", "-.5"},
                {"-33.9,151.2", "-80", "-.5"},
                {},
                ""},
        ArgCase{"standardInput", {"-"}, {"-"}, {}, ""},
        ArgCase{"leadingControlByte",
                {"\x01",
                 "\x01"
                 "0",
                 "--radius",
                 "\x01"
                 "9"},
                {"\x01", "\x01"
                         "0"},
                {{"radius", "\x01"
                            "9"}},
                ""},
        ArgCase{"afterDoubleDash",
                {"--json", "--", "--help", "-o", "--"},
                {"--help", "-o", "--"},
                {{"json", ""}},
                ""},
        ArgCase{"switchTwice", {"--json", "--json"}, {}, {{"json", ""}}, ""},
        ArgCase{"repeatable",
                {"--storm", "A", "--storm=B"},
                {},
                {{"storm", "A"}},
                "",
                false,
                {{"storm", {"A", "B"}}}},
        ArgCase{"help", {"a", "--help"}, {"a"}, {}, "", true},
        ArgCase{"shortHelp", {"-h"}, {}, {}, "", true},
        ArgCase{"unknownLong", {"--no-such=1"}, {}, {}, "unknown option '--no-such'"},
        ArgCase{"unknownShort", {"-x"}, {}, {}, "unknown option '-x'"},
        ArgCase{"unknownWinsOverHelp", {"--help", "--bad"}, {}, {}, "unknown option '--bad'", true},
        ArgCase{"missingShort", {"a", "-o"}, {}, {}, "missing value after '-o'"},
        ArgCase{"missingLong", {"--radius"}, {}, {}, "missing value after '--radius'"},
        ArgCase{"switchWithValue", {"--json=1"}, {}, {}, "unexpected value after '--json'"},
        ArgCase{"givenTwice", {"-o", "x", "--output=y"}, {}, {}, "option '--output' given twice"},
        ArgCase{"firstErrorWins", {"--a", "--b"}, {}, {}, "unknown option '--a'"}),
    [](const ::testing::TestParamInfo<ArgCase>& info) { return std::string(info.param.name); });

} // namespace
