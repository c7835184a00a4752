#pragma once

class CView;

// Makes the program's map view.
CView* MakeSquallView();
