#pragma once

#include "platform/winapp.h"

// The application object: sets the dialogs' look, loads the profile,
// registers the storm's document template and opens an empty storm in a
// maximized window.
class CSquallApp : public CWinApp {
public:
    CSquallApp();

    bool InitInstance() override;
    const CommandMap* GetCommandMap() const override;

    void OnAppAbout();
};
