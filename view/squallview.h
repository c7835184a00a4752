#pragma once

#include "model/stormutil.h"
#include "platform/picture.h"
#include "platform/printinfo.h"
#include "platform/scrollview.h"
#include "view/citylabelcache.h"
#include "view/gridlayer.h"
#include "view/pictureslots.h"
#include "view/statustext.h"

#include <QPoint>
#include <QSize>
#include <QTransform>
#include <array>
#include <cstdint>
#include <string>

class CDC;
class CInputHold;
class CCmdUI;
class CInfoDialogLauncher;
class QPrinter;
struct CoordInfo;

// The map view of the storm: the map picture with grid, cities, the storm's
// symbol, warning flag and path, the printed information panel, and the
// navigation and animation commands.
class CSquallView : public CScrollView {
public:
    CSquallView();
    ~CSquallView() override;

    // Framework overrides.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    virtual bool OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    const CommandMap* GetCommandMap() const override;

    // The view's own painting operations, in this order.
    virtual void DrawMap(CDC* pDC);
    virtual void DrawStormSymbol(CDC* pDC);
    virtual void EraseStormSymbol(CDC* pDC);
    virtual void DrawGridAndCities(CDC* pDC);
    virtual void DrawPath(CDC* pDC);
    virtual void DrawInfoPanel(CDC* pDC);
    virtual void UpdateStatusBar();
    virtual void UpdateScrollSizes();
    virtual int LatitudeToY(double latNorth);
    virtual int LongitudeToX(double lonWest);
    virtual void AnimateTrack(CDC* pDC);

    // Navigation and display commands.
    void OnMotionFirst();
    void OnMotionPrev();
    void OnMotionNext();
    void OnMotionLast();
    void OnMotionAnimation();
    void OnRotateStorm();
    void OnShrinkGrow();
    void OnUpdateMotionFirst(CCmdUI* pCmdUI);
    void OnUpdateMotionPrev(CCmdUI* pCmdUI);
    void OnUpdateMotionNext(CCmdUI* pCmdUI);
    void OnUpdateMotionLast(CCmdUI* pCmdUI);
    void OnUpdateMotionAnimation(CCmdUI* pCmdUI);
    void OnUpdateRotateStorm(CCmdUI* pCmdUI);
    void OnUpdateShrinkGrow(CCmdUI* pCmdUI);

    // File Print and Print Preview: one page drawn by OnDraw on the printer.
    void OnFilePrint();
    void OnFilePrintPreview();
    // Draws the single page of a job onto a printer already set up.
    void PrintOnePage(QPrinter& printer, CPrintInfo& info);

    // Mouse and dialog commands; the dialogs themselves come from the
    // launcher the program's shell gives the view.
    void SetInfoDialogs(CInfoDialogLauncher* launcher) { m_infoDialogs = launcher; }
    void OnLButtonDown(unsigned flags, QPoint point) override;
    void OnRButtonDown(unsigned flags, QPoint point) override;
    virtual void OnStormInformation();
    virtual void OnCityInformation();
    virtual void OnCheckList();
    void OnUpdateStormInformation(CCmdUI* pCmdUI);
    void OnUpdateCityInformation(CCmdUI* pCmdUI);
    void OnUpdateCheckList(CCmdUI* pCmdUI);

    bool RotateStorm() const { return m_bRotateStorm == 1; }
    const CPicture& Picture(int slot) const { return m_pictures[static_cast<std::size_t>(slot)]; }
    // Replaces a loaded picture (tests use plain stand-ins).
    void SetPicture(int slot, const CPicture& picture);
    // Loads the ten pictures now if the first update has not done so.
    void LoadPictures();

protected:
    // Each paint of the window: a device context on the canvas, then
    // OnPrepareDC and OnDraw.
    void PaintCanvas(QImage& canvas) override;

    // Blanks the client area right of and below the 1:1 picture.
    void ClearBesidePicture(CDC* pDC);
    // Whether the canvas still holds a map drawn under the mapping the device
    // context has now, so that a step may leave it as it is.
    bool MapStillOnCanvas(const CDC* pDC) const;

    // Where the view meets its window, frame and document; a headless
    // renderer overrides these.
    virtual QSize ClientSize() const;
    // Device pixels of the canvas per unit of the client area.
    virtual double DeviceRatio() const;
    virtual QPoint ScrollPosition() const;
    virtual void ApplyScrollSizes(bool scrollable);
    virtual void RequestRepaint();
    virtual void ShowPaintedNow();
    virtual bool SetStatusPanes(const StatusPaneTexts& panes);
    virtual std::string StormTitle() const;
    virtual void SetBusyCursor(bool busy);
    virtual void ReportDrawingError(const char* caption, const char* text);
    // Miles between a city and the storm, by the utility's distance.
    virtual double CityDistance(double cityLat, double cityLon, double stormLat, double stormLon);
    // The pause between two animation steps; a busy wait that lets no input in.
    virtual void AnimationDelay(int milliseconds);
    // Whether Escape was pressed since the animation pass began; every other
    // input waits in hold until the pass ends.
    virtual bool StopRequested(CInputHold& hold);

    CStormUtil m_util;
    std::array<CPicture, kPictureCount> m_pictures;
    std::array<PictureSize, kPictureCount> m_pictureSize{};
    std::array<std::int16_t, 2> m_symbolPos{};
    std::int16_t m_bFirstUpdate = 1;
    std::int16_t m_bRotateStorm = 1;
    // Set for the last step of an animation pass: the symbol does not turn.
    bool m_bSymbolAtRest = false;
    // Where the last screen map was drawn: its mapping and canvas size.
    bool m_bMapOnCanvas = false;
    QTransform m_mapTransform;
    QSize m_mapCanvasSize;
    // What grid and cities left on the screen canvas, and the canvas as the
    // last paint left it.
    CGridLayer m_gridLayer;
    CCityLabelCache m_cityLabels;
    qint64 m_canvasKey = 0;
    CInfoDialogLauncher* m_infoDialogs = nullptr;
};
