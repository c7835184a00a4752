#pragma once

#include "io/atomicfile.h"
#include "io/filestamp.h"
#include "io/inputfile.h"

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

// No check list comes near this: 35 short lines, and what a hand may add.
inline constexpr std::size_t kMaxCheckListBytes = std::size_t{1} << 20;

// Reads "check.lst" (a regular file only) or path (kind says what may stand
// there, see inputfile.h): 0 when read, -1 when it cannot be read (state all
// 0, the reason in *error). Items past the end of a short file are 0. stamp,
// when given, receives what the file held, for a check before writing it.
int LoadCheckList(CheckListState& state);
int LoadCheckList(const std::string& path, CheckListState& state,
                  InputKind kind = InputKind::fileOrStream, std::string* error = nullptr,
                  FileStamp* stamp = nullptr);
CheckListState ParseCheckList(std::string_view text);

// Writes atomically, one "%d" line per item with CR LF: 0, or -1 (old file
// untouched, reason in *error). "check.lst" must be a regular file (or not be
// there); another path is handled as kind says (see atomicfile.h).
int SaveCheckList(const CheckListState& state);
int SaveCheckList(const std::string& path, const CheckListState& state,
                  std::string* error = nullptr, OutputKind kind = OutputKind::anyFile);
std::string CheckListText(const CheckListState& state);
