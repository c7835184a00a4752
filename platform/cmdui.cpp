#include "platform/cmdui.h"

void CCmdUI::Enable(bool on) {
    m_bEnableChanged = true;
    m_bEnabled = on;
}

void CCmdUI::SetCheck(int check) {
    m_bCheckChanged = true;
    m_nCheck = check;
}

void CCmdUI::SetText(const char* text) {
    m_bTextChanged = true;
    m_text = text;
}
