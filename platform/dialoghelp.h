#pragma once

#include <functional>

// Help requests of dialogs, by context number (the command base plus the
// command id). The application installs the help viewer here; tests record.
using HelpRequestHandler = std::function<void(unsigned long context)>;
HelpRequestHandler SetHelpRequestHandler(HelpRequestHandler handler);
void RequestHelpContext(unsigned long context);

// Context numbers of commands start here.
inline constexpr unsigned long HID_BASE_COMMAND = 0x10000;
