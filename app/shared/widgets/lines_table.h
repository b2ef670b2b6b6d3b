#pragma once

#include <QList>
#include <QStringList>

class QTableView;
class QWidget;

namespace dovrel {

// A read-only table of a document's few lines, at least minimumWidth wide and scrolled
// sideways when narrower; the table is named objectName inside the returned scroller. The
// `sharing` columns (names, notes) share what the others leave; see fitLinesColumns.
QWidget* linesTable(const QString& objectName, const QStringList& headers,
                    const QList<QStringList>& rows, const QList<int>& sharing, int minimumWidth,
                    QWidget* parent = nullptr);

// Every column of `table` but the `sharing` ones as wide as its heading and widest text, so that
// quantities and amounts stay whole; the sharing columns split the rest of the width.
void fitLinesColumns(QTableView* table, const QList<int>& sharing);

}  // namespace dovrel
