/*
 * Drives the users screen with mouse and keyboard as a person would, on a test store with a
 * signed-in owner. A click on a row icon, a card or a button leads to a dialog or straight to a
 * change; the change goes to the store and the event queue, and the providers bring it back to the
 * screen. The tests therefore look at both ends: what tiles, table, dialogs and snack bar show,
 * and which users, roles and events are kept. A test has to call open() before it uses a helper
 * that touches the screen, and settle() lets pending work finish before the next look.
 */
#include "features/users/presentation/users_screen.h"

#include "core/theme/app_theme.h"
#include "core/theme/app_typography.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/user_admin_rules.h"
#include "features/users/presentation/permission_checklist.h"
#include "features/users/presentation/roles_tab.h"
#include "core/theme/app_colors.h"
#include "core/widgets/tinted_icon_tile.h"
#include "features/users/presentation/metric_pill.h"
#include "features/users/presentation/summary_tile.h"
#include "features/users/presentation/user_dialogs.h"
#include "features/users/presentation/users_tab.h"
#include "features/users/presentation/users_table_delegate.h"
#include "features/users/presentation/users_table_model.h"
#include "shared/widgets/dialog_buttons.h"
#include "shared/widgets/form_field.h"
#include "shared/widgets/mini_icon_button.h"
#include "shared/widgets/snack_bar.h"
#include "shared/widgets/table_cell_painter.h"
#include "support/store_test.h"
#include "support/looked_at.h"
#include "support/switch_row_checks.h"
#include "support/widget_driving.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

#include <memory>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

// Gives the queued events as a list of types in the order they are loaded, so a test can compare
// the whole queue at once. An event without a type appears as an empty text and still makes the
// comparison fail.
QStringList eventTypes(LocalDatabaseService& db) {
    QStringList types;
    for (const Json& e : db.loadOfflineEvents()) {
        types << QString::fromStdString(e.value("type", std::string()));
    }
    return types;
}

// Holds the screen under test and the helpers that find, click and read its parts. The screen is
// not built in SetUp(), so a test can first alter the store or sign in as someone else.
class UsersScreenTest : public StoreTest {
protected:
    // Null until open() is called. The helpers that read or click the screen use it without a
    // check, while users(), roles() and user() go to the container and work without it.
    std::unique_ptr<UsersScreen> screen;

    // Theme and layout direction belong to the whole application and are set before a widget
    // exists, so the screen is laid out from right to left from the start.
    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        signIn();  // "admin": the built-in owner
    }
    // The screen goes first, while the container it was built on still exists. The layout
    // direction is put back last, as it would otherwise carry over into other tests of the same
    // process.
    void TearDown() override {
        screen.reset();
        settle();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // The fixed size keeps checks of positions and widths independent of the screen's own size
    // hint. A second call replaces the screen.
    UsersScreen& open() {
        screen = std::make_unique<UsersScreen>(*container);
        screen->resize(1280, 800);
        screen->show();
        return *screen;
    }
    // Reports a missing widget but still returns null, so a caller that goes on to use the pointer
    // needs its own ASSERT if it wants to stop there.
    template <typename T>
    T* child(const QString& name) {
        T* found = screen->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QString tile(const QString& name) {
        for (QObject* o : screen->findChildren<QObject*>(name)) {
            if (auto* t = dynamic_cast<SummaryTile*>(o)) return t->value();
            if (auto* p = dynamic_cast<MetricPill*>(o)) return p->value();
        }
        return u"<none>"_s;
    }
    // Returns a copy, so a list fetched before a change still shows the old state afterwards.
    QList<SystemUser> users() { return container->read(usersProvider).state(); }
    QList<UserRole> roles() { return container->read(userRolesProvider).state(); }
    // The empty result is what tests use to see that a user is gone. Where it is read with "*" or
    // "->", the user must exist.
    std::optional<SystemUser> user(const QString& id) {
        for (const SystemUser& u : users()) {
            if (u.id == id) return u;
        }
        return std::nullopt;
    }
    QTableView* table() { return screen->usersTab()->table(); }
    // The cast holds as long as the table shows the UsersTableModel directly; a proxy model set in
    // between would make it invalid.
    const UsersTableModel& model() {
        return *static_cast<const UsersTableModel*>(table()->model());
    }
    // Counts the rows as listed, so the same user has another row under a filter, and -1 when the
    // filter hides them.
    int rowOf(const QString& id) {
        for (int r = 0; r < model().rowCount(); ++r) {
            if (model().user(r).id == id) return r;
        }
        return -1;
    }
    // For a user who is not listed the row is -1, the index is invalid and the text comes out
    // empty.
    QString cell(const QString& id, int column) {
        return model().index(rowOf(id), column).data().toString();
    }
    // Clicks a row's icon as the mouse would.
    void clickAction(const QString& id, UserRowAction action) {
        // The row is scrolled into view before its rectangle is read, because visualRect() is
        // relative to the visible part and would be out of date after scrolling. The layout
        // direction is passed on, since the place of an icon in the cell depends on it.
        const QModelIndex index = model().index(rowOf(id), UsersTableModel::ActionsColumn);
        ASSERT_TRUE(index.isValid()) << id.toStdString();
        table()->scrollTo(index);
        clickInView(table(), UsersTableDelegate::actionRect(table()->visualRect(index), action,
                                                            table()->layoutDirection()));
    }
    // Clicks the user name cell, away from the icons, which makes the click a selection. Clicks on
    // further rows add to the selection and do not replace it.
    void clickRow(const QString& id) {
        const QModelIndex index = model().index(rowOf(id), UsersTableModel::UsernameColumn);
        table()->scrollTo(index);
        clickInView(table(), table()->visualRect(index));
    }
    // Gives null when no such dialog is open, which is how tests check that one has closed or was
    // never shown.
    template <typename T>
    T* dialog(const char* name) {
        return openDialog<T>(screen.get(), QString::fromLatin1(name));
    }
    // For dialogs that are expected to close. QDialog itself has no buttons(), so the caller
    // passes them along. A click that should be refused is made directly in the tests, as the
    // dialog then stays open.
    void confirm(QDialog* d, DialogButtons* buttons) {
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(buttons->confirmButton(), Qt::LeftButton);
        settle();
    }
    // A hidden bar counts as no message, so a text left in it from earlier is not taken for a new
    // one.
    QString snack() {
        return screen->snackBar()->isVisible() ? screen->snackBar()->text() : QString();
    }
    void click(const char* name) {
        auto* button = child<QPushButton>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
};

// Walks through the three tabs with the untouched built-in data and compares the figures with the
// rows and cards they sum up.
TEST_F(UsersScreenTest, FiguresAndRowsOfTheBuiltInData) {
    open();
    EXPECT_EQ(tile(u"usersTotal"_s), u"4"_s);
    EXPECT_EQ(tile(u"usersActive"_s), u"3"_s);
    EXPECT_EQ(tile(u"usersSuspended"_s), u"1"_s);
    EXPECT_EQ(tile(u"usersSalaries"_s), u"4,150,000"_s);
    EXPECT_EQ(child<QLabel>(u"usersCount"_s)->text(), u"4 نتائج"_s);

    // No filter is set, so the rows must match the total of 4 in the tile.
    EXPECT_EQ(model().rowCount(), 4);
    EXPECT_EQ(cell(u"user-1"_s, UsersTableModel::RoleColumn), u"Owner"_s);
    // A real store lists only its main branch: a branch it does not list is never shown by id.
    EXPECT_EQ(cell(u"user-1"_s, UsersTableModel::BranchColumn), u"الفرع الرئيسي"_s);
    EXPECT_EQ(cell(u"user-2"_s, UsersTableModel::BranchColumn), u"فرع غير معروف"_s);
    EXPECT_EQ(cell(u"user-1"_s, UsersTableModel::SalaryColumn), u"1,500,000"_s);
    EXPECT_EQ(cell(u"user-1"_s, UsersTableModel::LastLoginColumn), u"2026/04/19 - 09:20"_s);
    // This user has never signed in, and the cell shows a dash instead of staying empty.
    EXPECT_EQ(cell(u"user-4"_s, UsersTableModel::LastLoginColumn), u"-"_s);
    EXPECT_EQ(cell(u"user-4"_s, UsersTableModel::StatusColumn), u"موقوف"_s);

    screen->tabs()->setCurrentIndex(1);
    EXPECT_EQ(tile(u"rolesTotal"_s), u"6"_s);
    EXPECT_EQ(tile(u"rolesSystem"_s), u"6"_s);
    EXPECT_EQ(tile(u"rolesCustom"_s), u"0"_s);
    settle();
    {
        // The three figures stand under the intro panel, above the role cards.
        auto* add = child<QPushButton>(u"addRole"_s);
        auto* cards = child<QWidget>(u"roleCards"_s);
        ASSERT_TRUE(add && cards);
        QWidget* tab = screen->rolesTab();
        // The button, the figures and the cards may have different parents, so their positions are
        // all mapped to the tab before they are compared. The lower edge of the add button stands
        // for the end of the intro panel.
        const int introBottom = add->mapTo(tab, QPoint(0, add->height())).y();
        for (const char* name : {"rolesTotal", "rolesSystem", "rolesCustom"}) {
            auto* p = child<QWidget>(QString::fromLatin1(name));
            ASSERT_NE(p, nullptr);
            const int top = p->mapTo(tab, QPoint(0, 0)).y();
            EXPECT_GT(top, introBottom) << name;
            EXPECT_LT(top, cards->mapTo(tab, QPoint(0, 0)).y()) << name;
        }
    }
    auto* ownerCard = child<QWidget>(u"role-owner"_s);
    ASSERT_NE(ownerCard, nullptr);
    // Searches inside one card, because the cards use the same names for their figures and tile()
    // would stop at the first one on the screen.
    const auto pill = [](QWidget* card, const char* name) {
        for (QObject* o : card->findChildren<QObject*>(QString::fromLatin1(name))) {
            if (auto* p = dynamic_cast<MetricPill*>(o)) return p->value();
        }
        return u"<none>"_s;
    };
    EXPECT_EQ(pill(ownerCard, "roleHolders"), u"1"_s);
    // The owner role holds the whole catalog, so the number equals the 21 permissions on the third
    // tab.
    EXPECT_EQ(pill(ownerCard, "roleKeys"), u"21"_s);
    EXPECT_EQ(pill(child<QWidget>(u"role-manager"_s), "roleHolders"), u"1"_s);  // suspended
    EXPECT_EQ(pill(child<QWidget>(u"role-main_admin"_s), "roleHolders"), u"0"_s);

    screen->tabs()->setCurrentIndex(2);
    EXPECT_EQ(tile(u"modulesCount"_s), u"17"_s);
    EXPECT_EQ(tile(u"permissionsCount"_s), u"21"_s);
}

TEST_F(UsersScreenTest, EachFilterDropDownStandsUnderItsVisibleCaption) {
    open();
    settle();
    const struct {
        const char* filter;
        QString caption;
    } cases[] = {{"usersBranchFilter", u"الفرع"_s},
                 {"usersRoleFilter", u"الفئة"_s},
                 {"usersStatusFilter", u"الحالة"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        auto* combo = child<QComboBox>(QString::fromLatin1(c.filter));
        ASSERT_NE(combo, nullptr);
        QLabel* caption = nullptr;
        // The caption is found by its text among the labels around the drop-down. If none has the
        // text, the pointer stays null and the ASSERT below ends the test.
        for (QLabel* label : combo->parentWidget()->findChildren<QLabel*>()) {
            if (label->text() == c.caption) caption = label;
        }
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(caption->isVisible());
        // Above its drop-down, not beside it.
        EXPECT_LE(caption->geometry().bottom(), combo->geometry().top());
    }
}

// Saves three times: with empty fields, with values that clash, and with valid ones. The first two
// attempts must leave the list and the event queue alone.
TEST_F(UsersScreenTest, AddingAUserChecksEveryField) {
    open();
    click("addUser");
    auto* editor = dialog<UserEditorDialog>("userEditor");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), u"إضافة مستخدم"_s);
    EXPECT_EQ(editor->roleChoice()->currentText(), u"Owner"_s);
    EXPECT_EQ(editor->lineEdit("workingDays")->text(), u"26"_s);
    // On a low screen the fields scroll inside the dialog; its buttons stay in sight.
    settle();
    const int room = editor->screen()->availableGeometry().height();
    EXPECT_LE(editor->height(), room);
    const QWidget* save = editor->buttons()->confirmButton();
    // The button's rectangle is mapped into the dialog and must lie wholly inside it, so a button
    // cut off at the edge fails too.
    EXPECT_TRUE(editor->rect().contains(QRect(save->mapTo(editor, QPoint(0, 0)), save->size())));

    // Nothing has been typed yet, and all three messages must appear from one click instead of one
    // after the other.
    QTest::mouseClick(editor->buttons()->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(editor->field("name")->errorText(), u"الاسم مطلوب"_s);
    EXPECT_EQ(editor->field("username")->errorText(), u"اسم المستخدم مطلوب"_s);
    EXPECT_EQ(editor->field("password")->errorText(), u"الحد الأدنى 6 أحرف"_s);

    // "ADMIN" clashes with the built-in "admin" in spite of the capitals, and the password ends in
    // a blank that the confirmation lacks. The corrected name field must lose its earlier message.
    typeText(editor->lineEdit("name"), u"عمر الكاتب"_s);
    typeText(editor->lineEdit("username"), u"ADMIN"_s);
    typeText(editor->lineEdit("password"), u"123456 "_s);
    typeText(editor->lineEdit("confirmation"), u"123456"_s);
    QTest::mouseClick(editor->buttons()->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(editor->field("name")->errorText(), QString());
    EXPECT_EQ(editor->field("username")->errorText(), u"اسم المستخدم مستخدم لمستخدم آخر"_s);
    EXPECT_EQ(editor->field("confirmation")->errorText(), u"كلمتا المرور غير متطابقتين"_s);
    EXPECT_EQ(users().size(), 4);

    // retype() replaces the text while typeText() adds to it, so the confirmation becomes "123456
    // " and now equals the password as typed.
    retype(editor->lineEdit("username"), u"omar"_s);
    typeText(editor->lineEdit("confirmation"), u" "_s);
    // The role is chosen by its id, stored as the item's data, so the test does not depend on the
    // order or the wording of the list.
    editor->roleChoice()->setCurrentIndex(editor->roleChoice()->findData(u"cashier"_s));
    confirm(editor, editor->buttons());
    EXPECT_EQ(dialog<UserEditorDialog>("userEditor"), nullptr);

    ASSERT_EQ(users().size(), 5);
    const SystemUser added = users().last();
    EXPECT_TRUE(added.id.startsWith(u"user-"_s));
    EXPECT_EQ(added.name, u"عمر الكاتب"_s);
    EXPECT_EQ(added.roleId, u"cashier"_s);
    EXPECT_EQ(added.branchId, u"branch-main"_s);
    EXPECT_EQ(added.workingDays, 26);
    // Typed with a blank at the end, stored without it.
    EXPECT_EQ(added.password, u"123456"_s);
    EXPECT_TRUE(added.isActive);
    // One event for three clicks on save: the refused attempts queued nothing.
    EXPECT_EQ(eventTypes(*db), QStringList{u"system_user_added"_s});
    // Stored protected, never in the clear.
    EXPECT_EQ(stored("users_records").dump().find("\"123456\""), std::string::npos);
    EXPECT_EQ(tile(u"usersTotal"_s), u"5"_s);
    EXPECT_EQ(model().rowCount(), 5);
}

TEST_F(UsersScreenTest, CaptionsAndSignInTimesAreWholeAndTheEditorFitsALowWindow) {
    open();
    // Each caption and a sign-in's date and time fit their column.
    const QFont caption = AppTypography::bodyMedium().withWeight(QFont::ExtraBold).font;
    // Starts at 1 because column 0 holds the ticks. A caption needs its text width plus the cell
    // padding on both sides.
    for (int column = 1; column < model().columnCount(); ++column) {
        const QString text = model().headerData(column, Qt::Horizontal).toString();
        EXPECT_GE(table()->columnWidth(column),
                  QFontMetrics(caption).horizontalAdvance(text) + 2 * TableCellPainter::padding)
            << text.toStdString();
    }
    // Measured with a heavier weight of the body font, since bold text is wider and the plain
    // weight would ask for too little room.
    const QFont cellFont = AppTypography::bodyMedium().withWeight(QFont::DemiBold).font;
    EXPECT_GE(table()->columnWidth(UsersTableModel::LastLoginColumn),
              QFontMetrics(cellFont).horizontalAdvance(u"2026/04/19 - 09:20"_s) +
                  2 * TableCellPainter::padding);

    // A window lower than its screen: the editor stays inside it and its fields scroll.
    screen->resize(1280, 600);
    // The new height has to take effect before the editor opens, as the editor fits itself to the
    // window it finds.
    settle();
    click("addUser");
    auto* editor = dialog<UserEditorDialog>("userEditor");
    ASSERT_NE(editor, nullptr);
    settle();
    EXPECT_LE(editor->height(), 600);
    auto* body = editor->findChild<QScrollArea*>(u"dialogScrollBody"_s);
    ASSERT_NE(body, nullptr);
    // A scroll range above 0 means the fields are taller than the space they got and can be
    // scrolled, and were not squeezed to fit.
    EXPECT_GT(body->verticalScrollBar()->maximum(), 0);
    const QWidget* save = editor->buttons()->confirmButton();
    EXPECT_TRUE(editor->rect().contains(QRect(save->mapTo(editor, QPoint(0, 0)), save->size())));
    editor->reject();
    settle();
}

// Changes the name of a user and saves, then compares the rest of the record with a copy taken
// before.
TEST_F(UsersScreenTest, EditingKeepsWhatTheEditorDoesNotShow) {
    open();
    const SystemUser before = *user(u"user-3"_s);
    clickAction(u"user-3"_s, UserRowAction::Edit);
    auto* editor = dialog<UserEditorDialog>("userEditor");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), u"تعديل مستخدم"_s);
    // The editor has no password field for an existing user, so the stored password can only come
    // through from the old record.
    EXPECT_EQ(editor->field("password"), nullptr);
    EXPECT_EQ(editor->lineEdit("salary")->text(), u"900000"_s);
    retype(editor->lineEdit("name"), u"محاسب الكرادة الأول"_s);
    // Blanks alone count as no user name. The refused save keeps the dialog open with the new name
    // in it, and the next save carries both fields.
    retype(editor->lineEdit("username"), u"  "_s);
    QTest::mouseClick(editor->buttons()->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(editor->field("username")->errorText(), u"اسم المستخدم مطلوب"_s);
    retype(editor->lineEdit("username"), u"karada.acc"_s);
    confirm(editor, editor->buttons());

    const SystemUser after = *user(u"user-3"_s);
    EXPECT_EQ(after.name, u"محاسب الكرادة الأول"_s);
    EXPECT_EQ(after.password, before.password);
    EXPECT_EQ(after.lastLoginAt, before.lastLoginAt);
    EXPECT_EQ(after.branchId, before.branchId);  // not in the list: kept as stored
    // The refused save left no event, so there is one and not two.
    EXPECT_EQ(eventTypes(*db), QStringList{u"system_user_updated"_s});
    EXPECT_EQ(cell(u"user-3"_s, UsersTableModel::NameColumn), u"محاسب الكرادة الأول"_s);
}

TEST_F(UsersScreenTest, RowActionsAndTheirRefusals) {
    open();
    // Suspend and activate from the row, no question asked.
    clickAction(u"user-4"_s, UserRowAction::Toggle);
    // The same icon works both ways: user-4 starts out suspended and becomes active, user-2 goes
    // the other way.
    EXPECT_TRUE(user(u"user-4"_s)->isActive);
    clickAction(u"user-2"_s, UserRowAction::Toggle);
    EXPECT_FALSE(user(u"user-2"_s)->isActive);

    // The signed-in owner can neither suspend nor delete their own account.
    clickAction(u"user-1"_s, UserRowAction::Toggle);
    EXPECT_EQ(snack(), u"لا يمكنك إيقاف حسابك الذي تعمل به الآن."_s);
    EXPECT_TRUE(user(u"user-1"_s)->isActive);
    clickAction(u"user-1"_s, UserRowAction::Delete);
    EXPECT_EQ(snack(), u"لا يمكنك حذف حسابك الذي تعمل به الآن."_s);
    // The refusal comes before the question, so the owner is not asked to confirm something that
    // cannot be done.
    EXPECT_EQ(dialog<ConfirmDialog>("confirmDialog"), nullptr);

    // Deleting asks first; "إلغاء" keeps the user.
    clickAction(u"user-3"_s, UserRowAction::Delete);
    auto* question = dialog<ConfirmDialog>("confirmDialog");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->windowTitle(), u"حذف المستخدم"_s);
    QTest::mouseClick(question->buttons()->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(user(u"user-3"_s));
    clickAction(u"user-3"_s, UserRowAction::Delete);
    // The first question was closed, so the dialog is looked up again and the old pointer is not
    // used for the second round.
    question = dialog<ConfirmDialog>("confirmDialog");
    confirm(question, question->buttons());
    EXPECT_FALSE(user(u"user-3"_s));
    // Six clicks on row icons leave three events: two toggles and one deletion. The two refusals
    // and the cancelled question queue nothing.
    EXPECT_EQ(eventTypes(*db), (QStringList{u"system_users_toggled"_s, u"system_users_toggled"_s,
                                            u"system_user_deleted"_s}));
}

// Tries the two ways around the rule that the screen offers here: giving the last manager another
// role, and taking the key out of the role they hold.
TEST_F(UsersScreenTest, NoChangeMayLeaveTheStoreWithoutAUserManager) {
    open();
    // The owner is the only user who can manage users: moving them to another role is refused.
    clickRow(u"user-1"_s);
    // The selection mixes the owner with a cashier, and the owner alone is enough to refuse the
    // change for both.
    clickRow(u"user-2"_s);
    click("changeRoleOfSelected");
    auto* bulk = dialog<BulkRoleDialog>("bulkRoleDialog");
    ASSERT_NE(bulk, nullptr);
    bulk->roleChoice()->setCurrentIndex(bulk->roleChoice()->findData(u"cashier"_s));
    QTest::mouseClick(bulk->buttons()->confirmButton(), Qt::LeftButton);
    // The refusal is shown inside the dialog, which stays open so that another role can be chosen.
    EXPECT_EQ(bulk->buttons()->notice(), UserAdminMessages::lastUserManager);
    EXPECT_EQ(user(u"user-1"_s)->roleId, u"owner"_s);
    QTest::mouseClick(bulk->buttons()->cancelButton(), Qt::LeftButton);
    settle();
    // Cancelling keeps the selection, so the same users are still ticked for another action.
    EXPECT_EQ(screen->usersTab()->selection().size(), 2);

    // Taking "users.access" from the owner role is refused as well.
    screen->rolesTab()->editRole(u"owner"_s);
    auto* editor = dialog<RoleEditorDialog>("roleEditor");
    ASSERT_NE(editor, nullptr);
    // The module is opened first, so its check box is on show when the mouse clicks it.
    editor->checklist()->setExpanded(u"users"_s, true);
    QTest::mouseClick(editor->checklist()->checkBox(u"users.access"_s), Qt::LeftButton);
    // Makes sure that the tick really went off. Otherwise saving would change nothing and the
    // refusal would not be put to the test.
    EXPECT_FALSE(editor->checklist()->checkBox(u"users.access"_s)->isChecked());
    QTest::mouseClick(editor->buttons()->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(editor->buttons()->notice(), UserAdminMessages::lastUserManager);
    // The tick was gone in the dialog only; the role itself keeps the key and no event was queued.
    EXPECT_TRUE(roles().first().permissions.contains(u"users.access"_s));
    EXPECT_TRUE(eventTypes(*db).isEmpty());
}

TEST_F(UsersScreenTest, SelectionAndBulkActions) {
    open();
    clickRow(u"user-2"_s);
    clickRow(u"user-3"_s);
    clickRow(u"user-4"_s);
    EXPECT_TRUE(child<QWidget>(u"selectionBar"_s)->isVisible());
    EXPECT_EQ(child<QLabel>(u"selectionText"_s)->text(), u"تم تحديد 3 مستخدمين"_s);
    // The selection is also visible as a tick in the first column of the row.
    EXPECT_EQ(model().index(rowOf(u"user-2"_s), 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);

    // A filter that shows one of them keeps all three selected.
    container->read(usersFiltersProvider).set(UsersFiltersState{}.copyWith({.search = u"karada"_s}));
    EXPECT_EQ(model().rowCount(), 1);
    EXPECT_EQ(child<QLabel>(u"usersCount"_s)->text(), u"1 نتيجة"_s);
    // The button acts on the selection and not on the listed rows, so the two hidden users are
    // suspended as well. user-4 was suspended already, which is no obstacle.
    click("suspendSelected");
    EXPECT_FALSE(user(u"user-2"_s)->isActive);
    EXPECT_FALSE(user(u"user-3"_s)->isActive);
    EXPECT_FALSE(user(u"user-4"_s)->isActive);
    // A bulk action that went through ends the selection, and the bar goes with it.
    EXPECT_TRUE(screen->usersTab()->selection().isEmpty());
    EXPECT_FALSE(child<QWidget>(u"selectionBar"_s)->isVisible());

    // The header tick selects the listed users only, and clears everything when unticked.
    clickRow(u"user-3"_s);  // listed
    // The filter is lifted so that user-2 is listed and can be clicked. user-3 stays selected
    // meanwhile.
    container->read(usersFiltersProvider).set(UsersFiltersState{});
    clickRow(u"user-2"_s);
    // The suspension above left user-2, user-3 and user-4 inactive, so this filter lists exactly
    // these three and hides the owner.
    container->read(usersFiltersProvider).set(UsersFiltersState{}.copyWith({.isActive = false}));
    EXPECT_EQ(model().rowCount(), 3);
    auto* header = table()->horizontalHeader();
    // The header section of column 0 is located through its position in the viewport, which also
    // holds for a layout from right to left, where the first column is not at x = 0.
    const QRect tick(header->sectionViewportPosition(0), 0, header->sectionSize(0), header->height());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, tick.center());
    // Two of the three listed users were selected before the click. A header that is ticked only
    // in part therefore completes the selection, and the next click empties it.
    EXPECT_EQ(screen->usersTab()->selection().ids(),
              (QStringList{u"user-2"_s, u"user-3"_s, u"user-4"_s}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, tick.center());
    EXPECT_TRUE(screen->usersTab()->selection().isEmpty());

    // Activating is never refused; the owner stays active all along.
    clickRow(u"user-4"_s);
    click("activateSelected");
    EXPECT_TRUE(user(u"user-4"_s)->isActive);
    // One event per bulk action, however many users it covers: the first stands for three users,
    // the second for one. Ticking and filtering queue nothing.
    EXPECT_EQ(eventTypes(*db),
              (QStringList{u"system_users_toggled"_s, u"system_users_toggled"_s}));
}

// Changes a password through two refused attempts, then gives the same user a permission list of
// their own.
TEST_F(UsersScreenTest, PasswordAndOwnPermissions) {
    open();
    clickAction(u"user-2"_s, UserRowAction::Password);
    auto* password = dialog<PasswordDialog>("passwordDialog");
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->windowTitle(), u"تغيير كلمة المرور - كاشير المنصور"_s);
    // The form field hands out its editor as a general widget. The cast holds because these two
    // fields contain line edits.
    auto* first = static_cast<QLineEdit*>(password->passwordField()->editor());
    auto* second = static_cast<QLineEdit*>(password->confirmationField()->editor());
    EXPECT_EQ(first->echoMode(), QLineEdit::Password);
    typeText(first, u"12345"_s);
    typeText(second, u"12345"_s);
    QTest::mouseClick(password->buttons()->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(password->passwordField()->errorText(), u"الحد الأدنى 6 أحرف"_s);
    // Typing adds to the field, so the first one now holds "123456" and the second still "12345".
    // The length is fine, and the mismatch is what gets reported.
    typeText(first, u"6"_s);
    QTest::mouseClick(password->buttons()->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(password->confirmationField()->errorText(), u"كلمتا المرور غير متطابقتين"_s);
    typeText(second, u"6"_s);
    confirm(password, password->buttons());
    EXPECT_EQ(user(u"user-2"_s)->password, u"123456"_s);
    const QList<Json> events = db->loadOfflineEvents();
    // ASSERT guards the access to entry 0 below.
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0]["type"], "system_user_password_changed");
    // The whole event is searched, so the new password must not be in it under any key.
    EXPECT_EQ(events[0].dump().find("123456"), std::string::npos);

    // The own list starts with the role's keys; a whole module can be ticked.
    clickAction(u"user-2"_s, UserRowAction::Permissions);
    auto* permissions = dialog<UserPermissionsDialog>("userPermissionsDialog");
    ASSERT_NE(permissions, nullptr);
    EXPECT_EQ(permissions->windowTitle(), u"صلاحيات كاشير المنصور"_s);
    PermissionChecklist* list = permissions->checklist();
    EXPECT_EQ(list->modules().size(), 17);
    EXPECT_FALSE(list->isExpanded(u"pos"_s));
    // Of the three keys in this module the cashier role brings one, "pos.access".
    EXPECT_EQ(list->subtitle(u"pos"_s), u"تم تحديد 1 من 3"_s);
    // The button for the whole module works while the module is still closed.
    QTest::mouseClick(list->findChild<QPushButton*>(u"selectAll-pos"_s), Qt::LeftButton);
    EXPECT_EQ(list->subtitle(u"pos"_s), u"تم تحديد 3 من 3"_s);
    list->setExpanded(u"reports"_s, true);
    QTest::mouseClick(list->checkBox(u"reports.access"_s), Qt::LeftButton);
    confirm(permissions, permissions->buttons());
    // The saved list is complete and sorted: the role's three keys, two more from the "pos" module
    // and "reports.access" make six. The role's keys are stored again as the user's own.
    EXPECT_EQ(user(u"user-2"_s)->permissionOverrides,
              (QStringList{u"customers.access"_s, u"pos.access"_s, u"pos.negative_sale"_s,
                           u"pos.override_price"_s, u"printing.access"_s, u"reports.access"_s}));
}

// Takes a copied role through its life: copied, refused for deletion while someone holds it,
// edited, released and deleted.
TEST_F(UsersScreenTest, RolesAreDuplicatedEditedAndDeleted) {
    open();
    screen->tabs()->setCurrentIndex(1);
    auto* cashierCard = child<QWidget>(u"role-cashier"_s);
    QTest::mouseClick(cashierCard->findChild<QAbstractButton*>(u"duplicateRole"_s), Qt::LeftButton);
    settle();
    // The copy is added at the end, which is why last() finds it here and again after editing.
    ASSERT_EQ(roles().size(), 7);
    const UserRole copy = roles().last();
    EXPECT_EQ(copy.name, u"Cashier نسخة"_s);
    // The copy of a built-in role is a custom one; otherwise it could not be deleted later on.
    EXPECT_FALSE(copy.isSystem);
    EXPECT_EQ(tile(u"rolesCustom"_s), u"1"_s);

    // A built-in role and a role someone holds are never deleted.
    QTest::mouseClick(child<QWidget>(u"role-owner"_s)->findChild<QAbstractButton*>(u"deleteRole"_s),
                      Qt::LeftButton);
    EXPECT_EQ(snack(), u"لا يمكن حذف فئة نظام أساسية."_s);
    ASSERT_TRUE(container->read(usersProvider).state().size() == 4);
    // The role is given out directly through the handler, since this step only prepares the
    // refusal that follows.
    UsersAdministration(*container).changeRoleForUsers({u"user-4"_s}, copy.id);
    screen->rolesTab()->deleteRole(copy.id);
    EXPECT_EQ(snack(), u"لا يمكن حذف فئة مرتبطة بمستخدمين حاليًا."_s);
    // As with users, the refusal takes the place of the question.
    EXPECT_EQ(dialog<ConfirmDialog>("confirmDialog"), nullptr);

    // Edited with a blank name it stays open; then saved with its ticks sorted.
    screen->rolesTab()->editRole(copy.id);
    auto* editor = dialog<RoleEditorDialog>("roleEditor");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), u"تعديل فئة"_s);
    retype(static_cast<QLineEdit*>(editor->nameField()->editor()), u" "_s);
    QTest::mouseClick(editor->buttons()->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(editor->nameField()->errorText(), u"الاسم مطلوب"_s);
    retype(static_cast<QLineEdit*>(editor->nameField()->editor()), u"كاشير مسائي"_s);
    // Ticks a whole module, which adds "reports.access" to the three keys copied from the cashier
    // role.
    QTest::mouseClick(editor->checklist()->findChild<QPushButton*>(u"selectAll-reports"_s),
                      Qt::LeftButton);
    confirm(editor, editor->buttons());
    const UserRole edited = roles().last();
    EXPECT_EQ(edited.name, u"كاشير مسائي"_s);
    EXPECT_EQ(edited.permissions, (QStringList{u"customers.access"_s, u"pos.access"_s,
                                               u"printing.access"_s, u"reports.access"_s}));

    // Once nobody holds it, it is deleted after the question.
    UsersAdministration(*container).changeRoleForUsers({u"user-4"_s}, u"manager"_s);
    screen->rolesTab()->deleteRole(copy.id);
    auto* question = dialog<ConfirmDialog>("confirmDialog");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->windowTitle(), u"حذف الفئة"_s);
    // The question is confirmed this time, and the six built-in roles are left.
    confirm(question, question->buttons());
    EXPECT_EQ(roles().size(), 6);
    // Five changes, five events, in the order they were made. The two refused deletions and the
    // save with a blank name are not among them.
    EXPECT_EQ(eventTypes(*db),
              (QStringList{u"user_role_duplicated"_s, u"system_users_role_changed"_s,
                           u"user_role_updated"_s, u"system_users_role_changed"_s,
                           u"user_role_deleted"_s}));
}

TEST_F(UsersScreenTest, WithoutTheDeletePermissionDeletingIsDisabledAndRefused) {
    // A cashier who may manage users but not delete records.
    UsersAdministration(*container).setPermissionOverrides(u"user-2"_s, {u"users.access"_s});
    // The override had to be set first, while the owner was still signed in. "mansour.pos" is the
    // user name of user-2, and signing in before open() builds the screen for that session.
    signIn(realStoreSession(u"mansour.pos"_s));
    open();
    // The permission shows in the table itself, where the delete icon is disabled. The click below
    // still lands on it and must open no question.
    EXPECT_FALSE(screen->usersTab()->delegate()->deleteEnabled());
    clickAction(u"user-3"_s, UserRowAction::Delete);
    EXPECT_EQ(dialog<ConfirmDialog>("confirmDialog"), nullptr);
    EXPECT_TRUE(user(u"user-3"_s));
    // The handler refuses again whoever calls it.
    const AdminOutcome outcome = UsersAdministration(*container).deleteUser(u"user-3"_s);
    EXPECT_EQ(outcome.refusal, UserAdminMessages::missingDeletePermission);
    // Copying needs no delete permission. The copy is custom and held by nobody, so the missing
    // permission is the one reason left to refuse its deletion.
    screen->rolesTab()->duplicateRole(u"cashier"_s);
    screen->rolesTab()->deleteRole(roles().last().id);
    EXPECT_EQ(snack(), UserAdminMessages::missingDeletePermission);
    // Six built-in roles and the copy, which is still there.
    EXPECT_EQ(roles().size(), 7);
}

TEST_F(UsersScreenTest, AChangeThatCannotBeStoredIsSaidAndTheStoredListShows) {
    // A stored list that cannot be read is never written over.
    store("users_records", Json::object({{"u-1", "not a list"}}));
    // The unreadable list is in place before the screen opens, and the screen then works with the
    // built-in users.
    open();
    clickAction(u"user-2"_s, UserRowAction::Toggle);
    EXPECT_EQ(snack(), UserAdminMessages::notStored);
    // The table, the tile and the list in memory must agree on the old state, so nothing on the
    // screen suggests that the change went through.
    EXPECT_TRUE(user(u"user-2"_s)->isActive);
    EXPECT_EQ(cell(u"user-2"_s, UsersTableModel::StatusColumn), u"نشط"_s);
    EXPECT_EQ(tile(u"usersActive"_s), u"3"_s);
    EXPECT_TRUE(db->loadOfflineEvents().isEmpty());
}

// The flag was a plain check box.
TEST_F(UsersScreenTest, TheUsersActiveFlagIsASwitchRowSavedAsSet) {
    open();
    // The user has to start out active, or finding them inactive at the end would prove nothing.
    ASSERT_TRUE(user(u"user-3"_s)->isActive);
    clickAction(u"user-3"_s, UserRowAction::Edit);
    auto* editor = dialog<UserEditorDialog>("userEditor");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(isSwitchRow(editor, u"active"_s, u"المستخدم نشط"_s));
    // The flag may lie below the visible part of the scrolling fields, so it is brought into view
    // before it is clicked.
    if (auto* body = editor->findChild<QScrollArea*>(u"dialogScrollBody"_s)) {
        body->ensureWidgetVisible(switchRowOf(editor, u"active"_s));
        settle();
    }
    keepPicture(*editor, u"user-editor"_s);
    clickSwitchRow(editor, u"active"_s);
    confirm(editor, editor->buttons());
    // One click and a save turn the flag off in the stored record, so the switch is tied to the
    // form and not just drawn.
    EXPECT_FALSE(user(u"user-3"_s)->isActive);
}

// The summary tiles drew their icon squares apart from the shared one.
TEST_F(UsersScreenTest, TheSummaryTilesShowTheSharedTintedIconSquare) {
    open();
    // The colours are collected in the order the tiles are found and compared as one list, so a
    // swapped colour fails as well as a wrong one.
    QList<QColor> tints;
    for (QObject* o : screen->findChildren<QObject*>()) {
        if (auto* tile = dynamic_cast<SummaryTile*>(o)) {
            QList<const TintedIconTile*> icons;
            // The icon is looked for by its type among the tile's children. A tile that drew its
            // square by itself would have none and fail the count.
            for (const QWidget* w : tile->findChildren<QWidget*>()) {
                if (const auto* icon = dynamic_cast<const TintedIconTile*>(w)) icons << icon;
            }
            EXPECT_EQ(icons.size(), 1);
            // first() must not be called on an empty list. The missing icon has been reported by
            // the check above.
            if (!icons.isEmpty()) tints << icons.first()->color();
        }
    }
    // Four entries also mean four summary tiles on the whole screen, other tabs included, each
    // with its icon square.
    EXPECT_EQ(tints, (QList<QColor>{AppColors::brandOrange(), AppColors::green(), AppColors::amber(),
                                    AppColors::blue()}));
}

}  // namespace
}  // namespace dovrel::test
