#pragma once

#include "platform/restypes.h"

#include <vector>

// The help topics that ship with the program, as files under ":/help/".
extern const std::vector<HelpTopicDef> g_helpTopics;
inline constexpr const char* kHelpIndexFile = "index.html";
inline constexpr const char* kHelpUsingFile = "usinghelp.html";
