#pragma once

#include <QList>

class QTableView;

namespace dovrel {

// The columns of a table that give way when the table is narrower than its columns: a
// description cut short or scrolled out of sight, while figures and actions stay whole.
struct GivingWayColumns {
    static void set(QTableView* table, const QList<int>& columns);
    static QList<int> of(const QTableView* table);
};

}  // namespace dovrel
