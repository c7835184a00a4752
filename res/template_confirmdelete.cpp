#include "platform/frameworkids.h"
#include "res/dialogtemplates.h"

#include <array>

namespace {

using K = DlgItemKind;

constexpr std::array<DlgItemTemplate, 3> kItems{{
    {IDC_STATIC, K::Static,
     "You are about to delete the current selection.\n\nIf you change your mind you can press "
     "Cancel instead of Ok to Not Save Changes.\n\nAre you sure you want to do this?",
     28, 4, 101, 76, DIF_NONE},
    {IDOK, K::DefPushButton, "Yes", 21, 86, 50, 14, DIF_TABSTOP},
    {IDCANCEL, K::PushButton, "No", 85, 86, 50, 14, DIF_TABSTOP},
}};

} // namespace

const DlgTemplate g_confirmDeleteTemplate{
    IDD_CONFIRM_DELETE, "Delete Coordinate", 161, 108, "MS Sans Serif", 8, kItems, {}};
