#include "tests/support/dialogdriver.h"

#include <QApplication>
#include <gtest/gtest.h>

DialogDriver::DialogDriver() {
    m_oldRun = SetModalRunHandler([this](QDialog& qdialog) {
        auto& dialog = dynamic_cast<CDialog&>(qdialog);
        ++runs;
        dialog.show();
        QApplication::processEvents();
        if (m_scripts.empty()) {
            ADD_FAILURE() << "no script for dialog " << dialog.TemplateId();
        } else {
            Script script = std::move(m_scripts.front());
            m_scripts.pop_front();
            script(dialog);
        }
        return FinishRun(dialog);
    });
    m_oldBox = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
        boxes.push_back(request);
        return m_boxAnswer;
    });
    m_oldHelp = SetHelpHandler([this](const HelpRequest& request) {
        if (request.command == HelpCommand::Context)
            helpContexts.push_back(request.context);
    });
}

DialogDriver::~DialogDriver() {
    SetModalRunHandler(std::move(m_oldRun));
    SetMessageBoxHandler(std::move(m_oldBox));
    SetHelpHandler(std::move(m_oldHelp));
    EXPECT_TRUE(m_scripts.empty()) << m_scripts.size() << " scripts were not used";
}

int FinishRun(CDialog& dialog) {
    if (!dialog.IsEnded())
        dialog.close();
    return dialog.IsEnded() ? dialog.ModalResult() : -1;
}
