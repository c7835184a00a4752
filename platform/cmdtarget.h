#pragma once

#include <functional>
#include <vector>

class CCmdUI;
class CCmdTarget;

// One line of a class's command map: the command it handles, how, and the
// update handler that enables it and sets its check mark. Either may be empty.
struct CommandMapEntry {
    unsigned id;
    std::function<void(CCmdTarget&)> handler;
    std::function<void(CCmdTarget&, CCmdUI&)> update;
};

// A class's own entries plus the map of its base class, searched after them.
struct CommandMap {
    const CommandMap* base;
    std::vector<CommandMapEntry> entries;
};

// Builds a map entry from member functions of T.
template <class T>
CommandMapEntry OnCommand(unsigned id, void (T::*handler)(), void (T::*update)(CCmdUI*) = nullptr) {
    CommandMapEntry e{id, {}, {}};
    if (handler)
        e.handler = [handler](CCmdTarget& t) { (static_cast<T&>(t).*handler)(); };
    if (update)
        e.update = [update](CCmdTarget& t, CCmdUI& ui) { (static_cast<T&>(t).*update)(&ui); };
    return e;
}

// An update handler with no command handler of the same class.
template <class T> CommandMapEntry OnUpdateCommand(unsigned id, void (T::*update)(CCmdUI*)) {
    return OnCommand<T>(id, nullptr, update);
}

// Anything that can receive commands. Routing is done by OnCmdMsg, which
// classes override to pass a command on to other targets.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // With ui null: carry out the command; with ui set: run its update handler.
    // Returns true when some target in the route has the command in its map.
    virtual bool OnCmdMsg(unsigned id, CCmdUI* ui);

    // The map of the most derived class; each class with commands overrides it.
    virtual const CommandMap* GetCommandMap() const;

protected:
    // Looks the command up in this object's own maps only.
    bool DispatchOwnMap(unsigned id, CCmdUI* ui);
};

// Asks the route whether a command may run: the update handler's verdict when
// there is one; otherwise enabled exactly when some target handles it.
struct CommandState {
    bool handled = false; // some target has the command in its map
    bool enabled = false;
    bool checkChanged = false;
    int check = 0;
};
CommandState QueryCommandState(CCmdTarget& route, unsigned id);
