/*
 * Serves the statement of the selected account as totals, pages and CSV batches, each read from
 * the store when asked for. Nothing read is kept: the four watches only pass on a change of
 * selection, filter, chart or journal as changed(). Each read first resolves the selected id
 * against the chart, because the account's opening balance goes into the query with the filter.
 */
#include "features/accounts/application/account_statement_controller.h"

#include "features/accounts/accounts_log.h"
#include "core/database/local_database_provider.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/application/store_currency_decimals.h"
#include "core/utils/money_rounding.h"

#include <exception>
#include <memory>

namespace dovrel {

AccountStatementController::AccountStatementController(ProviderContainer& container)
    : container_(container),
      selected_(container, selectedAccountProvider, this,
                [this](SelectedAccountNotifier&) { Q_EMIT changed(); }),
      filters_(container, accountStatementFiltersProvider, this,
               [this](AccountStatementFiltersController&) { Q_EMIT changed(); }),
      accounts_(container, accountsProvider, this,
                [this](AccountsController&) { Q_EMIT changed(); }),
      journal_(container, journalEntriesProvider, this,
               [this](JournalEntriesController&) { Q_EMIT changed(); }) {}

// Looks the id up in the chart on each call, so an edited account comes back with its current
// fields and a deleted one gives none even while its id is still selected.
std::optional<Account> AccountStatementController::account() const {
    const std::optional<QString>& id = selected_.current().state();
    if (!id) return std::nullopt;
    for (const Account& a : accounts_.current().state()) {
        if (a.id == *id) return a;
    }
    return std::nullopt;
}

AccountStatementTotals AccountStatementController::totals() const {
    const std::optional<Account> chosen = account();
    if (!chosen) return {};
    try {
        return readStatementTotals(*container_.read(localDatabaseProvider), chosen->id,
                                   filters_.current().state(), chosen->openingBalance);
    } catch (const std::exception& e) {
        qCWarning(logAccounts, "the statement of %s could not be summed: %s",
                 qUtf8Printable(chosen->id), e.what());
        // Falls back to the opening balance with no movement: an opening balance of 250 gives 250,
        // 0, 0, 250 and 0.
        return {chosen->openingBalance, 0, 0, chosen->openingBalance, 0};
    }
}

StatementPage AccountStatementController::page(const std::optional<StatementCursor>& after,
                                               int limit) const {
    const std::optional<Account> chosen = account();
    if (!chosen) return {};
    try {
        return readStatementPage(*container_.read(localDatabaseProvider), chosen->id,
                                 filters_.current().state(), chosen->openingBalance, after, limit);
    } catch (const std::exception& e) {
        qCWarning(logAccounts, "the statement of %s could not be read: %s",
                 qUtf8Printable(chosen->id), e.what());
        return {};
    }
}

// The order must match the six cells that csvBatches() writes for each row.
QStringList AccountStatementController::csvHeaders() {
    return {QStringLiteral("التاريخ"), QStringLiteral("رقم المرجع"), QStringLiteral("البيان"),
            QStringLiteral("مدين"),    QStringLiteral("دائن"),       QStringLiteral("الرصيد الجاري")};
}

ReportCsvExport::Batches AccountStatementController::csvBatches() const {
    const std::optional<Account> chosen = account();
    // With no account the export still gets a callable function, which gives one empty batch.
    if (!chosen) return [](SqliteDatabase&) { return CsvExportService::RowBatch{}; };
    const int decimals = storeCurrencyDecimals(container_);
    const AccountStatementFiltersState filters = filters_.current().state();
    // Held through a shared pointer because the function's own captures are const between calls.
    // Copies of the function share one position, while each call of csvBatches() starts a new one
    // at the first row.
    auto cursor = std::make_shared<std::optional<StatementCursor>>();
    return [account = *chosen, filters, decimals, cursor](SqliteDatabase& db) {
        QList<QStringList> rows;
        const StatementPage page =
            readStatementPage(db, account.id, filters, account.openingBalance, *cursor, 1000);
        for (const StatementRow& row : page.rows) {
            rows << QStringList{formatFixed(row.date, QStringLiteral("yyyy/MM/dd")), row.reference,
                                row.description, MoneyRounding::text(row.debit, decimals),
                                MoneyRounding::text(row.credit, decimals),
                                MoneyRounding::text(row.runningBalance, decimals)};
        }
        *cursor = page.next;
        // The flag tells the caller whether to ask again, so 2,500 rows take at least three calls
        // of up to 1000. The caller must stop once it is false: the cursor is then empty, and
        // another call would start over from the first row.
        return CsvExportService::RowBatch{std::move(rows), page.next.has_value()};
    };
}

}  // namespace dovrel
