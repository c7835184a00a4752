#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QLabel;

// The about box on template 100: the icon, the program's name and version,
// OK, and a framed block of five contact lines filled from the strings set
// in the constructor.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    int DoModal();

    // The contact lines, copied into the block when the box is shown.
    std::array<QString, 5> m_lines;

    QLabel* Line(int index) const { return m_lineLabels[index]; }

private:
    std::array<QLabel*, 5> m_lineLabels{};
};
