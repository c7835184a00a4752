#pragma once

#include "app/mainframe.h"
#include "app/squallapp.h"
#include "platform/filedialog.h"
#include "platform/helpviewer.h"
#include "platform/messagebox.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

// Readable test messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class CDocument;
class CView;

// Runs the real application object on a temporary profile folder and working
// folder, with every blocking window replaced: message boxes answer from a
// script and are recorded, file dialogs return scripted paths, modal dialogs
// (cancelled unless a test answers them) and help requests are recorded.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts (or starts again, after Stop) the application.
    void Start();
    // Ends it as the program does at exit: the profile is written.
    void Stop();

    CMainFrame* Frame() const;
    CDocument* Doc() const;
    CView* View() const;
    // Sends a command the way the menu, a key and a button do.
    bool Command(unsigned id);
    // The state the update handlers give the command's menu item.
    bool MenuEnabled(unsigned id);
    bool MenuChecked(unsigned id);
    // The text of the profile file.
    QByteArray ProfileText() const;
    QString TempPath(const QString& name) const;
    // Writes a storm file of the given number of records.
    void WriteStorm(const QString& path, int records) const;
    static void Settle();

    QTemporaryDir m_dir;
    QString m_oldCwd;
    QByteArray m_oldConfig;
    std::unique_ptr<CSquallApp> m_app;

    std::vector<MessageBoxRequest> m_boxes;
    std::deque<int> m_answers; // the next answers of message boxes; IDOK when none
    std::vector<FileDialogRequest> m_fileDialogs;
    std::deque<QString> m_paths; // the next file dialog results; cancelled when none
    std::vector<HelpRequest> m_help;
    std::vector<QString> m_modalTitles;
    std::function<int(QDialog&)> m_modal;
};
