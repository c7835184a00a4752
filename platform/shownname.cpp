#include "platform/shownname.h"

namespace {

bool Steers(char16_t c) {
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x061c || c == 0x200e || c == 0x200f ||
           (c >= 0x2028 && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString ShownName(const QString& name) {
    QString shown;
    shown.reserve(name.size());
    for (const QChar c : name) {
        if (Steers(c.unicode()))
            shown += QString("<U+%1>").arg(c.unicode(), 4, 16, QChar('0')).toUpper();
        else
            shown += c;
    }
    return shown;
}
