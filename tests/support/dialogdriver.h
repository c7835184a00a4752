#pragma once

#include "platform/dialog.h"
#include "platform/helpviewer.h"
#include "platform/messagebox.h"
#include "platform/modalrun.h"

#include <QString>
#include <deque>
#include <functional>
#include <vector>

// Drives modal runs and message boxes of the code under test: each modal run
// takes the next script, each message box is recorded and answered.
class DialogDriver {
public:
    using Script = std::function<void(CDialog&)>;

    DialogDriver();
    ~DialogDriver();

    // Scripts are used in the order the dialogs open, nested ones included.
    void Then(Script script) { m_scripts.push_back(std::move(script)); }
    void AnswerBoxesWith(int answer) { m_boxAnswer = answer; }

    std::vector<MessageBoxRequest> boxes;
    std::vector<unsigned> helpContexts;
    int runs = 0;

    QString LastBoxText() const { return boxes.empty() ? QString() : boxes.back().text; }
    QString LastBoxCaption() const { return boxes.empty() ? QString() : boxes.back().caption; }

private:
    std::deque<Script> m_scripts;
    int m_boxAnswer = IDOK;
    ModalRunHandler m_oldRun;
    MessageBoxHandler m_oldBox;
    HelpHandler m_oldHelp;
};

// A dialog ended by its script keeps its end code; one left open counts as closed
// by the close box.
int FinishRun(CDialog& dialog);
