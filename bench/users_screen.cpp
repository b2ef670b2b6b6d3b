/*
 * Times three pieces of work behind the users screen: search, table painting and the lockout
 * check. Each benchmark builds its users from one generator before its timed loop, so generation
 * stays out of the figures. The two table benchmarks share a pattern: a model is given a pointer
 * to a selection, then filled with users.
 */
#include "core/theme/app_theme.h"
#include "features/users/application/user_selection.h"
#include "features/users/domain/built_in_roles.h"
#include "features/users/domain/user_admin_rules.h"
#include "features/users/domain/users_filter.h"
#include "features/users/presentation/users_table_delegate.h"
#include "features/users/presentation/users_table_model.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace dovrel {
namespace {

QList<SystemUser> manyUsers(int n) {
    const QStringList roles = {QStringLiteral("owner"), QStringLiteral("cashier"),
                               QStringLiteral("accountant"), QStringLiteral("manager")};
    QList<SystemUser> users;
    users.reserve(n);
    for (int i = 0; i < n; ++i) {
        SystemUser u;
        u.id = QStringLiteral("user-") + QString::number(i);
        u.name = QStringLiteral("مستخدم رقم ") + QString::number(i);
        u.username = QStringLiteral("user.") + QString::number(i);
        u.roleId = roles[i % roles.size()];
        u.phone = QStringLiteral("0770") + QString::number(1000000 + i);
        u.salaryMonthly = 500000 + i;
        // The cycles of four roles and seven activity states are out of step, so each role has
        // active and inactive users: user-0 is an inactive owner, user-4 an active one.
        u.isActive = i % 7 != 0;
        users.append(u);
    }
    return users;
}

// One keystroke in the users search: the filter over every user and the table's model reset.
void BM_UsersSearchKeystroke(benchmark::State& state) {
    const QList<SystemUser> users = manyUsers(static_cast<int>(state.range(0)));
    const QList<UserRole> roles = builtInUserRoles();
    UsersTableModel model;
    UserSelection selection;
    model.setSelection(&selection);
    // The texts differ in how much data contains them: among 2000 users, "رقم 12" occurs in 111
    // names (12, 120-129, 1200-1299), while "0770100" begins every phone number.
    const QString queries[] = {QStringLiteral("1"), QStringLiteral("رقم 12"),
                               QStringLiteral("cashier"), QStringLiteral("0770100")};
    size_t i = 0;
    for (auto _ : state) {
        UsersFiltersState filters;
        filters.search = queries[i++ % 4];
        model.setUsers(filterUsers(users, filters, roles));
        benchmark::DoNotOptimize(selection.coversAll(model.ids()));
    }
}
BENCHMARK(BM_UsersSearchKeystroke)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Drawing the visible part of the users table after a change, at 1366x768.
void BM_UsersTablePaint(benchmark::State& state) {
    // The cast result is dereferenced unchecked, so a QApplication must already exist.
    AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    UsersTableModel model;
    UserSelection selection;
    model.setSelection(&selection);
    model.setLookups(builtInUserRoles(), {});
    model.setUsers(manyUsers(static_cast<int>(state.range(0))));
    QTableView view;
    view.setHorizontalHeader(new CheckHeaderView(&view));
    view.setModel(&model);
    // The view doesn't take ownership of a delegate; the parent passed here is what deletes it.
    auto* delegate = new UsersTableDelegate(&view);
    view.setItemDelegate(delegate);
    view.verticalHeader()->setDefaultSectionSize(52);
    view.resize(1100, 480);
    view.show();
    int scroll = 0;
    for (auto _ : state) {
        selection.set(model.user(scroll % model.rowCount()).id, true);
        // The tick went straight into the selection, so the model has to be told separately.
        model.selectionChanged();
        // Ticks row 0 and scrolls to 97, then ticks 97 and scrolls to 194. A jump of 97 exceeds
        // the nine or so rows that fit, so each pass shows different rows.
        view.scrollTo(model.index((scroll += 97) % model.rowCount(), 0));
        // Grabbing renders at once, without waiting for the event loop to deliver a paint.
        benchmark::DoNotOptimize(view.grab());
    }
}
BENCHMARK(BM_UsersTablePaint)->Arg(2000)->Unit(benchmark::kMillisecond);

// The check that no change leaves the store without a user manager, made before each change.
void BM_LockoutCheck(benchmark::State& state) {
    const QList<SystemUser> users = manyUsers(static_cast<int>(state.range(0)));
    const QList<UserRole> roles = builtInUserRoles();
    QList<SystemUser> after = users;
    // Removes user-0, an inactive owner, so active owners such as user-4 remain in the list.
    after.removeFirst();
    for (auto _ : state) benchmark::DoNotOptimize(lockoutRefusal(users, roles, after, roles));
}
BENCHMARK(BM_LockoutCheck)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dovrel
