/*
 * Gathers the feature's providers in one header, so that controllers which watch each other's
 * state need a single include. Each pairs a name with a factory and the Store scope. Factories
 * pass the container on where the controller reads other providers, and ignore it where the
 * controller only holds a choice of the user.
 */
#pragma once

// The providers of this feature.

#include "core/state/provider.h"
#include "features/accounts/application/account_balances_controller.h"
#include "features/accounts/application/account_filters_controller.h"
#include "features/accounts/application/account_statement_controller.h"
#include "features/accounts/application/account_statement_filters_controller.h"
#include "features/accounts/application/accounts_controller.h"
#include "features/accounts/application/filtered_journal_entries_controller.h"
#include "features/accounts/application/journal_entries_controller.h"
#include "features/accounts/application/journal_entry_filters_controller.h"
#include "features/accounts/application/selected_account_notifier.h"

namespace dovrel {

// Its controller watches the chart and the journal and reads both the journal lines and the chart
// as it is built, so it has balances to show from the start.
inline const Provider<AccountBalancesController> accountBalancesProvider{
    "accountBalancesProvider",
    [](ProviderContainer& c) { return std::make_unique<AccountBalancesController>(c); },
    ProviderScope::Store};

// Holds the search text and the type; setting one leaves the other as it is.
inline const Provider<AccountFiltersController> accountFiltersProvider{
    "accountFiltersProvider",
    [](ProviderContainer&) { return std::make_unique<AccountFiltersController>(); },
    ProviderScope::Store};

// The chosen account's statement under the statement filter.
inline const Provider<AccountStatementController> accountStatementProvider{
    "accountStatementProvider",
    [](ProviderContainer& c) { return std::make_unique<AccountStatementController>(c); },
    ProviderScope::Store};

// Watched by the statement controller, which passes the filter to its queries instead of filtering
// rows in memory.
inline const Provider<AccountStatementFiltersController> accountStatementFiltersProvider{
    "accountStatementFiltersProvider",
    [](ProviderContainer&) { return std::make_unique<AccountStatementFiltersController>(); },
    ProviderScope::Store};

// Building this one loads the session before it touches the store. It asks the journal provider
// only when a deletion is checked, not during construction.
inline const Provider<AccountsController> accountsProvider{
    "accountsProvider",
    [](ProviderContainer& c) { return std::make_unique<AccountsController>(c); },
    ProviderScope::Store};

// Owns the worker thread used for large journals, so destroying the controller waits for a read in
// progress.
inline const Provider<FilteredJournalEntriesController> filteredJournalEntriesProvider{
    "filteredJournalEntriesProvider",
    [](ProviderContainer& c) { return std::make_unique<FilteredJournalEntriesController>(c); },
    ProviderScope::Store};

// The balances, the statement and the filtered journal all watch this one to learn of new entries,
// and an account can be deleted only while it reports the journal readable.
inline const Provider<JournalEntriesController> journalEntriesProvider{
    "journalEntriesProvider",
    [](ProviderContainer& c) { return std::make_unique<JournalEntriesController>(c); },
    ProviderScope::Store};

// Its state goes into the journal queries, and a change to it makes the pages already read stale.
inline const Provider<JournalEntryFiltersController> journalEntryFiltersProvider{
    "journalEntryFiltersProvider",
    [](ProviderContainer&) { return std::make_unique<JournalEntryFiltersController>(); },
    ProviderScope::Store};

// Holds only the id of the chosen account, or none. The statement controller looks the account
// itself up in the chart.
inline const Provider<SelectedAccountNotifier> selectedAccountProvider{
    "selectedAccountProvider",
    [](ProviderContainer&) { return std::make_unique<SelectedAccountNotifier>(); },
    ProviderScope::Store};

}  // namespace dovrel
