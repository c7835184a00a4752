#pragma once

#include "view/squallview.h"

#include <QImage>
#include <QSize>
#include <functional>
#include <string>

class QPainter;

// The map view without a window: paints into an image of a given client
// size, or onto a printed page, with the very drawing steps of the window.
class CHeadlessView : public CSquallView {
public:
    explicit CHeadlessView(QSize clientSize = QSize(1024, 768));

    void SetClientSize(QSize size);
    // Device pixels per unit of the client area (a screen's scale factor);
    // the canvas is made anew with the client size times this, rounded.
    void SetDeviceRatio(double ratio);
    void SetTitle(std::string title) { m_title = std::move(title); }

    // The persistent canvas of the client area; a paint draws into it and
    // keeps what it does not draw.
    QImage& Canvas() { return m_canvas; }
    // One screen paint (OnPrepareDC, then OnDraw) into the canvas.
    void Paint();
    // One printed page on a painter that is active on a printer or PDF.
    void PrintPage(QPainter& painter);

    // What the paint reported to the window around it.
    const StatusPaneTexts& StatusPanes() const { return m_panes; }
    int RepaintRequests() const { return m_repaintRequests; }
    // Called after each animation step has been drawn, and for each pause.
    std::function<void()> onStepShown;
    std::function<void(int)> onDelay;
    // Asked after each pause whether the user pressed Escape; none: never.
    std::function<bool()> onStopPoll;

protected:
    QSize ClientSize() const override { return m_clientSize; }
    double DeviceRatio() const override { return m_ratio; }
    QPoint ScrollPosition() const override { return QPoint(0, 0); }
    void ApplyScrollSizes(bool /*scrollable*/) override {}
    void RequestRepaint() override { ++m_repaintRequests; }
    void ShowPaintedNow() override;
    bool SetStatusPanes(const StatusPaneTexts& panes) override;
    std::string StormTitle() const override { return m_title; }
    void SetBusyCursor(bool /*busy*/) override {}
    void AnimationDelay(int milliseconds) override;
    bool StopRequested(CInputHold& hold) override;

private:
    QSize m_clientSize;
    double m_ratio = 1.0;
    QImage m_canvas;
    std::string m_title = "UNTITLED";
    StatusPaneTexts m_panes;
    int m_repaintRequests = 0;
};
