// The program's own text files, "citys.cty" and "check.lst", as the window
// program meets them: read at start-up and by their dialogs.
#include "badinput.h"
#include "dialogs/checklistdlg.h"
#include "model/checklist.h"
#include "model/citytable.h"
#include "platform/dialog.h"
#include "res/resource.h"
#include "tests/support/appfixture.h"
#include "writefault.h"

#include <QCheckBox>
#include <QDialog>
#include <functional>
#include <optional>

namespace {

std::string CityLine(const std::string& name) {
    return FormatCityLine({name, 80.2, 25.8, 1, 1});
}

struct CityRow {
    const char* name;
    std::optional<std::string> bytes; // none: there is no "citys.cty"
    int cities;
    std::function<void()> check; // may be empty
};

class BadCityFile : public AppTest, public ::testing::WithParamInterface<CityRow> {};

TEST_P(BadCityFile, LoadsWhatItCanAndPaints) {
    const CityRow& row = GetParam();
    Stop();
    if (row.bytes)
        WriteBytes(TempPath("citys.cty").toStdString(), *row.bytes);
    Start(); // the view reads the city file and paints it
    EXPECT_EQ(g_cityCount, row.cities);
    for (int i = 0; i < g_cityCount; ++i)
        EXPECT_NE(g_cityLines[static_cast<std::size_t>(i)].rfind("ZZZZ", 0), 0u) << i;
    if (row.check)
        row.check();
    // The city dialog reads the file again; Cancel reads it once more.
    m_modal = [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
    Command(ID_INFO_CITY);
    EXPECT_EQ(g_cityCount, row.cities);
    EXPECT_TRUE(m_boxes.empty());
}

std::string ManyCities(int n) {
    std::string text = "[citys]\r\n";
    for (int i = 0; i < n; ++i)
        text += CityLine("City " + std::to_string(1000 + i));
    return text + "[end citys]\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadCityFile,
    ::testing::Values(
        CityRow{"Missing", std::nullopt, 0, {}}, CityRow{"Empty", "", 0, {}},
        CityRow{"Truncated", "[citys]\r\nMiami                    80.2", 1,
                [] {
                    const CityFields city = ParseCityLine(g_cityLines[0]);
                    EXPECT_EQ(city.name, "Miami");
                    EXPECT_EQ(city.longitude, 80.2);
                    EXPECT_EQ(city.latitude, 0.0);
                    EXPECT_EQ(city.display, 0);
                }},
        CityRow{"BinaryGarbage", Garbage(4000, 4), 0, {}},
        CityRow{"GarbageBetweenTheMarkers", "[citys]\n" + Garbage(4000, 5), 15, {}},
        CityRow{"LongLine", "[citys]\n" + std::string(5000, 'M') + "\n[end citys]\n", 1,
                [] { EXPECT_EQ(ParseCityLine(g_cityLines[0]).name, std::string(25, 'M')); }},
        CityRow{"MoreCitiesThanTheTableHolds", ManyCities(150), 100,
                [] { EXPECT_EQ(ParseCityLine(g_cityLines[99]).name, "City 1099"); }},
        CityRow{"NumbersThatAreNotNumbers",
                "[citys]\nMiami                    west      north     yes       no        \n"
                "Nowhere                  1e999     nan       1         1         \n",
                2,
                [] {
                    const CityFields miami = ParseCityLine(g_cityLines[0]);
                    EXPECT_EQ(miami.longitude, 0.0);
                    EXPECT_EQ(miami.latitude, 0.0);
                    EXPECT_EQ(miami.marker, 0);
                    EXPECT_EQ(miami.display, 0);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

struct CheckListRow {
    const char* name;
    std::optional<std::string> bytes; // none: there is no "check.lst"
    std::vector<int> ticked;          // 1-based items shown ticked
};

class BadCheckList : public AppTest, public ::testing::WithParamInterface<CheckListRow> {};

TEST_P(BadCheckList, OpensWithTheTicksItCanRead) {
    const CheckListRow& row = GetParam();
    if (row.bytes)
        WriteBytes(TempPath("check.lst").toStdString(), *row.bytes);
    std::vector<int> shown;
    m_modal = [&](QDialog& d) {
        auto& dialog = dynamic_cast<CDialog&>(d);
        for (int k = 0; k < kCheckListItems; ++k) {
            auto* box = qobject_cast<QCheckBox*>(
                dialog.GetDlgItem(checkListBoxes[static_cast<std::size_t>(k)]));
            if (box && box->isChecked())
                shown.push_back(k + 1);
        }
        return static_cast<int>(QDialog::Rejected);
    };
    Command(ID_INFO_CHECKLIST);
    EXPECT_EQ(shown, row.ticked);
    EXPECT_TRUE(m_boxes.empty());
    ASSERT_EQ(m_modalTitles.size(), 1u);
    EXPECT_EQ(m_modalTitles[0], "Check List");
}

std::string Lines(int n, const std::string& line) {
    std::string text;
    for (int i = 0; i < n; ++i)
        text += line + "\r\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadCheckList,
    ::testing::Values(CheckListRow{"Missing", std::nullopt, {}}, CheckListRow{"Empty", "", {}},
                      CheckListRow{"Truncated", Lines(3, "1") + "1", {1, 2, 3, 4}},
                      CheckListRow{
                          "BinaryGarbage", Garbage(2000, 6), {6}}, // line 6 starts with a 1,
                      CheckListRow{"LongLine", "1" + std::string(5000, ' ') + "\n1\n", {1, 2}},
                      CheckListRow{"MoreLinesThanItems", Lines(50, "1"),
                                   [] {
                                       std::vector<int> all;
                                       for (int k = 1; k <= kCheckListItems; ++k)
                                           all.push_back(k);
                                       return all;
                                   }()},
                      CheckListRow{"NumbersThatAreNotNumbers",
                                   "x\r\n7\r\n-1\r\n99999999999999\r\n1abc\r\n 1\r\n0x1\r\n",
                                   {5, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
