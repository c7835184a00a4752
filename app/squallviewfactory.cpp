#include "app/mapview.h"
#include "view/squallview.h"

CView* MakeSquallView() {
    return new CSquallView;
}
