/*
 * Finds the highest voucher sequence in use with one SQL query over the columns, without decoding
 * any voucher.
 */
#include "features/vouchers/data/stored_vouchers.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"

namespace dovrel {

int lastStoredVoucherSequence(LocalDatabaseService& db) {
    int last = 0;
    db.readOperational([&](SqliteDatabase& sql) {
        // "voucher-12" and "RCP-20260419-0012" both end in the sequence.
        const auto tail = [](const char* column) {
            // rtrim drops the digits at the end and substr takes what follows: "RCP-20260419-0012"
            // keeps 13 characters, so the text from the 14th, "0012", is cast to 12.
            return QStringLiteral("coalesce(max(CAST(substr(%1, length(rtrim(%1, '0123456789')) "
                                  "+ 1) AS INTEGER)), 0)")
                .arg(QString::fromLatin1(column));
        };
        // With several arguments max is SQLite's scalar function, here choosing among three
        // aggregates.
        const auto row = sql.queryFirst(
            QStringLiteral("SELECT max(count(*), %1, %2) AS last FROM vouchers")
                .arg(tail("id"), tail("number")));
        last = row ? static_cast<int>(row->requiredInt(QStringLiteral("last"))) : 0;
    });
    return last;
}

}  // namespace dovrel
