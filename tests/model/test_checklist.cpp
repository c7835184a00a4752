#include "model/checklist.h"
#include "tests/model/testsupport.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckList, ItemTableFollowsTheFileOrder) {
    EXPECT_STREQ(checkListItems[0], "Baby Food");
    EXPECT_STREQ(checkListItems[6], "Canned meats & fish");
    EXPECT_STREQ(checkListItems[34], "Toiletries");
}

TEST(CheckList, WritesOneLinePerItemWithCrLf) {
    CheckListState state{};
    state[6] = 1; // Canned meats & fish
    std::string expected;
    for (int i = 0; i < 35; ++i)
        expected += i == 6 ? "1\r\n" : "0\r\n";
    EXPECT_EQ(CheckListText(state), expected);
    EXPECT_EQ(ParseCheckList(expected), state);
}

TEST(CheckList, ReaderTakesLeadingDigitsAndZeroesMissingLines) {
    const CheckListState state = ParseCheckList("1  \n1 ticked\r\n7\n\nx\n  1\n");
    const std::int16_t expected[] = {1, 1, 7, 0, 0, 1};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(state[i], expected[i]) << i;
    for (std::size_t i = 6; i < state.size(); ++i)
        EXPECT_EQ(state[i], 0) << i;
}

TEST(CheckList, SaveAndLoadInTheCurrentFolder) {
    TempDir dir;
    ScopedCurrentDir cd(dir.Root());
    CheckListState state{};
    state.fill(1);
    EXPECT_EQ(LoadCheckList(state), -1);
    EXPECT_EQ(state, CheckListState{}); // nothing ticked when there is no file
    state[0] = 1;
    state[34] = 1;
    ASSERT_EQ(SaveCheckList(state), 0);
    CheckListState back{};
    ASSERT_EQ(LoadCheckList(back), 0);
    EXPECT_EQ(back, state);
    EXPECT_EQ(ReadFileBytes(dir.Path("check.lst")).size(), 35u * 3u);
    std::string error;
    std::filesystem::create_directory(dir.Path("blocked"));
    EXPECT_EQ(SaveCheckList(dir.Path("blocked"), state, &error), -1);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFileBytes(dir.Path("check.lst")), CheckListText(state));
}

} // namespace
