#pragma once

#include "core/database/sqlite_database.h"
#include "features/reports/domain/sales_report.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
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
    // True where any of the columns holds `lowered` (the searched text, already lowered), as
    // instr(lower(column), lowered) > 0 tells, without lowering every row: SQLite lowers ASCII
    // letters only, so text without them is found as it is, and other text through LIKE, which
    // folds ASCII letters only too. A NULL column holds nothing.
    QString anyContains(const QStringList& columns, const QString& lowered) {
        const bool letters = std::any_of(lowered.cbegin(), lowered.cend(), [](QChar c) {
            return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                   (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        });
        QString test = QStringLiteral("instr(%1, %2) > 0");
        QString value = lowered;
        if (letters) {
            test = QStringLiteral("%1 LIKE %2 ESCAPE '\\'");
            value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                .replace(QLatin1Char('%'), QStringLiteral("\\%"))
                .replace(QLatin1Char('_'), QStringLiteral("\\_"));
            value = QLatin1Char('%') + value + QLatin1Char('%');
        }
        const QString at = bind(value);
        QStringList tests;
        for (const QString& column : columns) tests << test.arg(column, at);
        return QLatin1Char('(') + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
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
