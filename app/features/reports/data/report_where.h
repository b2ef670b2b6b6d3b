#pragma once

#include "core/database/sqlite_database.h"
#include "features/reports/domain/sales_report.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace dovrel {

// The terms of a WHERE clause and their numbered arguments.
struct ReportWhere {
    QStringList terms;
    QList<SqlValue> args;

    // The placeholder of a new argument.
    QString bind(const SqlValue& value) {
        args << value;
        return QStringLiteral("?%1").arg(args.size());
    }
    void add(const QString& term) { terms << term; }
    // Rows after `after` in newest-first order: older, or as old and stored before it.
    void addBelow(const std::optional<ReportRowKey>& after) {
        if (!after) return;
        const QString at = bind(after->createdAt);
        const QString row = bind(after->row);
        add(QStringLiteral("(created_at < %1 OR (created_at = %1 AND rowid < %2))").arg(at, row));
    }
    QString sql() const {
        return terms.isEmpty() ? QString()
                               : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    }
};

// Reads up to `limit` rows of a statement that asked for one more, which tells whether another
// page follows; the next page's key is that of the last row taken, none at the end.
template <typename Row, typename Key, typename Map, typename KeyOf>
std::optional<Key> readPageRows(SqliteStatement& rows, int limit, QList<Row>& out, Map map,
                                KeyOf keyOf) {
    std::optional<Key> last;
    while (rows.step()) {
        if (out.size() == limit) return last;
        const DbRow row = rows.row();
        out.append(map(row));
        last = keyOf(row);
    }
    return std::nullopt;
}

}  // namespace dovrel
