/*
 * Drives the audit log screen the way a user does, with clicks and key presses, and compares what
 * it shows with entries recorded through the audit log controller. Each test opens the screen on
 * the fixture's container, which outlives it, so filter state held by a provider can be checked
 * across two screens. Entries get their age from the test clock, which has to be moved before each
 * record call. The layout direction is global to the application and is switched for the length of
 * a test.
 */
#include "features/audit_log/presentation/audit_log_screen.h"

#include "audit_log_fixture.h"
#include "features/audit_log/application/audit_log_providers.h"
#include "features/audit_log/presentation/audit_detail_line.h"
#include "features/audit_log/presentation/audit_entry_details_dialog.h"
#include "features/audit_log/presentation/audit_log_list_model.h"
#include "core/widgets/elided_label.h"
#include "shared/widgets/mini_summary_card.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace dovrel::test {
namespace {

// Our widgets carry no meta-object of their own, so findChildren cannot tell them apart.
template <typename T>
QList<T*> childrenOfType(const QObject* parent) {
    // Asking for plain QObjects and casting each one relies on C++ run-time type information
    // instead. The search is recursive, so widgets at any depth below the parent are found, but
    // not the parent itself.
    QList<T*> found;
    for (QObject* o : parent->findChildren<QObject*>()) {
        if (auto* t = dynamic_cast<T*>(o)) found << t;
    }
    return found;
}

QStringList itemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

class AuditLogScreenTest : public AuditLogTest {
protected:
    std::unique_ptr<AuditLogScreen> screen;

    void SetUp() override {
        // This setting belongs to the whole process. TearDown sets left-to-right again, or later
        // tests in the same run would be laid out from right to left.
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        signIn();
        restart();
    }
    void TearDown() override {
        screen.reset();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // The window has to be shown, because isVisible() stays false for the children of a hidden
    // window and the visibility checks would fail. When called a second time, the new screen is
    // built before the assignment destroys the old one, so a test that wants them strictly apart
    // resets the pointer first.
    AuditLogScreen& open() {
        screen = std::make_unique<AuditLogScreen>(*container);
        screen->resize(1280, 800);
        screen->show();
        return *screen;
    }
    // Looks a widget up by object name, so the names used in the tests must match the ones the
    // screen sets. A missing widget is reported with the name that was asked for.
    template <typename T>
    T* child(const char* name) {
        T* found = screen->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString count(const char* name) { return child<MiniSummaryCard>(name)->valueLabel()->text(); }
    QListView* list() { return child<QListView>("auditList"); }
    // Counts the rows of the model behind the list, which is what the filters leave over, whether
    // or not a row is scrolled into view.
    int rows() { return list()->model()->rowCount(); }
    bool showsEmptyText() {
        auto* empty = child<QLabel>("auditEmpty");
        return empty->isVisible() && empty->text() == QStringLiteral("لا توجد سجلات مطابقة.");
    }

    // Three entries: exactly a day old, an hour old, and now.
    void recordTrail() {
        // The time is read once, so all three ages are measured from the same instant. The last
        // step sets the clock back to it, and the screen then counts its last 24 hours from there.
        const TimePoint now = env.clock().now();
        env.clock().set(now - std::chrono::hours(24));
        auto sale = saleRecord(QStringLiteral("1"));
        sale.actor = QStringLiteral("علي");
        // The nested object and the decimal totals matter to the details test, which expects them
        // written out as "{total: 2000.0, lines: {count: 2}}".
        sale.before = Json{{"total", 1500.0}, {"note", "نقد"}};
        sale.after = Json{{"total", 2000.0}, {"lines", Json{{"count", 2}}}};
        auditLog().record(sale);
        env.clock().set(now - std::chrono::hours(1));
        // No actor is set here. The filter test still expects this entry under "سارة", since two
        // of the three entries have to match that name.
        AuditLogController::RecordArgs login;
        login.action = AuditLogAction::login;
        login.module = QStringLiteral("auth");
        login.branchId = QStringLiteral("branch-main");
        login.entityId = QStringLiteral("user-7");
        login.entityLabel = QStringLiteral("sara");
        login.description = QStringLiteral("Signed in at the counter");
        auditLog().record(login);
        env.clock().set(now);
        auto shift = saleRecord(QStringLiteral("3"));
        shift.action = AuditLogAction::closeShift;
        shift.module = QStringLiteral("work_sessions");
        shift.entityLabel = QStringLiteral("SH-3");
        auditLog().record(shift);
    }
};

TEST_F(AuditLogScreenTest, EmptyTrailShowsZeroCountsAndTheEmptyText) {
    open();
    EXPECT_EQ(count("auditTotal"), QStringLiteral("0"));
    EXPECT_EQ(count("auditLastDay"), QStringLiteral("0"));
    EXPECT_TRUE(showsEmptyText());
    EXPECT_EQ(itemsOf(child<QComboBox>("auditActorFilter")), QStringList{QStringLiteral("الكل")});
    // The actions are offered even while the trail is empty, unlike the actors and modules, which
    // come from the entries. The twelve are "الكل" and eleven actions.
    EXPECT_EQ(child<QComboBox>("auditActionFilter")->count(), 12);

    // The first entry brings its actor and module into the choices.
    auditLog().record(saleRecord(QStringLiteral("1")));
    // The screen is already open and nothing waits here, so the list must have been updated by the
    // time record() returns.
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(showsEmptyText());
    EXPECT_EQ(itemsOf(child<QComboBox>("auditActorFilter")),
              (QStringList{QStringLiteral("الكل"), QStringLiteral("سارة")}));
    EXPECT_EQ(itemsOf(child<QComboBox>("auditModuleFilter")),
              (QStringList{QStringLiteral("الكل"), QStringLiteral("المبيعات")}));
}

TEST_F(AuditLogScreenTest, CardsAndCountsForTheTrail) {
    recordTrail();
    open();
    EXPECT_EQ(rows(), 3);
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(list()->model()->index(0, 0).data().toString(), QStringLiteral("تم حفظ فاتورة بيع"));
    EXPECT_EQ(count("auditTotal"), QStringLiteral("3"));
    // The entry exactly a day old is not within the last 24 hours.
    EXPECT_EQ(count("auditLastDay"), QStringLiteral("2"));
    EXPECT_EQ(itemsOf(child<QComboBox>("auditActorFilter")),
              (QStringList{QStringLiteral("الكل"), QStringLiteral("سارة"), QStringLiteral("علي")}));
    // Sections are named in Arabic and filter by the stored name.
    auto* module = child<QComboBox>("auditModuleFilter");
    EXPECT_EQ(itemsOf(module),
              (QStringList{QStringLiteral("الكل"), QStringLiteral("تسجيل الدخول"),
                           QStringLiteral("المبيعات"), QStringLiteral("فترات العمل")}));
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex(), so
    // the signal is sent by hand. Index 3 is "فترات العمل", and the filter must then hold the
    // stored name "work_sessions".
    module->setCurrentIndex(3);
    Q_EMIT module->activated(3);
    EXPECT_EQ(container->read(auditLogFiltersProvider).state().module,
              QStringLiteral("work_sessions"));
    ASSERT_EQ(rows(), 1);
    const QModelIndex shown = list()->model()->index(0, 0);
    EXPECT_TRUE(shown.data(AuditLogListModel::SubtitleRole)
                    .toString()
                    .endsWith(QStringLiteral(" • فترات العمل")));
}

TEST_F(AuditLogScreenTest, FiltersNarrowTheListAndSurviveReopening) {
    recordTrail();
    open();
    // The blank and the capitals must not matter to the match with "Signed in at the counter", yet
    // the filter state keeps the text exactly as typed.
    QTest::keyClicks(child<QLineEdit>("auditSearch"), QStringLiteral(" COUNTER"));
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(container->read(auditLogFiltersProvider).state().search, QStringLiteral(" COUNTER"));

    child<QLineEdit>("auditSearch")->clear();
    auto* actor = child<QComboBox>("auditActorFilter");
    QTest::keyClick(actor, Qt::Key_Down);
    EXPECT_EQ(actor->currentText(), QStringLiteral("سارة"));
    // The login and the shift closing remain; the sale belongs to "علي".
    EXPECT_EQ(rows(), 2);

    auto* action = child<QComboBox>("auditActionFilter");
    action->setFocus();
    // Ten steps down from "الكل" at index 0 end at index 10, an action that none of the three
    // entries has.
    for (int i = 0; i < 10; ++i) QTest::keyClick(action, Qt::Key_Down);
    EXPECT_EQ(action->currentText(), QStringLiteral("تحويل خزنة"));
    EXPECT_TRUE(showsEmptyText());
    // The cards count the whole trail, so the total stays at 3 while the list is empty.
    EXPECT_EQ(count("auditTotal"), QStringLiteral("3"));

    // "الكل" clears the action filter again.
    QTest::keyClick(action, Qt::Key_Home);
    EXPECT_FALSE(container->read(auditLogFiltersProvider).state().action);
    EXPECT_EQ(rows(), 2);

    // The Arabic search typed character by character, then the screen is left and opened again.
    for (const QChar ch : QStringLiteral("حفظ")) {
        // keyClicks() converts its text to Latin-1, which has no Arabic letters, so each character
        // is sent as a key event carrying its own text.
        QTest::sendKeyEvent(QTest::Click, child<QLineEdit>("auditSearch"), Qt::Key_unknown,
                            QString(ch), Qt::NoModifier);
    }
    EXPECT_EQ(rows(), 1);
    // With the old screen gone, the new one can take its search text and actor only from the state
    // kept in the container.
    screen.reset();
    open();
    EXPECT_EQ(child<QLineEdit>("auditSearch")->text(), QStringLiteral("حفظ"));
    EXPECT_EQ(child<QComboBox>("auditActorFilter")->currentText(), QStringLiteral("سارة"));
    EXPECT_EQ(rows(), 1);
}

TEST_F(AuditLogScreenTest, ClickingACardShowsTheEntryInFull) {
    recordTrail();
    open();
    struct Case {
        int row;
        QString title;
        // The sale has two lines more than the shift closing, 8 against 6, and it is the entry for
        // which recordTrail() sets earlier and new values.
        int lines;
        QStringList mustShow;
    };
    const Case cases[] = {
        {2,
         QStringLiteral("INV-1"),
         8,
         {QStringLiteral("القيم السابقة"), QStringLiteral("{total: 1500.0, note: نقد}"),
          QStringLiteral("القيم الجديدة"), QStringLiteral("{total: 2000.0, lines: {count: 2}}"),
          QStringLiteral("حفظ بيع"), QStringLiteral("علي"), QStringLiteral("branch-main"),
          QStringLiteral("2026/04/18 - 10:30:00")}},
        {0,
         QStringLiteral("SH-3"),
         6,
         {QStringLiteral("إغلاق وردية"), QStringLiteral("فترات العمل")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // visualRect() gives viewport coordinates, so the click goes to the viewport and not to
        // the list itself. Rows run from newest to oldest, which puts the sale at row 2.
        const QRect card = list()->visualRect(list()->model()->index(c.row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, card.center());
        // The click returns while the dialog is still open, so the dialog must not block in an
        // event loop of its own.
        const auto dialogs = childrenOfType<AuditEntryDetailsDialog>(screen.get());
        ASSERT_EQ(dialogs.size(), 1);
        AuditEntryDetailsDialog* dialog = dialogs.front();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->width(), 620);
        EXPECT_EQ(childrenOfType<AuditDetailLine>(dialog).size(), c.lines);
        QStringList texts;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
        const auto titles = childrenOfType<ElidedLabel>(dialog);
        ASSERT_EQ(titles.size(), 1);
        EXPECT_EQ(titles.front()->text(), c.title);
        // contains() compares whole strings, so each expected text must be the full text of one
        // label.
        for (const QString& text : c.mustShow)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        // Deleting the dialog removes it from the screen's children; otherwise the next pass would
        // find two.
        delete dialog;
    }
}

}  // namespace
}  // namespace dovrel::test
