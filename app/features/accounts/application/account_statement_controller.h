#pragma once

#include "core/services/report_csv_export.h"
#include "core/state/controller.h"
#include "core/state/provider_watch.h"
#include "features/accounts/application/account_statement_filters_controller.h"
#include "features/accounts/application/accounts_controller.h"
#include "features/accounts/application/journal_entries_controller.h"
#include "features/accounts/application/selected_account_notifier.h"
#include "features/accounts/data/account_statement_query.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace dovrel {

// The statement of the chosen account under the statement filter, summed and read from the
// journal lines in the store a page at a time. changed() tells that the account, the filter,
// the chart or the journal changed, so pages and totals read before are stale. With no account
// chosen, or one the chart lacks, the statement is empty.
class AccountStatementController final : public Controller {
public:
    static constexpr int pageSize = 100;

    explicit AccountStatementController(ProviderContainer& container);

    std::optional<Account> account() const;
    AccountStatementTotals totals() const;
    // Up to limit rows after the cursor (from the first when none). Empty, logged, when the
    // store cannot be read.
    StatementPage page(const std::optional<StatementCursor>& after, int limit) const;

    // The rows of the statement as the CSV file writes them, a batch at a time through the
    // connection given: date, reference, description, then debit, credit and running balance
    // rounded half away from zero to the currency's decimals. The account and the filter are
    // the ones of this moment; a store that cannot be read throws.
    static QStringList csvHeaders();
    ReportCsvExport::Batches csvBatches() const;

private:
    ProviderContainer& container_;
    ProviderWatch<SelectedAccountNotifier> selected_;
    ProviderWatch<AccountStatementFiltersController> filters_;
    ProviderWatch<AccountsController> accounts_;
    ProviderWatch<JournalEntriesController> journal_;
};

}  // namespace dovrel
