#pragma once

#include "platform/restypes.h"

#include <vector>

// The accelerator table (resource 2).
extern const std::vector<AccelDef> g_accelerators;
