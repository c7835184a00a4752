#include "platform/shownname.h"

#include "platform/showntext.h"

QString ShownName(const QString& name) {
    QString shown;
    shown.reserve(name.size());
    for (const QChar c : name) {
        if (SteersText(c.unicode()))
            shown += QString::fromStdString(ShownCodePoint(c.unicode()));
        else
            shown += c;
    }
    return shown;
}
