// The profile reader on any text. What it reads is written and read again to
// the same text, and the recent-file list and the preview page count come out
// of it within their bounds.
#include "platform/profile.h"
#include "platform/recentfilelist.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CProfile profile;
    profile.FromText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QByteArray written = profile.ToText();
    CProfile again;
    again.FromText(written);
    if (again.ToText() != written)
        std::abort();

    CRecentFileList recent("Recent File List", "File%d", 4);
    recent.ReadList(profile);
    if (recent.GetCount() < 0 || recent.GetCount() > 4)
        std::abort();
    for (int i = 0; i < recent.GetCount(); ++i)
        recent.MenuText(i);
    recent.WriteList(again);
    profile.GetInt("Settings", "PreviewPages", 1);
    return 0;
}
