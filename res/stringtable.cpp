#include "res/stringtable.h"

#include "res/resource.h"

namespace {

struct StringDef {
    unsigned id;
    const char* text;
};

constexpr StringDef kStrings[] = {
    // The document string: window title, new document's title, type name,
    // file-dialog filter, default extension.
    {IDR_MAINFRAME, "Galeplot\nUNTITLED\nGaleplot Document\nGaleplot(*.glw)\n.glw"},
    {AFX_IDS_APP_TITLE, "Galeplot Windows Application"},
};

} // namespace

const char* LoadResString(unsigned id) {
    for (const StringDef& s : kStrings)
        if (s.id == id)
            return s.text;
    return "";
}
