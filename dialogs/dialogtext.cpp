#include "dialogs/dialogtext.h"

std::string ToRecordText(const QString& text) {
    return text.toLatin1().toStdString();
}

QString FromRecordText(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
