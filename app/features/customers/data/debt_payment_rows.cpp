#include "features/customers/data/debt_payment_rows.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/database/stored_json.h"
#include "features/customers/customers_log.h"
#include "features/customers/data/customer_debt_payment_json.h"

#include <QDebug>

namespace dovrel {

namespace {

const QString insertSql = QStringLiteral(
    "INSERT INTO debt_payments (id, seq, paid_at, customer_id, branch_id, "
    "data) VALUES (?, "
    "(SELECT coalesce(max(seq), 0) + 1 FROM debt_payments), ?, ?, ?, ?)");

QList<SqlValue> valuesOf(const CustomerDebtPayment& p) {
    return {p.id, toIsoLocal(p.paidAt), p.customerId, p.branchId,
            QString::fromStdString(customerDebtPaymentToJson(p).dump())};
}

}  // namespace

StoredDebtPayments readDebtPayments(LocalDatabaseService& db, TimePoint readTime) {
    StoredDebtPayments stored;
    db.runInOperationalTransaction([&](SqliteDatabase& sql) {
        SqliteStatement rows = sql.prepare(
            QStringLiteral("SELECT id, data FROM debt_payments ORDER BY paid_at DESC, seq DESC"));
        while (rows.step()) {
            if (auto payment =
                    customerDebtPaymentFromJson(storedJson(rows.columnValue(1)), readTime)) {
                stored.payments.append(std::move(*payment));
                continue;
            }
            ++stored.unreadable;
            qCWarning(logCustomers,
                "the stored debt payment %s cannot be read; it is "
                "kept as stored",
                qUtf8Printable(storedText(rows.columnValue(0))));
        }
    });
    return stored;
}

void insertDebtPayment(LocalDatabaseService& db, const CustomerDebtPayment& payment) {
    db.runInOperationalTransaction(
        [&](SqliteDatabase& sql) { sql.execute(insertSql, valuesOf(payment)); });
}

void replaceDebtPayments(LocalDatabaseService& db, const QList<CustomerDebtPayment>& payments) {
    db.runInOperationalTransaction([&](SqliteDatabase& sql) {
        sql.exec(
            QStringLiteral("DELETE FROM debt_payments WHERE json_valid(data) "
                           "AND json_type(data) = 'object'"));
        // A server list that names a payment twice keeps the last.
        SqliteStatement insert = sql.prepare(QString(insertSql).replace(
            QStringLiteral("INSERT"), QStringLiteral("INSERT OR REPLACE")));
        // The oldest first, so that the newest takes the highest seq.
        for (auto it = payments.crbegin(); it != payments.crend(); ++it) {
            insert.bindAll(valuesOf(*it));
            insert.run();
            insert.reset();
        }
    });
}

}  // namespace dovrel
