// The list operations of CStormUtil: every structural change of a track.
#include "model/stormutil.h"
#include "model/trackptr.h"
#include "model/tracksort.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <new>

namespace {

// The sort relinks records in place and needs no memory beyond a few fixed
// buffers on the stack, so it cannot fail. Records lie scattered over memory
// and a walk over them in key order waits on memory at every record, so the
// sort walks them in key order as few times as it can: runs of records are
// first sorted by key in a buffer, then many runs are merged in one walk,
// which also sets the prev and head links.
struct SortLimits {
    std::size_t chunkRecords; // 1 to kSortChunkRecords
    std::size_t mergeWays;    // 1 to kSortMergeWays
};

// A sorted run of records, linked by next, prev and head.
struct Run {
    CoordInfo* first = nullptr;
    CoordInfo* last = nullptr;

    void Append(CoordInfo* record) {
        record->prev = last;
        record->head = first ? first : record;
        if (last)
            last->next = record;
        else
            first = record;
        last = record;
    }
    Run Finish() {
        if (last)
            last->next = nullptr;
        return *this;
    }
};

bool Sortable(const CoordInfo* record) {
    return record && !std::isnan(record->timeKey);
}

// Takes up to limits.chunkRecords records from *cursor on, up to the next
// record whose key is NaN, and returns them sorted; *cursor moves on.
Run SortedChunk(CoordInfo** cursor, const SortLimits& limits) {
    struct Entry {
        double key;
        std::uint32_t place; // equal keys keep their order
        CoordInfo* record;
    };
    std::array<Entry, kSortChunkRecords> chunk;
    std::size_t size = 0;
    for (; size < limits.chunkRecords && Sortable(*cursor); ++size) {
        chunk[size] = {(*cursor)->timeKey, static_cast<std::uint32_t>(size), *cursor};
        *cursor = (*cursor)->next;
    }
    std::sort(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(size),
              [](const Entry& a, const Entry& b) {
                  return a.key < b.key || (a.key == b.key && a.place < b.place);
              });
    Run run;
    for (std::size_t i = 0; i < size; ++i)
        run.Append(chunk[i].record);
    return run.Finish();
}

// Merges two runs, left of the earlier records: on equal keys left comes first.
Run MergeTwo(Run left, Run right) {
    Run merged;
    CoordInfo* a = left.first;
    CoordInfo* b = right.first;
    while (a && b) {
        CoordInfo*& taken = b->timeKey < a->timeKey ? b : a;
        CoordInfo* record = taken;
        taken = taken->next;
        merged.Append(record);
    }
    for (CoordInfo* rest = a ? a : b; rest;) {
        CoordInfo* record = rest;
        rest = rest->next;
        merged.Append(record);
    }
    return merged.Finish();
}

// Merges count runs (at least one), runs[0] of the earliest records, through a
// heap of their first keys; equal keys come from the earlier run first.
Run MergeMany(std::array<Run, kSortMergeWays>& runs, std::size_t count) {
    if (count == 1)
        return runs[0];
    struct Head {
        double key;
        std::size_t run;
    };
    const auto later = [](const Head& a, const Head& b) {
        return a.key > b.key || (a.key == b.key && a.run > b.run);
    };
    std::array<Head, kSortMergeWays> heap;
    for (std::size_t i = 0; i < count; ++i)
        heap[i] = {runs[i].first->timeKey, i};
    const auto heapBegin = heap.begin();
    std::make_heap(heapBegin, heapBegin + static_cast<std::ptrdiff_t>(count), later);
    Run merged;
    while (count > 0) {
        std::pop_heap(heapBegin, heapBegin + static_cast<std::ptrdiff_t>(count), later);
        CoordInfo*& next = runs[heap[count - 1].run].first;
        CoordInfo* record = next;
        next = next->next;
        merged.Append(record);
        if (next) {
            heap[count - 1].key = next->timeKey;
            std::push_heap(heapBegin, heapBegin + static_cast<std::ptrdiff_t>(count), later);
        } else {
            --count;
        }
    }
    return merged.Finish();
}

// Sorts the records from *cursor on up to the next record whose key is NaN
// (at least one); *cursor moves on. Stretches longer than limits.mergeWays
// chunks merge those runs in pairs: bin i holds a run of 2^i of them, later
// records in lower bins, as the digits of a binary counter.
Run SortStretch(CoordInfo** cursor, const SortLimits& limits) {
    std::array<Run, 64> bins{};
    std::size_t used = 0;
    while (Sortable(*cursor)) {
        std::array<Run, kSortMergeWays> chunks;
        std::size_t chunkCount = 0;
        while (chunkCount < limits.mergeWays && Sortable(*cursor))
            chunks[chunkCount++] = SortedChunk(cursor, limits);
        Run run = MergeMany(chunks, chunkCount);
        std::size_t bin = 0;
        for (; bin < used && bins[bin].first; ++bin) {
            run = MergeTwo(bins[bin], run);
            bins[bin] = Run{};
        }
        bins[bin] = run;
        used = std::max(used, bin + 1);
    }
    Run sorted;
    for (std::size_t bin = 0; bin < used; ++bin) {
        if (bins[bin].first)
            sorted = sorted.first ? MergeTwo(bins[bin], sorted) : bins[bin];
    }
    return sorted;
}

} // namespace

void TrackDeleter::operator()(CoordInfo* record) const {
    CStormUtil().FreeList(&record);
}

CoordInfo* CStormUtil::AppendRecord(CoordInfo** last) {
    CoordInfo* record = new (std::nothrow) CoordInfo{};
    if (!record)
        return nullptr;
    if (*last == nullptr) {
        record->head = record;
    } else {
        (*last)->next = record;
        record->head = (*last)->head;
        record->prev = *last;
    }
    *last = record;
    return record;
}

void CStormUtil::FreeList(CoordInfo** list) {
    if (*list == nullptr)
        return;
    CoordInfo* record = (*list)->head;
    while (record) {
        CoordInfo* next = record->next;
        delete record;
        record = next;
    }
    *list = nullptr;
}

CoordInfo* SortTrack(CoordInfo* record, std::size_t chunkRecords, std::size_t mergeWays) {
    const SortLimits limits{std::clamp<std::size_t>(chunkRecords, 1, kSortChunkRecords),
                            std::clamp<std::size_t>(mergeWays, 1, kSortMergeWays)};
    // An exchange sort never moves a record whose key is NaN (it compares
    // neither less nor greater) and nothing passes it, so each stretch of
    // records between NaN keys is sorted on its own; this gives the same order.
    Run track;
    bool stretches = false;
    for (CoordInfo* cursor = record ? record->head : nullptr; cursor;) {
        Run part;
        if (Sortable(cursor)) {
            part = SortStretch(&cursor, limits);
        } else {
            part.Append(cursor);
            cursor = cursor->next;
        }
        if (track.last) {
            track.last->next = part.first;
            part.first->prev = track.last;
            stretches = true;
        } else {
            track.first = part.first;
        }
        track.last = part.last;
    }
    track.Finish();
    if (stretches) {
        for (CoordInfo* r = track.first; r; r = r->next)
            r->head = track.first;
    }
    return track.first;
}

void CStormUtil::SortList() {
    CoordInfo* current = g_currentRecord;
    if (!current || (!current->prev && !current->next))
        return;
    SortTrack(current);
    g_currentRecord = current;
}

void CStormUtil::DeleteCurrent() {
    CoordInfo* current = g_currentRecord;
    if (!current)
        return;
    CoordInfo* prev = current->prev;
    CoordInfo* next = current->next;
    if (prev)
        prev->next = next;
    if (next)
        next->prev = prev;
    delete current;
    if (prev) {
        g_currentRecord = prev;
    } else if (next) {
        g_currentRecord = next;
        for (CoordInfo* r = next; r; r = r->next)
            r->head = next;
    } else {
        g_currentRecord = nullptr;
    }
}

void CStormUtil::BackupList() {
    FreeList(&g_backupRecord);
    if (!g_currentRecord)
        return;
    CoordInfo* last = nullptr;
    CoordInfo* backupCurrent = nullptr;
    for (const CoordInfo* source = g_currentRecord->head; source; source = source->next) {
        CoordInfo* copy = AppendRecord(&last);
        if (!copy) {
            // A partial copy would let Cancel lose records; there is no copy at all instead.
            FreeList(&last);
            throw std::bad_alloc();
        }
        copy->longitude = source->longitude;
        copy->latitude = source->latitude;
        copy->stormType = source->stormType;
        copy->direction = source->direction;
        copy->travelSpeed = source->travelSpeed;
        copy->windSpeed = source->windSpeed;
        copy->pressure = source->pressure;
        copy->dateText = source->dateText;
        copy->timeText = source->timeText;
        copy->isPM = source->isPM;
        copy->timeKey = source->timeKey;
        if (source == g_currentRecord)
            backupCurrent = copy;
    }
    g_backupRecord = backupCurrent;
}

void CStormUtil::RestoreList() {
    FreeList(&g_currentRecord);
    g_currentRecord = g_backupRecord;
    g_backupRecord = nullptr;
}
