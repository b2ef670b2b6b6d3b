#pragma once

#include "core/database/sqlite_database.h"

#include <QList>
#include <QString>
#include <QStringList>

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
    QString sql() const {
        return terms.isEmpty() ? QString()
                               : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    }
};

}  // namespace dovrel
