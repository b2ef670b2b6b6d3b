/*
 * Connects the report screens to the queries of the open store. The sales, purchases, balances and
 * debt reads pass through guarded(), which runs the query inside readOperational() and turns an
 * exception into a logged warning and a default result, so callers cannot tell a failed read from
 * an empty report. The branch helpers settle which branch the balances are of and what it is
 * called. Customer debts take a further step: the sums are read from the store first and made into
 * rows after that read has ended.
 */
#include "features/reports/application/report_reading.h"

#include "core/database/local_database_provider.h"
#include "core/database/local_database_service.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "features/accounts/application/store_currency_decimals.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/application/document_branch.h"
#include "features/reports/data/customer_debts_query.h"
#include "features/reports/data/product_balances_query.h"
#include "features/reports/data/purchases_report_query.h"
#include "features/reports/data/sales_report_query.h"
#include "features/reports/domain/customer_debt_rules.h"
#include "features/reports/reports_log.h"

#include <exception>

namespace dovrel::ReportReading {

namespace {

// Runs read with the store's database and hands back what it returned. The text in what only names
// the report in the log. Only exceptions derived from std::exception are caught; anything else
// reaches the caller.
template <typename Result, typename Read>
Result guarded(ProviderContainer& c, const char* what, Read read) {
    Result result{};
    try {
        (void)c.read(localDatabaseProvider)->readOperational([&](SqliteDatabase& db) {
            result = read(db);
        });
    } catch (const std::exception& e) {
        qCWarning(logReports, "the %s could not be read: %s", what, e.what());
        // A new value rather than result, which the callback may already have filled when
        // readOperational() throws.
        return Result{};
    }
    return result;
}

}  // namespace

SalesReportPage salesPage(ProviderContainer& c, const ReportFiltersState& filters,
                          const std::optional<ReportRowKey>& after, int limit) {
    return guarded<SalesReportPage>(c, "sales report", [&](SqliteDatabase& db) {
        return readSalesReportPage(db, filters, after, limit);
    });
}

SalesReportFigures salesFigures(ProviderContainer& c, const ReportFiltersState& filters) {
    return guarded<SalesReportFigures>(c, "sales report figures", [&](SqliteDatabase& db) {
        return readSalesReportFigures(db, filters);
    });
}

// Takes no filters and no limit, so the whole list comes back at once.
QList<SalesReportRow> customerSales(ProviderContainer& c, const QString& customerId) {
    return guarded<QList<SalesReportRow>>(c, "customer's sales", [&](SqliteDatabase& db) {
        return readCustomerSales(db, customerId);
    });
}

PurchasesReportPage purchasesPage(ProviderContainer& c, const ReportFiltersState& filters,
                                  const std::optional<ReportRowKey>& after, int limit) {
    return guarded<PurchasesReportPage>(c, "purchases report", [&](SqliteDatabase& db) {
        return readPurchasesReportPage(db, filters, after, limit);
    });
}

PurchasesReportFigures purchasesFigures(ProviderContainer& c, const ReportFiltersState& filters) {
    return guarded<PurchasesReportFigures>(c, "purchases report figures", [&](SqliteDatabase& db) {
        return readPurchasesReportFigures(db, filters);
    });
}

QString balancesBranchId(ProviderContainer& c, const ReportFiltersState& filters) {
    // Without a branch filter an empty id goes in, and documentBranchId() settles the branch.
    return documentBranchId(c, filters.branchId.value_or(QString()));
}

ReportFiltersState listedBalancesFilters(ProviderContainer& c, ReportFiltersState filters) {
    // Filters without a branch stay without one; only a chosen branch that no longer takes
    // documents is replaced.
    if (filters.branchId && !takesDocuments(c, *filters.branchId)) {
        filters.branchId = balancesBranchId(c, filters);
    }
    return filters;
}

QString balancesBranchName(ProviderContainer& c, const QString& branchId) {
    return branchNames(c).value(branchId, QStringLiteral("الفرع الحالي"));
}

ProductBalancesPage balancesPage(ProviderContainer& c, const ProductBalancesQuery& query,
                                 std::optional<std::int64_t> offset, int limit) {
    // The branch is already part of the query here, unlike the sales and purchases pages, which
    // take the filters themselves.
    return guarded<ProductBalancesPage>(c, "product balances", [&](SqliteDatabase& db) {
        return readProductBalancesPage(db, query, offset, limit);
    });
}

ProductBalancesFigures balancesFigures(ProviderContainer& c, const ProductBalancesQuery& query) {
    return guarded<ProductBalancesFigures>(c, "product balance figures", [&](SqliteDatabase& db) {
        return readProductBalancesFigures(db, query);
    });
}

QList<CustomerDebtRow> customerDebts(ProviderContainer& c, const ReportFiltersState& filters) {
    // Read once and used twice: to find the branches whose names hold the search, and to name the
    // branches in the rows.
    const QHash<QString, QString> names = branchNames(c);
    QStringList searchedBranches;
    const QString search = filters.searchText();
    // Every string contains the empty one, so without this test an empty search would list every
    // branch as searched.
    if (!search.isEmpty()) {
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            // Only the name is lowered here, so the match relies on searchText() giving lower case
            // already.
            if (it.value().toLower().contains(search)) searchedBranches << it.key();
        }
    }
    const QList<CustomerDebtSums> sums =
        guarded<QList<CustomerDebtSums>>(c, "customer debts", [&](SqliteDatabase& db) {
            // The time of this call decides which due dates are past, so the same filters can give
            // other overdue sums later.
            return readCustomerDebtSums(db, filters, platform().clock->now(), searchedBranches);
        });
    // After a failed read sums is empty, and the rows are then built from no customers at all.
    return customerDebtRows(sums, filters, names, storeCurrencyDecimals(c));
}

QHash<QString, QString> branchNames(ProviderContainer& c) {
    QHash<QString, QString> names;
    for (const Branch& b : c.read(branchesProvider).state()) {
        // The first branch with an id keeps its name; a plain insert would let a later duplicate
        // replace it.
        if (!names.contains(b.id)) names.insert(b.id, b.name);
    }
    return names;
}

}  // namespace dovrel::ReportReading
