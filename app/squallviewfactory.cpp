#include "app/infodialogs.h"
#include "app/mapview.h"
#include "view/squallview.h"

CView* MakeSquallView() {
    auto* view = new CSquallView;
    view->SetInfoDialogs(&TheInfoDialogs());
    return view;
}
