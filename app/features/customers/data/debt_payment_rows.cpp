/*
 * Stores debt payments as JSON rows, with the time, customer and branch copied into columns for
 * SQL to sort and filter on. Readers share one query that skips rows whose data is not a JSON
 * object, then parse what is left; the sum is worked out inside SQLite instead. Writers share one
 * insert statement, where seq records the order of writing and breaks ties between equal times.
 */
#include "features/customers/data/debt_payment_rows.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/database/stored_json.h"
#include "shared/data/customer_debt_payment_json.h"

namespace dovrel {

namespace {

// seq is one above the highest stored: 1 in an empty table, 8 when the highest is 7. It takes no
// parameter, so five values fill the six columns.
const QString insertSql = QStringLiteral(
    "INSERT INTO debt_payments (id, seq, paid_at, customer_id, branch_id, "
    "data) VALUES (?, "
    "(SELECT coalesce(max(seq), 0) + 1 FROM debt_payments), ?, ?, ?, ?)");

// The order must match the placeholders of insertSql.
QList<SqlValue> valuesOf(const CustomerDebtPayment& p) {
    return {p.id, toIsoLocal(p.paidAt), p.customerId, p.branchId,
            QString::fromStdString(customerDebtPaymentToJson(p).dump())};
}

// json_valid stands first because json_type raises an error on malformed text.
const QString readable =
    QStringLiteral("json_valid(data) AND json_type(data) = 'object'");

// `where` goes into the SQL as text, so it must be a fixed condition; values travel in `args`,
// those of `where` first, then the limit and the offset.
QList<CustomerDebtPayment> readPayments(LocalDatabaseService& db, const QString& where,
                                        const QList<SqlValue>& args, TimePoint readTime) {
    QList<CustomerDebtPayment> payments;
    db.readOperational([&](SqliteDatabase& sql) {
        // A payment stored without its time reads as paid now: the newest.
        SqliteStatement rows = sql.prepare(
            QStringLiteral("SELECT id, data FROM debt_payments WHERE %1 AND %2 ORDER BY "
                           "paid_at IS NULL DESC, paid_at DESC, seq DESC LIMIT ? OFFSET ?")
                .arg(readable, where));
        rows.bindAll(args);
        while (rows.step()) {
            // A row the parser turns down has already counted towards LIMIT, so a page can be
            // shorter than asked without being the last.
            if (auto payment =
                    customerDebtPaymentFromJson(storedJson(rows.columnValue(1)), readTime)) {
                payments.append(std::move(*payment));
            }
        }
    });
    return payments;
}

}  // namespace

QList<CustomerDebtPayment> readDebtPayments(LocalDatabaseService& db, TimePoint readTime,
                                            qsizetype offset, qsizetype limit) {
    return readPayments(db, QStringLiteral("1"),
                        {static_cast<std::int64_t>(limit), static_cast<std::int64_t>(offset)},
                        readTime);
}

QList<CustomerDebtPayment> readDebtPaymentsOf(LocalDatabaseService& db, const QString& customerId,
                                              TimePoint readTime) {
    // A limit of -1 means no limit in SQLite.
    return readPayments(db, QStringLiteral("customer_id = ?"),
                        {customerId, std::int64_t{-1}, std::int64_t{0}}, readTime);
}

double sumDebtPaymentsOf(LocalDatabaseService& db, const QString& customerId) {
    double sum = 0;
    // An amount stored as text (older files) counts when it is a plain finite number, as the
    // record's reader takes it; anything else counts as nothing.
    db.readOperational([&](SqliteDatabase& sql) {
        // total() gives 0.0 over no rows, where sum() would give NULL. CAST alone would read a
        // leading number out of any text, hence the checks before it: " 12.5 " counts as 12.5,
        // "1.2.3" fails on its second dot, and "1e999" casts to infinity and fails the bound.
        const auto row = sql.queryFirst(QStringLiteral(R"(
SELECT total(CASE
  WHEN kind IN ('integer', 'real') THEN amount
  WHEN kind = 'text' AND trim(amount) <> '' AND trim(amount) NOT GLOB '*[^0-9.eE+-]*'
       AND trim(amount) NOT GLOB '*.*.*'
       AND abs(CAST(trim(amount) AS REAL)) <= 1.7976931348623157e308
    THEN CAST(trim(amount) AS REAL)
  ELSE 0 END) AS paid
FROM (SELECT json_type(data, '$.amount') AS kind, json_extract(data, '$.amount') AS amount
      FROM debt_payments WHERE customer_id = ? AND %1))")
                                            .arg(readable),
                                        {customerId});
        if (row) sum = row->requiredNumber(QStringLiteral("paid"));
    });
    return sum;
}

bool isDebtPaymentStored(LocalDatabaseService& db, const QString& id) {
    return db.hasOperationalRow(QStringLiteral("debt_payments"), id);
}

void insertDebtPayment(LocalDatabaseService& db, const CustomerDebtPayment& payment) {
    db.runInOperationalTransaction(
        [&](SqliteDatabase& sql) { sql.execute(insertSql, valuesOf(payment)); });
}

void replaceDebtPayments(LocalDatabaseService& db, const QList<CustomerDebtPayment>& payments,
                         const QString& eventType) {
    db.runInOperationalTransaction([&](SqliteDatabase& sql) {
        // Deleting comes before inserting, so new rows count up from the highest seq among the
        // rows kept: if that is 7, a list of three gets 8, 9 and 10, its first payment taking 10.
        sql.execute(QStringLiteral("DELETE FROM debt_payments WHERE json_valid(data) "
                                   "AND json_type(data) = 'object' AND id NOT IN "
                                   "(SELECT id FROM offline_events WHERE type = ?)"),
                    {eventType});
        // A server list that names a payment twice keeps the last.
        SqliteStatement insert = sql.prepare(QString(insertSql).replace(
            QStringLiteral("INSERT"), QStringLiteral("INSERT OR REPLACE")));
        // The oldest first, so that the newest takes the highest seq.
        for (auto it = payments.crbegin(); it != payments.crend(); ++it) {
            insert.bindAll(valuesOf(*it));
            insert.run();
            // SQLite refuses new bindings on a statement that has run until it is reset.
            insert.reset();
        }
    });
}

}  // namespace dovrel
