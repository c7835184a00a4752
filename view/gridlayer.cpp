#include "view/gridlayer.h"

bool GridItem::operator==(const GridItem& other) const {
    return isText == other.isText && from == other.from && to == other.to && text == other.text &&
           colour == other.colour && bounds == other.bounds;
}

void CGridLayer::Forget() {
    m_known = false;
    m_items.clear();
    m_damage.Clear();
}

bool CGridLayer::MarkChanges(const std::vector<GridItem>& items, const QTransform& mapping,
                             QSize device) {
    if (!m_known || mapping != m_mapping || device != m_device || items.size() != m_items.size())
        return false;
    // A label that changed colour (or anything else) is drawn again with all
    // that lies over it, in order.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!(items[i] == m_items[i])) {
            m_damage.Mark(items[i].bounds);
            m_damage.Mark(m_items[i].bounds);
        }
    }
    return true;
}

void CGridLayer::Drawn(std::vector<GridItem> items, const QTransform& mapping, QSize device) {
    m_known = true;
    m_items = std::move(items);
    m_mapping = mapping;
    m_device = device;
    m_damage.Clear();
}
