#pragma once

#include "model/coordinfo.h"

#include <cstddef>

// The sort of SortList: the list holding record (null: none) sorted stably by
// timeKey, each stretch between records whose key is NaN on its own, as the
// exchange sort orders it. Records are relinked in place (next, prev and head),
// never copied, and nothing is allocated. Up to chunkRecords records are sorted
// at once in a buffer on the stack and up to mergeWays runs merged in one walk;
// SortList uses the largest, tests smaller ones to reach every stage on short
// tracks. Returns the new first record.
inline constexpr std::size_t kSortChunkRecords = 2048;
inline constexpr std::size_t kSortMergeWays = 128;
CoordInfo* SortTrack(CoordInfo* record, std::size_t chunkRecords = kSortChunkRecords,
                     std::size_t mergeWays = kSortMergeWays);
