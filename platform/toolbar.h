#pragma once

#include <QImage>
#include <QToolBar>
#include <vector>

class CFrameWnd;

// A toolbar docked at the top of its frame. Its button images are cut from
// one strip of equal images, one per button in button order; a gap
// (ID_SEPARATOR) takes no image.
class CToolBar : public QToolBar {
    Q_OBJECT
public:
    CToolBar();

    bool Create(CFrameWnd* parent, unsigned id);
    // Loads the strip, e.g. ":/pictures/toolbar.png"; false when it cannot.
    bool LoadBitmap(const QString& resource, QSize imageSize = {16, 15});
    // Sets the buttons; names (may be null) become the buttons' tool tips.
    bool SetButtons(const unsigned* ids, int count, const char* const* names = nullptr);

    // The command of each entry, ID_SEPARATOR for a gap.
    unsigned GetItemID(int index) const;
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // The action of an entry; null for a gap.
    QAction* GetItemAction(int index) const;

private:
    CFrameWnd* m_pFrame = nullptr;
    QImage m_strip;
    QSize m_imageSize{16, 15};
    std::vector<std::pair<unsigned, QAction*>> m_items;
};
