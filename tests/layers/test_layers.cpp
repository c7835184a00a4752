#include "layertable.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = GALEPLOT_SOURCE_ROOT;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

LayerTable HackingTable() {
    return ParseLayerTable(ReadText(kRoot / "HACKING.md"));
}

// The Qt module of a header, looked up in the installed Qt headers.
std::string InstalledQtModule(std::string_view header) {
    const std::string name(header);
    if (name.empty() || name.front() != 'Q')
        return {};
    const fs::path qt = GALEPLOT_QT_INCLUDE_ROOT;
    std::error_code error;
    for (const fs::directory_entry& module : fs::directory_iterator(qt, error)) {
        if (fs::exists(module.path() / name))
            return module.path().filename().string();
    }
    // A Q header that no module has: take it for Qt all the same.
    return "Qt";
}

bool IsSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".c";
}

bool Skipped(const fs::path& relative) {
    for (const fs::path& part : relative) {
        const std::string name = part.string();
        if (name.starts_with('.') || name.starts_with("build") || name == "node_modules" ||
            name == "run")
            return true;
    }
    return false;
}

// The header an #include line names, and whether in angle brackets; false
// for any other line.
bool ParseIncludeLine(std::string_view line, std::string& header, bool& angled) {
    auto skipBlanks = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    };
    skipBlanks();
    if (!line.starts_with('#'))
        return false;
    line.remove_prefix(1);
    skipBlanks();
    if (!line.starts_with("include"))
        return false;
    line.remove_prefix(7);
    skipBlanks();
    if (line.empty() || (line.front() != '<' && line.front() != '"'))
        return false;
    angled = line.front() == '<';
    const std::size_t close = line.find(angled ? '>' : '"', 1);
    if (close == std::string_view::npos || close == 1)
        return false;
    header = std::string(line.substr(1, close - 1));
    return true;
}

// Every include of every source file of the tree.
std::vector<IncludeLine> TreeIncludes() {
    std::vector<IncludeLine> includes;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kRoot)) {
        const fs::path relative = fs::relative(entry.path(), kRoot);
        if (Skipped(relative) || !entry.is_regular_file() || !IsSource(entry.path()))
            continue;
        std::istringstream text(ReadText(entry.path()));
        std::string line;
        for (int number = 1; std::getline(text, line); ++number) {
            IncludeLine include{relative.generic_string(), number, {}, false};
            if (!ParseIncludeLine(line, include.header, include.angled))
                continue;
            // A quoted include next to the including file, named from the top.
            const fs::path beside = entry.path().parent_path() / include.header;
            if (!include.angled && fs::exists(beside))
                include.header = fs::relative(fs::weakly_canonical(beside), kRoot).generic_string();
            includes.push_back(include);
        }
    }
    return includes;
}

TEST(LayerTable, ReadsIncludeLinesAsThePreprocessorDoes) {
    struct Case {
        const char* line;
        const char* header; // null: not an include
        bool angled;
    };
    const Case cases[] = {
        {"#include \"model/coordinfo.h\"", "model/coordinfo.h", false},
        {"  #  include <QPainter>  // why", "QPainter", true},
        {"#include<vector>", "vector", true},
        {"// #include <QWidget>", nullptr, false},
        {"#include GALEPLOT_HEADER", nullptr, false},
        {"#pragma once", nullptr, false},
    };
    for (const Case& c : cases) {
        std::string header;
        bool angled = false;
        const bool parsed = ParseIncludeLine(c.line, header, angled);
        EXPECT_EQ(parsed, c.header != nullptr) << c.line;
        if (parsed) {
            EXPECT_EQ(header, c.header) << c.line;
            EXPECT_EQ(angled, c.angled) << c.line;
        }
    }
}

TEST(LayerTable, EveryIncludeOfTheTreeKeepsToIt) {
    const LayerTable table = HackingTable();
    ASSERT_FALSE(table.mayInclude.empty()) << "HACKING.md has no folders table";
    const std::vector<IncludeLine> includes = TreeIncludes();
    ASSERT_GT(includes.size(), 500u);
    int wrong = 0;
    for (const IncludeLine& include : includes) {
        std::string why = CheckInclude(table, InstalledQtModule, include);
        if (why.empty() && !include.angled && !fs::exists(kRoot / include.header))
            why = "no file of the tree is \"" + include.header + "\"";
        if (!why.empty()) {
            ADD_FAILURE() << include.file << ":" << include.line << ": " << why;
            ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(LayerTable, HasARowForEveryFolderWithSources) {
    const LayerTable table = HackingTable();
    for (const fs::directory_entry& folder : fs::directory_iterator(kRoot)) {
        const fs::path name = folder.path().filename();
        if (!folder.is_directory() || Skipped(name))
            continue;
        bool hasSources = false;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
            hasSources = hasSources || (entry.is_regular_file() && IsSource(entry.path()) &&
                                        !Skipped(fs::relative(entry.path(), kRoot)));
        if (hasSources) {
            EXPECT_TRUE(table.mayInclude.contains(name.string())) << name;
        }
    }
}

// The table as HACKING.md writes it, down to the words around the entries.
constexpr std::string_view kSampleTable = R"(
| folder | what it holds | may include |
|---|---|---|
| `model/` | the track (`CoordInfo`) | the standard library and `platform/archive.h` only |
| `places/` | the gazetteer | the standard library only, never Qt |
| `platform/` | the framework | `Qt` 6 |
| `res/` | tables | `platform/restypes.h` |
| `view/` | the view | `model/`, `platform/`, `res/`, `Qt` |
| `chart/` | the plot | `model/`, `QtCore`, `QtGui` |
| `cli/` | the tool | `model/`, `places/`, `Qt` |
| `tests/` | tests | anything (`*`) |

| folder | other table |
| `app/` | `view/` |
)";

std::string FakeQtModule(std::string_view header) {
    if (header == "QString")
        return "QtCore";
    if (header == "QPainter")
        return "QtGui";
    if (header == "QWidget")
        return "QtWidgets";
    return {};
}

TEST(LayerTable, ReadsTheEntriesOfTheLastCell) {
    const LayerTable table = ParseLayerTable(kSampleTable);
    ASSERT_EQ(table.mayInclude.size(), 8u);
    EXPECT_EQ(table.mayInclude.at("model"), std::vector<std::string>{"platform/archive.h"});
    EXPECT_EQ(table.mayInclude.at("view"),
              (std::vector<std::string>{"model/", "platform/", "res/", "Qt"}));
    EXPECT_FALSE(table.mayInclude.contains("app"));
}

struct IncludeCase {
    const char* name;
    const char* file;
    const char* header;
    bool angled;
    bool allowed;
};

const IncludeCase kIncludeCases[] = {
    {"OwnFolder", "model/a.cpp", "model/b.h", false, true},
    {"StandardLibrary", "model/a.cpp", "vector", true, true},
    {"SystemHeader", "model/a.cpp", "sys/stat.h", true, true},
    {"ModelTheArchive", "model/a.cpp", "platform/archive.h", false, true},
    {"ModelOtherPlatform", "model/a.cpp", "platform/cdc.h", false, false},
    {"ModelQt", "model/a.cpp", "QString", true, false},
    {"ModelQtByModule", "model/a.cpp", "QtCore/QString", true, false},
    {"ModelGoogleTest", "model/a.cpp", "gtest/gtest.h", true, false},
    {"ModelView", "model/a.cpp", "view/squallview.h", false, false},
    {"PlatformQt", "platform/a.cpp", "QWidget", true, true},
    {"PlatformRes", "platform/dialog.h", "res/dialogtemplates.h", false, false},
    {"PlatformModel", "platform/a.cpp", "model/coordinfo.h", false, false},
    {"ResTableShapes", "res/menutable.h", "platform/restypes.h", false, true},
    {"ResOtherPlatform", "res/a.cpp", "platform/dialog.h", false, false},
    {"ViewDialogs", "view/infocommands.cpp", "dialogs/storminfodlg.h", false, false},
    {"ViewModel", "view/a.cpp", "model/coordinfo.h", false, true},
    {"ChartPainting", "chart/a.cpp", "QPainter", true, true},
    {"ChartWidgets", "chart/a.cpp", "QWidget", true, false},
    {"ChartPlatform", "chart/a.cpp", "platform/cdc.h", false, false},
    {"ChartView", "chart/a.cpp", "view/projection.h", false, false},
    {"PlacesStandardLibrary", "places/a.cpp", "string_view", true, true},
    {"PlacesQt", "places/a.cpp", "QString", true, false},
    {"PlacesModel", "places/a.cpp", "model/coordinfo.h", false, false},
    {"CliPlaces", "cli/a.cpp", "places/gazetteer.h", false, true},
    {"TestsAnything", "tests/a.cpp", "app/squallapp.h", false, true},
    {"FolderWithoutRow", "misc/a.cpp", "vector", true, false},
    {"UnrootedInclude", "view/a.cpp", "squallview.h", false, false},
};

class IncludeRule : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(IncludeRule, FollowsTheTable) {
    const IncludeCase& c = GetParam();
    const std::string why = CheckInclude(ParseLayerTable(kSampleTable), FakeQtModule,
                                         IncludeLine{c.file, 1, c.header, c.angled});
    EXPECT_EQ(why.empty(), c.allowed) << why;
}

INSTANTIATE_TEST_SUITE_P(Cases, IncludeRule, ::testing::ValuesIn(kIncludeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
