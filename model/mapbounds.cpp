#include "model/mapbounds.h"

#include "model/stormutil.h"

bool IsOnMap(const CoordInfo& record) {
    // Written so that a position at no number is off the map.
    return record.latitude >= kMapSouth && record.latitude <= kMapNorth &&
           record.longitude >= kMapEast && record.longitude <= kMapWest;
}

int CountOffMap(const CoordInfo* record) {
    int count = 0;
    for (const CoordInfo* r = record ? record->head : nullptr; r != nullptr; r = r->next)
        count += IsOnMap(*r) ? 0 : 1;
    return count;
}

bool KeepOnMap(CoordInfo** track) {
    CStormUtil util;
    CoordInfo* kept = nullptr;
    for (const CoordInfo* r = *track ? (*track)->head : nullptr; r != nullptr; r = r->next) {
        if (!IsOnMap(*r))
            continue;
        CoordInfo* copy = util.AppendRecord(&kept);
        if (copy == nullptr) {
            util.FreeList(&kept);
            return false;
        }
        CoordInfo* const head = copy->head;
        CoordInfo* const prev = copy->prev;
        *copy = *r;
        copy->head = head;
        copy->prev = prev;
        copy->next = nullptr;
    }
    util.FreeList(track);
    *track = kept;
    return true;
}
