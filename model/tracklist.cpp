// The list operations of CStormUtil: every structural change of a track.
#include "model/stormutil.h"
#include "model/tracksort.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

namespace {

// Stable merge sort of a singly linked run of count records (by next),
// returning the new first record; the last record's next is null.
CoordInfo* MergeSort(CoordInfo* first, std::size_t count) {
    if (count <= 1) {
        if (first)
            first->next = nullptr;
        return first;
    }
    const std::size_t leftCount = count / 2;
    CoordInfo* middle = first;
    for (std::size_t i = 0; i < leftCount; ++i)
        middle = middle->next;
    CoordInfo* left = MergeSort(first, leftCount);
    CoordInfo* right = MergeSort(middle, count - leftCount);
    CoordInfo merged{};
    CoordInfo* tail = &merged;
    while (left && right) {
        // Take from the right only when strictly smaller: equal keys keep their order.
        if (right->timeKey < left->timeKey) {
            tail->next = right;
            right = right->next;
        } else {
            tail->next = left;
            left = left->next;
        }
        tail = tail->next;
    }
    tail->next = left ? left : right;
    return merged.next;
}

// The links of first's list in sorted order, or false when memory for the
// (key, record) pairs is short. Sorting pairs keeps the keys together in memory
// and walks the scattered records only twice.
bool SortByPairs(CoordInfo* first, std::vector<CoordInfo*>& order) {
    std::vector<std::pair<double, CoordInfo*>> pairs;
    try {
        for (CoordInfo* r = first; r; r = r->next)
            pairs.emplace_back(r->timeKey, r);
        order.reserve(pairs.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    const auto less = [](const auto& a, const auto& b) { return a.first < b.first; };
    auto runStart = pairs.begin();
    for (auto it = pairs.begin(); it != pairs.end(); ++it) {
        if (std::isnan(it->first)) {
            std::stable_sort(runStart, it, less);
            runStart = it + 1;
        }
    }
    std::stable_sort(runStart, pairs.end(), less);
    for (const auto& pair : pairs)
        order.push_back(pair.second);
    return true;
}

} // namespace

CoordInfo* SortByLinks(CoordInfo* first) {
    CoordInfo sorted{};
    CoordInfo* tail = &sorted;
    CoordInfo* record = first;
    while (record) {
        if (std::isnan(record->timeKey)) {
            CoordInfo* next = record->next;
            tail->next = record;
            tail = record;
            record = next;
            continue;
        }
        CoordInfo* runFirst = record;
        std::size_t runCount = 0;
        while (record && !std::isnan(record->timeKey)) {
            ++runCount;
            record = record->next;
        }
        tail->next = MergeSort(runFirst, runCount);
        while (tail->next)
            tail = tail->next;
    }
    tail->next = nullptr;
    return sorted.next;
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

void CStormUtil::SortList() {
    CoordInfo* current = g_currentRecord;
    if (!current || (!current->prev && !current->next))
        return;
    // An exchange sort never moves a record whose key is NaN (it compares
    // neither less nor greater) and nothing passes it, so each run of records
    // between NaN keys is sorted on its own; this gives the same order.
    std::vector<CoordInfo*> order;
    if (SortByPairs(current->head, order)) {
        CoordInfo* first = order.front();
        CoordInfo* prev = nullptr;
        for (std::size_t i = 0; i < order.size(); ++i) {
            CoordInfo* r = order[i];
            r->head = first;
            r->prev = prev;
            r->next = i + 1 < order.size() ? order[i + 1] : nullptr;
            prev = r;
        }
    } else {
        CoordInfo* first = SortByLinks(current->head);
        CoordInfo* prev = nullptr;
        for (CoordInfo* r = first; r; r = r->next) {
            r->head = first;
            r->prev = prev;
            prev = r;
        }
    }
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
