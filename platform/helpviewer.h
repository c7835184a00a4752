#pragma once

#include "platform/restypes.h"

#include <QString>
#include <functional>
#include <vector>

class QTextBrowser;
class QWidget;

enum class HelpCommand {
    Context,    // the topic of a context number
    Index,      // the contents page
    HelpOnHelp, // how to use the help viewer
};

struct HelpRequest {
    HelpCommand command;
    unsigned context; // for Context
};

using HelpHandler = std::function<void(const HelpRequest&)>;

// The topics that ship with the program, and the pages for the index and for
// help on help; the application sets them once.
void SetHelpTopics(const std::vector<HelpTopicDef>* topics, QString indexFile, QString usingFile);
// The file of a request (":/help/..."); the index for a context with no topic.
QString HelpFileFor(const HelpRequest& request);

// Opens the help viewer on the request's topic.
void WinHelp(unsigned context, HelpCommand command = HelpCommand::Context);

// Tests install a handler that records the request; an empty one restores the
// real viewer. Returns the old handler.
HelpHandler SetHelpHandler(HelpHandler handler);

// The real viewer window, made at its first use and kept for the program's
// life (null before that).
QWidget* HelpViewerWindow();
