#pragma once

// Mapping modes of a device context and of a scroll view's sizes: text is one
// unit per device pixel with y down; low-English is 0.01 inch per unit with y
// up; anisotropic maps a window extent onto a viewport extent.
enum : int { MM_TEXT = 1, MM_LOENGLISH = 2, MM_ANISOTROPIC = 8 };
