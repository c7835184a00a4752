#include "tests/support/wellformedxml.h"

#include <QByteArray>
#include <QXmlStreamReader>

::testing::AssertionResult IsWellFormedXml(std::string_view bytes) {
    QXmlStreamReader reader(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    int elements = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            ++elements;
    }
    if (reader.hasError())
        return ::testing::AssertionFailure()
               << "not well-formed XML: " << reader.errorString().toStdString() << " at line "
               << reader.lineNumber() << ", column " << reader.columnNumber();
    if (elements == 0)
        return ::testing::AssertionFailure() << "no XML element at all";
    return ::testing::AssertionSuccess();
}
