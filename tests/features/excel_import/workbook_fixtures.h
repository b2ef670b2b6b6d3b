/*
 * Loads a named workbook whole from the directory that DOVREL_WORKBOOK_FIXTURES gives as a string
 * literal, and throws when it cannot be opened.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <stdexcept>

namespace dovrel::test {

inline QString workbookPath(const QString& name) {
    return QStringLiteral(DOVREL_WORKBOOK_FIXTURES "/") + name;
}

inline QByteArray workbook(const QString& name) {
    QFile file(workbookPath(name));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("missing fixture");
    return file.readAll();
}

}  // namespace dovrel::test
