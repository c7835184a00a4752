#include "platform/cdc.h"
#include "platform/modalrun.h"
#include "platform/winapp.h"
#include "view/squallview.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

namespace {

QPrinter& JobPrinter(std::unique_ptr<QPrinter>& fallback) {
    if (CWinApp* app = AfxGetApp())
        return app->GetPrinter();
    if (!fallback)
        fallback = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *fallback;
}

} // namespace

bool CSquallView::OnPreparePrinting(CPrintInfo* pInfo) {
    pInfo->SetMaxPage(1);
    return DoPreparePrinting(this, pInfo);
}

void CSquallView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void CSquallView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {
    // The screen picture is drawn afresh after the page.
    RequestRepaint();
}

void CSquallView::PrintOnePage(QPrinter& printer, CPrintInfo& info) {
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    CDC dc(&painter, true);
    OnBeginPrinting(&dc, &info);
    info.m_nCurPage = 1;
    OnPrepareDC(&dc, &info);
    OnDraw(&dc);
    OnEndPrinting(&dc, &info);
    painter.end();
}

void CSquallView::OnFilePrint() {
    std::unique_ptr<QPrinter> fallback;
    CPrintInfo info;
    info.m_pPrinter = &JobPrinter(fallback);
    if (!OnPreparePrinting(&info))
        return;
    PrintOnePage(*info.m_pPrinter, info);
}

void CSquallView::OnFilePrintPreview() {
    std::unique_ptr<QPrinter> fallback;
    CPrintInfo info;
    info.m_pPrinter = &JobPrinter(fallback);
    info.m_bPreview = true;
    if (!OnPreparePrinting(&info))
        return;
    QPrintPreviewDialog preview(info.m_pPrinter, this);
    preview.setWindowTitle(QStringLiteral("Print Preview"));
    // Qt's preview offers Print but no way back without printing but the title bar.
    if (auto* tools = preview.findChild<QToolBar*>()) {
        tools->addSeparator();
        tools->addAction(QStringLiteral("Close"), &preview, &QDialog::reject);
    }
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this, &info](QPrinter* printer) { PrintOnePage(*printer, info); });
    RunModal(preview);
}
