/*
 * Puts the filter of a series of list and report screens on a record the store does not have, and
 * checks what the drop-down then shows. One table drives the test: a case either writes the filter
 * into its provider before the screen is built, or picks "branch-2" on the open screen and then
 * takes that branch out of the list. The cases share the fixture's container, so a turn of the
 * loop ends by closing the screen and putting both branches back, which the next case relies on.
 */
#include "core/state/provider_container.h"
#include "features/accounts/presentation/account_movements_screen.h"
#include "features/accounts/presentation/account_statement_screen.h"
#include "features/audit_log/application/audit_log_providers.h"
#include "features/audit_log/presentation/audit_log_screen.h"
#include "features/branches/application/branches_providers.h"
#include "features/daily_summary/presentation/daily_summary_screen.h"
#include "features/previous_invoices/presentation/previous_invoices_screen.h"
#include "features/reports/presentation/customer_debts_screen.h"
#include "features/reports/presentation/product_balances_screen.h"
#include "features/reports/presentation/sales_report_screen.h"
#include "features/shortages/presentation/shortages_screen.h"
#include "features/users/application/users_providers.h"
#include "features/users/presentation/users_screen.h"
#include "features/vouchers/presentation/vouchers_screen.h"
#include "features/work_sessions/presentation/work_sessions_screen.h"
#include "support/screen_setup.h"
#include "support/store_test.h"

#include <QComboBox>
#include <QTest>

#include <functional>
#include <memory>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

Branch branch(const QString& id, const QString& name) {
    Branch b;
    b.id = id;
    b.name = name;
    b.isActive = true;
    return b;
}

// A store whose branches came from the server, as after a download.
class FiltersOnGoneRecordsTest : public StoreTest {
protected:
    // replaceAll() swaps the whole list, so no branch from an earlier set-up is left beside these
    // two.
    FiltersOnGoneRecordsTest() {
        signIn();
        prepareScreens(*container, translator);
        container->read(branchesProvider)
            .replaceAll({branch(u"branch-1"_s, u"الفرع الرئيسي"_s),
                         branch(u"branch-2"_s, u"فرع الكرادة"_s)});
    }

    Translator translator{env.path(u"lang.ini"_s)};
};

// A list still filtered by a branch, role or user that is gone: its drop-down says so, never
// "all". The product balances, whose stock edit writes on the filtered branch, show the branch
// that takes its place.
TEST_F(FiltersOnGoneRecordsTest, TheDropDownShowsTheFilterNotAll) {
    using Make = std::function<QWidget*(ProviderContainer&)>;
    // The tag is a null pointer that only carries the screen's type and is not dereferenced.
    // Wrapping the result in one std::function type lets screens of different classes stand in the
    // same table.
    const auto make = [](auto* tag) -> Make {
        using Screen = std::remove_pointer_t<decltype(tag)>;
        // The screen gets no parent here; the unique_ptr in the loop becomes its owner.
        return [](ProviderContainer& c) { return new Screen(c); };
    };
    // Without a way of its own, the filter is set by choosing "branch-2" in the drop-down; then
    // a download brings a branch list without it.
    using Gone = std::function<void(ProviderContainer&)>;
    // "shown" is the item data expected in the end, "shownText" its label. A gone record has no
    // name left to look up, so its id serves as both; the product balances end on "branch-1",
    // whose label is the branch's name.
    const struct {
        const char* name;
        Make screen;
        const char* combo;
        Gone filterOnGone;
        QString shown;
        QString shownText = {};  // the value itself when empty
    } cases[] = {
        {"account movements", make((AccountMovementsScreen*)nullptr), "movementsBranch", {},
         u"branch-2"_s},
        {"account statement", make((AccountStatementScreen*)nullptr), "statementBranch", {},
         u"branch-2"_s},
        {"daily summary", make((DailySummaryScreen*)nullptr), "dailyBranch", {}, u"branch-2"_s},
        {"previous invoices", make((PreviousInvoicesScreen*)nullptr), "invoiceBranch", {},
         u"branch-2"_s},
        {"customer debts", make((CustomerDebtsScreen*)nullptr), "debtsBranch", {}, u"branch-2"_s},
        {"product balances", make((ProductBalancesScreen*)nullptr), "balancesBranch", {},
         u"branch-1"_s, u"الفرع الرئيسي"_s},
        {"sales report", make((SalesReportScreen*)nullptr), "reportBranch", {}, u"branch-2"_s},
        {"users by branch", make((UsersScreen*)nullptr), "usersBranchFilter", {}, u"branch-2"_s},
        {"vouchers", make((VouchersScreen*)nullptr), "voucherBranchFilter", {}, u"branch-2"_s},
        {"shortages", make((ShortagesScreen*)nullptr), "shortagesBranchFilter", {},
         u"branch-2"_s},
        {"work sessions", make((WorkSessionsScreen*)nullptr), "shiftBranchFilter", {},
         u"branch-2"_s},
        {"users by role", make((UsersScreen*)nullptr), "usersRoleFilter",
         [](ProviderContainer& c) {
             // No branch list has to change for this case: the screen is built with a role id
             // already in its filter that the drop-down cannot find.
             UsersFiltersState filters;
             filters.roleId = u"role-gone"_s;
             c.read(usersFiltersProvider).set(filters);
         },
         u"role-gone"_s},
        {"audit log by actor", make((AuditLogScreen*)nullptr), "auditActorFilter",
         [](ProviderContainer& c) {
             AuditLogFiltersState filters;
             filters.actor = u"someone-gone"_s;
             c.read(auditLogFiltersProvider).replace(filters);
         },
         u"someone-gone"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty function tests false. The filter has to be set before the next line builds the
        // screen, so that the screen starts out with it.
        if (c.filterOnGone) c.filterOnGone(*container);
        std::unique_ptr<QWidget> screen(c.screen(*container));
        screen->resize(1366, 768);
        screen->show();
        auto* combo = screen->findChild<QComboBox*>(QString::fromLatin1(c.combo));
        ASSERT_NE(combo, nullptr);
        if (!c.filterOnGone) {
            const int index = combo->findData(u"branch-2"_s);
            // findData() gives -1 for a missing item, and 0 would make "branch-2" the first entry;
            // it has to come after at least one other.
            ASSERT_GT(index, 0);
            combo->setCurrentIndex(index);
            // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
            // user, so the test emits it itself.
            Q_EMIT combo->activated(index);
            // The list shrinks while the screen is open and filtered, so the drop-down has to
            // follow the change by itself.
            container->read(branchesProvider).replaceAll({branch(u"branch-1"_s, u"الفرع الرئيسي"_s)});
        }
        const QString text = c.shownText.isEmpty() ? c.shown : c.shownText;
        // Polls for up to two seconds, since the refresh may need turns of the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return combo->currentText() == text; }, 2000))
            << combo->currentText().toStdString();
        EXPECT_EQ(combo->currentData(), QVariant(c.shown));
        // The screen goes before "branch-2" comes back, so it does not react to the restored list.
        screen.reset();
        container->read(branchesProvider)
            .replaceAll({branch(u"branch-1"_s, u"الفرع الرئيسي"_s),
                         branch(u"branch-2"_s, u"فرع الكرادة"_s)});
    }
}

}  // namespace
}  // namespace dovrel::test
