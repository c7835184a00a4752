#include "platform/cmdtarget.h"

#include "platform/cmdui.h"

const CommandMap* CCmdTarget::GetCommandMap() const {
    static const CommandMap map{nullptr, {}};
    return &map;
}

bool CCmdTarget::OnCmdMsg(unsigned id, CCmdUI* ui) {
    return DispatchOwnMap(id, ui);
}

bool CCmdTarget::DispatchOwnMap(unsigned id, CCmdUI* ui) {
    // The derived class's entries come first, so it can replace an update
    // handler of its base while the base still carries the command out.
    for (const CommandMap* map = GetCommandMap(); map; map = map->base) {
        for (const CommandMapEntry& e : map->entries) {
            if (e.id != id)
                continue;
            if (!ui) {
                if (!e.handler)
                    continue;
                e.handler(*this);
                return true;
            }
            if (e.update)
                e.update(*this, *ui);
            return true;
        }
    }
    return false;
}

CommandState QueryCommandState(CCmdTarget& route, unsigned id) {
    CCmdUI ui(id);
    CommandState state;
    state.handled = route.OnCmdMsg(id, &ui);
    if (!state.handled)
        return state; // nobody takes it: disabled, as the framework does
    state.enabled = ui.m_bEnableChanged ? ui.m_bEnabled : true;
    state.checkChanged = ui.m_bCheckChanged;
    state.check = ui.m_nCheck;
    return state;
}
