#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace dovrel {

// The first sheet of a workbook as trimmed texts; every row is as long as the headers.
struct ParsedExcelSheet {
    QString sheetName;
    QStringList headers;
    QList<QStringList> rows;

    friend bool operator==(const ParsedExcelSheet&, const ParsedExcelSheet&) = default;
};

}  // namespace dovrel
