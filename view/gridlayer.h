#pragma once

#include "platform/cdc.h"
#include "view/damagemap.h"

#include <QRegion>
#include <QSize>
#include <QTransform>
#include <string>
#include <vector>

// One line or text of the grid-and-cities drawing, in logical units, with
// the device pixels it may touch.
struct GridItem {
    bool isText = false;
    QPoint from;
    QPoint to;
    std::string text;
    COLORREF colour = 0;
    QRect bounds;

    bool operator==(const GridItem& other) const;
};

// What the last grid-and-cities drawing left on the screen canvas and what
// has been drawn over it since. Lines and labels are drawn without
// antialiasing, so drawing one again where it already lies on top changes no
// pixel: only the places drawn over since need it.
class CGridLayer {
public:
    // Where a device context on the screen canvas records what it draws.
    CDamageMap* Damage() { return &m_damage; }
    // The canvas holds something this layer did not see drawn.
    void Forget();
    // Marks the places where the items must be drawn again; false when
    // they must all be drawn everywhere.
    bool MarkChanges(const std::vector<GridItem>& items, const QTransform& mapping, QSize device);
    // The items are now on top of the canvas everywhere.
    void Drawn(std::vector<GridItem> items, const QTransform& mapping, QSize device);

private:
    bool m_known = false;
    std::vector<GridItem> m_items;
    QTransform m_mapping;
    QSize m_device;
    CDamageMap m_damage;
};
