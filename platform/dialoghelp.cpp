#include "platform/dialoghelp.h"

namespace {

HelpRequestHandler& Handler() {
    static HelpRequestHandler handler;
    return handler;
}

} // namespace

HelpRequestHandler SetHelpRequestHandler(HelpRequestHandler handler) {
    HelpRequestHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

void RequestHelpContext(unsigned long context) {
    if (Handler())
        Handler()(context);
}
