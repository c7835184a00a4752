#pragma once

// The three information dialogs as the view opens them. The view knows only
// this interface: the program's shell supplies the real dialogs, and a view
// without a launcher (the tool's headless renderer) opens none.
class CInfoDialogLauncher {
public:
    virtual ~CInfoDialogLauncher() = default;
    // Each runs its dialog modally and returns the code it ended with (IDOK,
    // IDCANCEL, ...); the storm dialog also tells whether it changed the track.
    virtual int RunStormInformation(bool& trackChanged) = 0;
    virtual int RunCityInformation() = 0;
    virtual int RunCheckList() = 0;
};
