#include "platform/frameworkids.h"
#include "res/commandids.h"
#include "view/squallview.h"

const CommandMap* CSquallView::GetCommandMap() const {
    using V = CSquallView;
    static const CommandMap map{
        CScrollView::GetCommandMap(),
        {
            OnCommand<V>(ID_MOTION_FIRST, &V::OnMotionFirst, &V::OnUpdateMotionFirst),
            OnCommand<V>(ID_MOTION_PREV, &V::OnMotionPrev, &V::OnUpdateMotionPrev),
            OnCommand<V>(ID_MOTION_NEXT, &V::OnMotionNext, &V::OnUpdateMotionNext),
            OnCommand<V>(ID_MOTION_LAST, &V::OnMotionLast, &V::OnUpdateMotionLast),
            OnCommand<V>(ID_MOTION_ANIMATION, &V::OnMotionAnimation, &V::OnUpdateMotionAnimation),
            OnCommand<V>(ID_PREF_ROTATE_STORM, &V::OnRotateStorm, &V::OnUpdateRotateStorm),
            OnCommand<V>(ID_PREF_SHRINK_GROW, &V::OnShrinkGrow, &V::OnUpdateShrinkGrow),
            OnCommand<V>(ID_INFO_STORM, &V::OnStormInformation, &V::OnUpdateStormInformation),
            OnCommand<V>(ID_INFO_CITY, &V::OnCityInformation, &V::OnUpdateCityInformation),
            OnCommand<V>(ID_INFO_CHECKLIST, &V::OnCheckList, &V::OnUpdateCheckList),
            OnCommand<V>(ID_FILE_PRINT, &V::OnFilePrint),
            OnCommand<V>(ID_FILE_PRINT_PREVIEW, &V::OnFilePrintPreview),
        },
    };
    return &map;
}
