/*
 * Numbers manual incomes and stores them through the local database service. A caller takes an id
 * from nextId, puts it in the entry and passes that to addEntry, which emits changed() only after
 * the row is stored. Standard exceptions from the database end here as warnings, so callers see a
 * usable id or a false result.
 */
#include "features/daily_summary/application/manual_income_controller.h"

#include "core/database/local_database_provider.h"
#include "core/database/local_database_service.h"
#include "core/state/provider_container.h"
#include "features/daily_summary/daily_summary_log.h"
#include "features/daily_summary/data/stored_manual_income.h"

#include <exception>

namespace dovrel {

ManualIncomeController::ManualIncomeController(ProviderContainer& container)
    : container_(container) {}

// The id is not reserved: two calls with no entry stored between them give the same one.
QString ManualIncomeController::nextId() const {
    QString id = QStringLiteral("manual-income-1");
    try {
        container_.read(localDatabaseProvider)->readOperational([&](SqliteDatabase& db) {
            std::int64_t number = countManualIncome(db) + 1;
            // The count is only a first guess. With entries 1 and 3 stored it gives 3, which is
            // taken, so the loop moves on to 4.
            id = QStringLiteral("manual-income-%1").arg(number);
            while (isManualIncomeIdTaken(db, id)) id = QStringLiteral("manual-income-%1").arg(++number);
        });
    } catch (const std::exception& e) {
        qCWarning(logDailySummary, "the manual income entries could not be counted: %s", e.what());
    }
    return id;
}

bool ManualIncomeController::addEntry(const ManualIncomeEntry& entry) {
    bool stored = false;
    try {
        stored = container_.read(localDatabaseProvider)
                     ->runInOperationalTransaction(
                         [&](SqliteDatabase& db) { insertManualIncome(db, entry); });
    } catch (const std::exception& e) {
        qCWarning(logDailySummary, "the manual income %s could not be stored: %s",
                  qUtf8Printable(entry.id), e.what());
        return false;
    }
    if (!stored) {
        qCWarning(logDailySummary, "no store is open: the manual income %s is not kept",
                  qUtf8Printable(entry.id));
        return false;
    }
    // Listeners read the store again on this signal, so it has to come after the transaction.
    Q_EMIT changed();
    return true;
}

}  // namespace dovrel
