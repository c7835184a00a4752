#include "platform/toolbar.h"

#include "platform/ctrlid.h"
#include "platform/framewnd.h"
#include "platform/frameworkids.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>

CToolBar::CToolBar() {
    setMovable(false);
    setFloatable(false);
    toggleViewAction()->setVisible(false);
}

bool CToolBar::Create(CFrameWnd* parent, unsigned id) {
    if (!parent)
        return false;
    m_pFrame = parent;
    setObjectName("toolbar");
    SetDlgCtrlID(this, id);
    parent->addToolBar(Qt::TopToolBarArea, this);
    setVisible(true);
    return true;
}

bool CToolBar::LoadBitmap(const QString& resource, QSize imageSize) {
    QImage strip(resource);
    if (strip.isNull() || strip.height() < imageSize.height())
        return false;
    m_strip = strip;
    m_imageSize = imageSize;
    setIconSize(imageSize);
    return true;
}

bool CToolBar::SetButtons(const unsigned* ids, int count, const char* const* names) {
    clear();
    m_items.clear();
    int image = 0;
    for (int i = 0; i < count; ++i) {
        if (ids[i] == ID_SEPARATOR) {
            addSeparator();
            m_items.emplace_back(ID_SEPARATOR, nullptr);
            continue;
        }
        const QRect source(image * m_imageSize.width(), 0, m_imageSize.width(),
                           m_imageSize.height());
        if (m_strip.isNull() || source.right() >= m_strip.width())
            return false; // not enough images for the buttons
        ++image;
        auto* action =
            new QAction(QIcon(QPixmap::fromImage(m_strip.copy(source))),
                        names && names[i] ? QString::fromUtf8(names[i]) : QString(), this);
        const unsigned id = ids[i];
        if (m_pFrame) {
            m_pFrame->RegisterCommandAction(action, id);
            connect(action, &QAction::triggered, m_pFrame,
                    [frame = m_pFrame, id] { frame->ExecuteCommand(id); });
        }
        addAction(action);
        m_items.emplace_back(id, action);
    }
    return true;
}

unsigned CToolBar::GetItemID(int index) const {
    return index >= 0 && index < GetCount() ? m_items[index].first : ID_SEPARATOR;
}

QAction* CToolBar::GetItemAction(int index) const {
    return index >= 0 && index < GetCount() ? m_items[index].second : nullptr;
}
