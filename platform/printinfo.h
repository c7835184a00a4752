#pragma once

class QPrinter;
class QWidget;

// What a view learns about a print job and tells it: the printer, the page
// range, and whether the pages go to print preview.
struct CPrintInfo {
    QPrinter* m_pPrinter = nullptr;
    bool m_bPreview = false;
    int m_nMinPage = 1;
    int m_nMaxPage = 0xFFFF;
    int m_nCurPage = 1;

    void SetMinPage(int page) { m_nMinPage = page; }
    void SetMaxPage(int page) { m_nMaxPage = page; }
    int GetMaxPage() const { return m_nMaxPage; }
};

// The framework's preparation of a job: the print dialog for the printer of
// the job (print preview needs none). False when the user cancelled.
bool DoPreparePrinting(QWidget* owner, CPrintInfo* info);
