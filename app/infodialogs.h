#pragma once

#include "view/infodialoglauncher.h"

// Opens the dialogs of the dialog layer for the map view.
class CInfoDialogs : public CInfoDialogLauncher {
public:
    int RunStormInformation(bool& trackChanged) override;
    int RunCityInformation() override;
    int RunCheckList() override;
};

// The one launcher the program's views share.
CInfoDialogs& TheInfoDialogs();
