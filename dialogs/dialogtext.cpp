#include "dialogs/dialogtext.h"

#include "io/charset.h"

QString FromRecordText(std::string_view text) {
    return QString::fromStdString(Cp1252ToUtf8(text));
}

bool ToRecordText(const QString& text, std::string* bytes, QString* refused) {
    std::string character;
    if (Utf8ToCp1252(text.toStdString(), bytes, &character))
        return true;
    if (refused)
        *refused = QString::fromStdString(character);
    return false;
}

std::string ToRecordText(const QString& text) {
    std::string bytes;
    QString refused;
    QString rest = text;
    // Only reached with checked text; a character it cannot hold would be dropped.
    while (!ToRecordText(rest, &bytes, &refused) && !refused.isEmpty())
        rest.remove(refused);
    return bytes;
}

QString RefusedCharacterMessage(const QString& character, const QString& file) {
    return QStringLiteral("The character \"%1\" cannot be stored in %2.\nPlease type the text "
                          "without it.")
        .arg(character, file);
}
