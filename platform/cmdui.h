#pragma once

// The state an update handler gives a command before its menu item opens or
// its toolbar button is shown. The framework reads it back afterwards.
class CCmdUI {
public:
    explicit CCmdUI(unsigned id) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(bool on = true);
    virtual void SetCheck(int check = 1); // 0 clear, 1 checked
    virtual void SetText(const char* text);

    unsigned m_nID;

    // What the handler said; unset fields keep the item as it was.
    bool m_bEnableChanged = false;
    bool m_bEnabled = true;
    bool m_bCheckChanged = false;
    int m_nCheck = 0;
    bool m_bTextChanged = false;
    const char* m_text = nullptr;
};
