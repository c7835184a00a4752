#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr const char* kCheckListFileName = "check.lst";
inline constexpr int kCheckListItems = 35;

// Item states in file order; 1 ticked, 0 not.
using CheckListState = std::array<std::int16_t, kCheckListItems>;

// The items' texts in file order.
extern const std::array<const char*, kCheckListItems> checkListItems;

// Reads "check.lst" (or path): 0 when read, -1 when it cannot be opened
// (state all 0). Items past the end of a short file are 0.
int LoadCheckList(CheckListState& state);
int LoadCheckList(const std::string& path, CheckListState& state);
CheckListState ParseCheckList(std::string_view text);

// Writes atomically, one "%d" line per item with CR LF: 0, or -1 (old file
// untouched, reason in *error).
int SaveCheckList(const CheckListState& state);
int SaveCheckList(const std::string& path, const CheckListState& state,
                  std::string* error = nullptr);
std::string CheckListText(const CheckListState& state);
