#include "platform/printinfo.h"

#include "platform/modalrun.h"

#include <QPrintDialog>
#include <QPrinter>

bool DoPreparePrinting(QWidget* owner, CPrintInfo* info) {
    if (!info || !info->m_pPrinter)
        return false;
    if (info->m_bPreview)
        return true;
    QPrintDialog dialog(info->m_pPrinter, owner);
    dialog.setMinMax(info->m_nMinPage, info->m_nMaxPage);
    dialog.setFromTo(info->m_nMinPage, info->m_nMaxPage);
    return RunModal(dialog) == QDialog::Accepted;
}
