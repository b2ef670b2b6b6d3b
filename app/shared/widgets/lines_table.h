#pragma once

#include <QList>
#include <QStringList>

class QTableWidget;
class QWidget;

namespace dovrel {

// A read-only table of a document's few lines, at least minimumWidth wide and scrolled
// sideways when narrower; the table is named objectName inside the returned scroller.
QWidget* linesTable(const QString& objectName, const QStringList& headers,
                    const QList<QStringList>& rows, int minimumWidth, QWidget* parent = nullptr);

}  // namespace dovrel
