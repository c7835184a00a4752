#pragma once

#include <QFrame>
#include <vector>

class CFrameWnd;
class QHBoxLayout;
class QLabel;

// A status bar of text panes docked at the bottom of its frame. Each pane has
// a width in pixels; a pane with SBPS_STRETCH also takes the width left over.
// It shows only what the program writes into it.
class CStatusBar : public QFrame {
    Q_OBJECT
public:
    CStatusBar();

    bool Create(CFrameWnd* parent, unsigned id);
    bool SetIndicators(const unsigned* ids, int count);
    void SetPaneInfo(int index, unsigned id, unsigned style, int width);
    void GetPaneInfo(int index, unsigned& id, unsigned& style, int& width) const;
    bool SetPaneText(int index, const QString& text, bool update = true);
    QString GetPaneText(int index) const;
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    // The pane's label, for its geometry.
    QLabel* Pane(int index) const;
    // Repaints at once what changed.
    void UpdateWindow();

private:
    struct PaneInfo {
        unsigned id;
        unsigned style;
        int width;
        QLabel* label;
    };
    QHBoxLayout* m_layout;
    std::vector<PaneInfo> m_panes;
};
