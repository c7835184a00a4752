#pragma once

#include <QFont>
#include <QFrame>
#include <QStringList>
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
    // The longest texts each pane must show whole. The panes keep the
    // proportions of their given widths and grow together, never shrink, until
    // every pane holds its longest text in the font in use (refitted when the
    // font or style changes). The bar never needs more than the width of the
    // screen it is on: where the texts would not fit there, the panes take a
    // smaller type; on a screen narrower still, pane 0 gives way
    // and then the others shrink below their texts.
    void SetPaneLongestTexts(const std::vector<QStringList>& texts);
    // The factor by which the given widths are widened (1 when they suffice).
    double PaneScale() const { return m_scale; }
    void GetPaneInfo(int index, unsigned& id, unsigned& style, int& width) const;
    bool SetPaneText(int index, const QString& text, bool update = true);
    QString GetPaneText(int index) const;
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    // The pane's label, for its geometry.
    QLabel* Pane(int index) const;
    // Repaints at once what changed.
    void UpdateWindow();

protected:
    void changeEvent(QEvent* event) override;

private:
    void FitPanes();
    // The factor the given widths need for every longest text in that type.
    double ScaleNeeded(const QFont& type) const;
    // The bar's width with the given widths times scale.
    int BarWidth(double scale) const;
    void GiveWay(int room);

    struct PaneInfo {
        unsigned id;
        unsigned style;
        int width;
        QLabel* label;
        QStringList longest;
    };
    QHBoxLayout* m_layout;
    std::vector<PaneInfo> m_panes;
    double m_scale = 1.0;
};
