/*
 * Tests run from the plain rules for branch forms, table rows and deletion up to the visible
 * screen, which is driven with real mouse clicks and typing. The fixture signs in to the demo
 * store and reads its branches before a test starts; open() then builds the screen with a fake
 * source of stock and permission. Results are read back through the table model, the provider
 * state and the database, so a change has to reach them all. The later tests that count documents
 * leave the screen aside and compare counts with rows in SQLite.
 */
#include "features/branches/presentation/branches_screen.h"

#include "core/theme/app_theme.h"
#include "features/branches/application/branch_activity.h"
#include "features/branches/application/branches_administration.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/data/branch_document_counts.h"
#include "features/branches/data/branch_table.h"
#include "features/branches/domain/branch_form.h"
#include "features/branches/presentation/branch_dialog.h"
#include "features/branches/presentation/branches_table_delegate.h"
#include "features/branches/presentation/branches_table_model.h"
#include "core/widgets/elided_label.h"
#include "shared/widgets/dialog_buttons.h"
#include "shared/widgets/form_field.h"
#include "shared/widgets/mini_summary_card.h"
#include "shared/widgets/pinned_end_columns.h"
#include "shared/widgets/snack_bar.h"
#include "shared/widgets/table_cell_painter.h"
#include "support/store_test.h"
#include "support/looked_at.h"
#include "support/switch_row_checks.h"
#include "support/widget_driving.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include <memory>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Stock and permission as the composition layer would give them.
class FakeActivity final : public BranchActivity {
public:
    // Stock by branch id. A branch without an entry shows 0 items, as the tests check for the ones
    // left out.
    QHash<QString, int> items;
    bool canDelete = true;
    QHash<QString, int> availableItems() const override { return items; }
    bool canDeleteRecords() const override { return canDelete; }
    // Setting items or canDelete alone emits nothing, so a test that changes them with the screen
    // open calls this afterwards.
    void change() { Q_EMIT changed(); }
};

// Outer spaces are trimmed from each text, and a text of nothing but spaces counts as empty: an
// error for the name, no value for the address.
TEST(BranchForm, TheDialogsBranch) {
    EXPECT_EQ(branchNameError(u"  "_s), u"الحقل مطلوب"_s);
    EXPECT_EQ(branchNameError(u"فرع"_s), std::nullopt);
    BranchForm form;
    form.name = u" فرع الجادرية "_s;
    form.code = u" JDR "_s;
    form.address = u"   "_s;
    form.isPrimary = true;
    const Branch b = branchFromForm(form, u"branch-9"_s);
    EXPECT_EQ(b.id, u"branch-9"_s);
    EXPECT_EQ(b.name, u"فرع الجادرية"_s);
    EXPECT_EQ(b.code, u"JDR"_s);
    EXPECT_EQ(b.address, std::nullopt);  // an emptied text is cleared
    // The form above did not touch this flag, so a new branch is active by default.
    EXPECT_TRUE(b.isActive);
    EXPECT_TRUE(b.isPrimary);
    // The way back through the form must lose nothing: turning the branch into a form and that
    // form into a branch gives an equal one.
    EXPECT_EQ(branchFromForm(branchFormFor(b), b.id), b);
}

// Each branch has documents of a single kind: a has sales, b a purchase, c a held sale. That way
// each kind is shown to block deletion by itself.
TEST(BranchRows, FiguresAndTheDeleteRule) {
    QList<Branch> branches(3);
    branches[0].id = u"a"_s;
    branches[1].id = u"b"_s;
    branches[2].id = u"c"_s;
    BranchDocumentCounts counts;
    counts.sales.insert(u"a"_s, 2);
    counts.purchases.insert(u"b"_s, 1);
    counts.held.insert(u"c"_s, 1);
    // Branch b is the current one, and the stock map names a alone, so b falls back to 0 items.
    const QList<BranchRow> rows = branchRows(branches, u"b"_s, {{u"a"_s, 7}}, counts);
    EXPECT_EQ(rows[0].availableItems, 7);
    EXPECT_EQ(rows[1].availableItems, 0);
    EXPECT_EQ(rows[0].salesInvoices, 2);
    EXPECT_EQ(rows[1].purchaseInvoices, 1);
    EXPECT_TRUE(rows[1].isCurrent);
    for (const BranchRow& row : rows) {
        // A purchase alone, or a held sale alone, is enough to keep a branch.
        EXPECT_EQ(branchDeleteRefusal(row, true), BranchMessages::hasDocuments);
    }
    // A default row has no documents, which leaves the permission as the one thing that decides
    // between refusal and consent.
    BranchRow empty;
    EXPECT_EQ(branchDeleteRefusal(empty, false), BranchMessages::missingDeletePermission);
    EXPECT_EQ(branchDeleteRefusal(empty, true), std::nullopt);
}

// Keeps one screen per test. Rows the screen should show from the start are written before open();
// activity is null until then.
class BranchesScreenTest : public StoreTest {
protected:
    std::unique_ptr<BranchesScreen> screen;
    FakeActivity* activity = nullptr;

    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        // The geometry checks rest on right-to-left: the pinned columns stand at the left edge and
        // the first switch at the right. The direction belongs to the whole application, so
        // TearDown puts it back.
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        signIn(localDemoSession());
        // The demo store stores its four seed branches when it first reads its list, as the
        // program does at start, so that documents may name them.
        container->read(branchesProvider);
    }
    void TearDown() override {
        // Destroyed here and not with the fixture, so that settle() runs after the screen has gone
        // and while the container it was built on still exists.
        screen.reset();
        settle();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    BranchesScreen& open() {
        activity = new FakeActivity;
        activity->items = {{u"branch-main"_s, 12}, {u"branch-karada"_s, 3}};
        screen = std::make_unique<BranchesScreen>(*container, activity);
        // Narrower than the 1450 pixels the columns take at least, so the table has to scroll
        // sideways.
        screen->resize(1280, 720);
        screen->show();
        return *screen;
    }
    // Reads the figure on a summary card found by object name. Other objects may bear the same
    // name, hence the cast inside the loop; a missing card gives a text that fails the comparison
    // and does not crash the test.
    QString card(const char* name) {
        for (QObject* o : screen->findChildren<QObject*>(QString::fromLatin1(name))) {
            if (auto* c = dynamic_cast<MiniSummaryCard*>(o)) return c->valueLabel()->text();
        }
        return u"<none>"_s;
    }
    // The cast is unchecked and holds as long as the table shows this model directly. A proxy
    // model put in between would break every helper built on it.
    const BranchesTableModel& model() {
        return *static_cast<const BranchesTableModel*>(screen->table()->model());
    }
    // Gives the row as shown now, or -1 when the branch is not in the table. Rows can shift after
    // a change, so look the number up again each time.
    int rowOf(const QString& id) {
        for (int r = 0; r < model().rowCount(); ++r) {
            if (model().row(r).branch.id == id) return r;
        }
        return -1;
    }
    // The id must be in the table: a -1 from rowOf() is passed on unchecked.
    const BranchRow& row(const QString& id) { return model().row(rowOf(id)); }
    // Returns a copy, so a list or branch taken before a click keeps its old values and can be
    // compared with the new ones.
    QList<Branch> branches() { return container->read(branchesProvider).state(); }
    // Clicks the place where the action is painted, whether it is enabled or not, so tests can
    // also show that a disabled action does nothing. The actions are no widgets of their own;
    // their rectangle is worked out from the cell. A failed ASSERT here leaves this helper but not
    // the test that called it.
    void clickAction(const QString& id, BranchRowAction action) {
        const QModelIndex index = model().index(rowOf(id), BranchesTableModel::ActionsColumn);
        ASSERT_TRUE(index.isValid()) << id.toStdString();
        // visualRect() follows the scroll position, so the cell has to be in view before its
        // rectangle is taken.
        screen->table()->scrollTo(index);
        // The action's enum value serves as its position in the cell, and the layout direction
        // decides from which side positions are counted. Reordering BranchRowAction therefore
        // moves the clicks.
        clickInView(screen->table(),
                    TableCellPainter::actionRect(screen->table()->visualRect(index),
                                                 static_cast<int>(action),
                                                 screen->table()->layoutDirection()));
        settle();
    }
    BranchDialog* dialog() { return openDialog<BranchDialog>(screen.get(), u"branchDialog"_s); }
    // A hidden bar may still hold the text of an earlier message, so its text counts just while it
    // is visible.
    QString snack() {
        return screen->snackBar()->isVisible() ? screen->snackBar()->text() : QString();
    }
    // Writes a bare document row by SQL, without going through the application. For held_invoices
    // the draft flag is ignored, as that insert has no such column.
    void recordDocuments(const QString& table, const QString& branchId, int isDraft = 0) {
        // Shared by all tables and all tests of the run, so ids do not clash: doc-1, doc-2 and so
        // on.
        static int n = 0;
        const QString id = u"doc-"_s + QString::number(++n);
        if (table == u"held_invoices"_s) {
            execInStore(u"INSERT INTO held_invoices (id, created_at, branch_id, data) "
                        "VALUES ('%1', '2026-04-19T10:00:00.000', '%2', '{}')"_s.arg(id, branchId));
            return;
        }
        // The table name and ids are pasted into the SQL as they are, so pass plain names without
        // quotes.
        execInStore(u"INSERT INTO %1 (id, created_at, branch_id, is_draft, data) "
                    "VALUES ('%2', '2026-04-19T10:00:00.000', '%3', %4, '{}')"_s.arg(
                        table, id, branchId, QString::number(isDraft)));
    }
};

// Three sales are recorded for one branch, but as the third is a draft the row must show 2.
TEST_F(BranchesScreenTest, FiguresAndRowsOfTheSeedBranches) {
    recordDocuments(u"sales"_s, u"branch-mansour"_s);
    recordDocuments(u"sales"_s, u"branch-mansour"_s);
    recordDocuments(u"sales"_s, u"branch-mansour"_s, 1);  // held: not a sales invoice
    recordDocuments(u"purchases"_s, u"branch-zayouna"_s);
    open();
    EXPECT_EQ(card("branchesCount"), u"4"_s);
    EXPECT_EQ(card("branchesCurrent"), u"الفرع الرئيسي"_s);
    EXPECT_EQ(card("branchesActive"), u"4"_s);
    ASSERT_EQ(model().rowCount(), 4);
    EXPECT_EQ(model().headerData(0, Qt::Horizontal).toString(), u"الفرع"_s);

    EXPECT_TRUE(row(u"branch-main"_s).isCurrent);
    EXPECT_EQ(row(u"branch-main"_s).availableItems, 12);
    EXPECT_EQ(row(u"branch-zayouna"_s).availableItems, 0);
    EXPECT_EQ(row(u"branch-mansour"_s).salesInvoices, 2);
    EXPECT_EQ(row(u"branch-zayouna"_s).purchaseInvoices, 1);
    const QModelIndex code = model().index(rowOf(u"branch-karada"_s), BranchesTableModel::CodeColumn);
    EXPECT_EQ(code.data().toString(), u"KRD"_s);
    const QModelIndex status =
        model().index(rowOf(u"branch-karada"_s), BranchesTableModel::StatusColumn);
    EXPECT_EQ(status.data().toString(), u"مفعّل"_s);
    const QModelIndex mainActions =
        model().index(rowOf(u"branch-main"_s), BranchesTableModel::ActionsColumn);
    // The main branch is already both the current and the primary one, so neither action would
    // change anything.
    EXPECT_FALSE(screen->delegate()->isEnabled(mainActions, BranchRowAction::Select));
    EXPECT_FALSE(screen->delegate()->isEnabled(mainActions, BranchRowAction::MakePrimary));

    // The table keeps its width and scrolls sideways.
    int width = 0;
    // The hidden part counts too: section sizes are summed over all columns, not over what fits in
    // the 1280 pixel window.
    for (int c = 0; c < BranchesTableModel::ColumnCount; ++c) {
        width += screen->table()->horizontalHeader()->sectionSize(c);
    }
    EXPECT_GE(width, 1450);
}

TEST_F(BranchesScreenTest, ScrolledSidewaysTheFiguresStateAndActionsStayInSightAndAct) {
    open();
    settle();
    const PinnedEndColumns* pinned = PinnedEndColumns::of(screen->table());
    ASSERT_NE(pinned, nullptr);
    ASSERT_TRUE(pinned->view()->isVisible());
    EXPECT_EQ(cutInTables(screen.get()), QStringList());
    // At the far end of the scroll, the last column before the pinned ones ends where they
    // begin, beside them and not under them.
    QScrollBar* sideways = screen->table()->horizontalScrollBar();
    sideways->setValue(sideways->maximum());
    settle();
    // A viewport's geometry is given in the table's coordinates, the same ones the pinned view is
    // placed in, so the two can be compared directly.
    const QRect area = screen->table()->viewport()->geometry();
    EXPECT_FALSE(area.intersects(pinned->view()->geometry()));
    // ItemsColumn is the first pinned column, so the one before it is the last that scrolls.
    const QModelIndex last = model().index(0, BranchesTableModel::ItemsColumn - 1);
    // visualRect() answers in viewport coordinates; adding the viewport's corner turns them into
    // the table's.
    const QRect lastAt = screen->table()->visualRect(last).translated(area.topLeft());
    EXPECT_EQ(lastAt.left(), area.left());
    // QRect::right() is the last pixel inside, left + width - 1. A pinned view at 0 that is 300
    // wide ends at 299, and the neighbouring column must start at 300, with no gap and no overlap.
    EXPECT_EQ(lastAt.left(), pinned->view()->geometry().right() + 1);
    // A click on the pinned actions acts on its row.
    const QModelIndex actions =
        model().index(rowOf(u"branch-karada"_s), BranchesTableModel::ActionsColumn);
    // The same index lies elsewhere in each view, so the rectangle comes from the pinned view and
    // not from the table. This works because both views show one model.
    clickInView(pinned->view(),
                TableCellPainter::actionRect(pinned->view()->visualRect(actions),
                                             static_cast<int>(BranchRowAction::Select),
                                             pinned->view()->layoutDirection()));
    settle();
    EXPECT_EQ(container->read(selectedBranchProvider).state(), u"branch-karada"_s);
}

// One running story in which each step starts from what the last one left: a fifth branch is
// added, the primary flag moves to branch-mansour, then branch-karada is edited, switched off and
// selected. Moving a step changes the numbers expected after it.
TEST_F(BranchesScreenTest, AddingEditingSelectingAndMakingPrimary) {
    open();
    QTest::mouseClick(screen->findChild<QPushButton*>(u"addBranch"_s), Qt::LeftButton);
    BranchDialog* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), u"إضافة فرع"_s);
    EXPECT_TRUE(d->activeSwitch()->isChecked());
    EXPECT_FALSE(d->primarySwitch()->isChecked());
    // Confirming without a name marks the field and leaves the dialog open, and the same dialog is
    // then filled in and confirmed again.
    QTest::mouseClick(d->buttons()->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(d->nameField()->errorText(), u"الحقل مطلوب"_s);
    EXPECT_TRUE(d->isVisible());
    typeText(d->edit("branchName"), u"فرع الجادرية"_s);
    typeText(d->edit("branchCode"), u"JDR"_s);
    QTest::mouseClick(d->primarySwitch(), Qt::LeftButton);
    QTest::mouseClick(d->buttons()->confirmButton(), Qt::LeftButton);
    settle();
    // Four seeds and the new branch. The new one must come last, because the next line takes it
    // from there.
    ASSERT_EQ(branches().size(), 5);
    const Branch added = branches().last();
    EXPECT_TRUE(added.id.startsWith(u"branch-"_s));
    // Saved as chosen: two primary branches until one is made primary.
    EXPECT_TRUE(added.isPrimary);
    EXPECT_TRUE(branches().first().isPrimary);
    // Read from the database again, so that a change made in the state but not saved would show.
    EXPECT_EQ(loadBranches(*db).size(), 5);
    EXPECT_EQ(card("branchesCount"), u"5"_s);

    // Making another branch primary leaves exactly one.
    clickAction(added.id, BranchRowAction::MakePrimary);  // disabled: already primary
    // Had the disabled action acted, it would have taken the flag from the first branch.
    EXPECT_TRUE(branches().first().isPrimary);
    clickAction(u"branch-mansour"_s, BranchRowAction::MakePrimary);
    // All primary ids are collected, not just the expected one looked up, because two branches
    // held the flag before the click and a leftover must show.
    QStringList primary;
    for (const Branch& b : branches()) {
        if (b.isPrimary) primary << b.id;
    }
    EXPECT_EQ(primary, QStringList{u"branch-mansour"_s});

    clickAction(u"branch-karada"_s, BranchRowAction::Edit);
    // The dialog for adding has been confirmed and closed, so the pointer is fetched anew for the
    // one that edits.
    d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), u"تعديل الفرع"_s);
    EXPECT_EQ(d->edit("branchManager")->text(), u"مسؤول الكرادة"_s);
    retype(d->edit("branchManager"), QString());
    QTest::mouseClick(d->buttons()->confirmButton(), Qt::LeftButton);
    settle();
    // An emptied manager is stored as no value, not as an empty text. Index 2 is branch-karada,
    // which keeps its place in the list when edited; the code on the next line shows that the
    // other fields stay.
    EXPECT_EQ(branches()[2].managerName, std::nullopt);
    EXPECT_EQ(branches()[2].code, u"KRD"_s);

    clickAction(u"branch-karada"_s, BranchRowAction::Toggle);
    EXPECT_FALSE(branches()[2].isActive);
    // Five were active, the four seeds and the added branch; switching one off leaves 4.
    EXPECT_EQ(card("branchesActive"), u"4"_s);
    // The branch was switched off just above: being inactive does not keep it from being selected.
    clickAction(u"branch-karada"_s, BranchRowAction::Select);
    EXPECT_EQ(container->read(selectedBranchProvider).state(), u"branch-karada"_s);
    EXPECT_EQ(card("branchesCurrent"), u"فرع الكرادة"_s);
    EXPECT_TRUE(row(u"branch-karada"_s).isCurrent);
}

// A purchase blocks one branch and a held invoice another, so both messages come from documents
// other than sales.
TEST_F(BranchesScreenTest, DeletingIsRefusedForBranchesWithDocumentsAndForThePrimary) {
    recordDocuments(u"purchases"_s, u"branch-mansour"_s);
    recordDocuments(u"held_invoices"_s, u"branch-karada"_s);
    open();
    // The main branch has no documents here, so its refusal comes from a different rule and
    // carries a different message.
    const struct {
        QString id;
        QString message;
    } cases[] = {
        {u"branch-mansour"_s, BranchMessages::hasDocuments},
        {u"branch-karada"_s, BranchMessages::hasDocuments},
        {u"branch-main"_s, BranchMessages::notDeleted},
    };
    for (const auto& c : cases) {
        clickAction(c.id, BranchRowAction::Delete);
        EXPECT_EQ(snack(), c.message) << c.id.toStdString();
    }
    EXPECT_EQ(branches().size(), 4);

    // A document recorded after the table was shown is counted again before deleting.
    recordDocuments(u"sales"_s, u"branch-zayouna"_s);
    clickAction(u"branch-zayouna"_s, BranchRowAction::Delete);
    EXPECT_EQ(snack(), BranchMessages::hasDocuments);
    // The sale just recorded is the table's sole row, so this leaves branch-zayouna without
    // documents. The rows go by plain SQL, and change() then emits the signal before the second
    // try.
    execInStore(u"DELETE FROM sales"_s);
    activity->change();
    clickAction(u"branch-zayouna"_s, BranchRowAction::Delete);
    EXPECT_EQ(branches().size(), 3);
    EXPECT_EQ(rowOf(u"branch-zayouna"_s), -1);
    // Gone from the database as well as from the state and the table.
    EXPECT_EQ(loadBranches(*db).size(), 3);
}

TEST_F(BranchesScreenTest, WithoutTheDeletePermissionTheActionIsDisabled) {
    open();
    // The permission is withdrawn while the screen is open, so the action has to become disabled
    // without the screen being built again.
    activity->canDelete = false;
    activity->change();
    const QModelIndex actions =
        model().index(rowOf(u"branch-zayouna"_s), BranchesTableModel::ActionsColumn);
    EXPECT_FALSE(screen->delegate()->isEnabled(actions, BranchRowAction::Delete));
    clickAction(u"branch-zayouna"_s, BranchRowAction::Delete);
    EXPECT_EQ(branches().size(), 4);
    // Called directly, past the disabled action: the permission is checked below the screen too,
    // and the refusal comes back as a message.
    EXPECT_EQ(BranchesAdministration(*container, *activity).deleteBranch(row(u"branch-zayouna"_s)),
              BranchMessages::missingDeletePermission);
    EXPECT_EQ(branches().size(), 4);
}

TEST_F(BranchesScreenTest, AChangeThatCannotBeStoredIsSaid) {
    // A stored row that cannot be read is never written over.
    execInStore(u"INSERT INTO branches (id, name, is_active, is_primary) "
                "VALUES ('branch-x', 'فرع', 'yes', 0)"_s);
    // SetUp has already read the list, and the provider would keep that one. It has to read again
    // to meet the row whose is_active is the text 'yes'.
    container->invalidate(branchesProvider);
    open();
    // Taken from the state and not written as a number, since the point is that a failed save
    // changes nothing.
    const int before = static_cast<int>(branches().size());
    clickAction(branches().last().id, BranchRowAction::Toggle);
    EXPECT_EQ(snack(), BranchMessages::notStored);
    EXPECT_EQ(branches().size(), before);
    // The toggle would have made this false, so the state is left as it was when storing fails.
    EXPECT_TRUE(branches().last().isActive);
}

// Held sales come from two tables: one draft in sales and one row in held_invoices make 2. The
// draft purchase is counted nowhere, so its branch gives 0.
TEST_F(BranchesScreenTest, DocumentCountsComeFromTheStore) {
    recordDocuments(u"sales"_s, u"branch-main"_s);
    recordDocuments(u"sales"_s, u"branch-main"_s, 1);
    recordDocuments(u"held_invoices"_s, u"branch-main"_s);
    recordDocuments(u"purchases"_s, u"branch-main"_s, 1);  // a purchase draft is no invoice
    const BranchDocumentCounts counts = countBranchDocuments(*db);
    EXPECT_EQ(counts.sales.value(u"branch-main"_s), 1);
    EXPECT_EQ(counts.held.value(u"branch-main"_s), 2);
    EXPECT_EQ(counts.purchases.value(u"branch-main"_s), 0);
}

// Another connection's write (an import on its worker) holds the write lock: the counts are read
// beside it, as committed, without waiting for it to end.
TEST_F(BranchesScreenTest, DocumentCountsAreReadBesideAnotherConnectionsWrite) {
    recordDocuments(u"sales"_s, u"branch-main"_s);
    // A second connection to the same file, since a connection sees its own uncommitted rows and
    // would prove nothing.
    const std::unique_ptr<SqliteDatabase> writer =
        SqliteDatabase::open(db->operationalDatabase()->path());
    // IMMEDIATE takes the write lock at once and not at the first write.
    writer->execute(u"BEGIN IMMEDIATE"_s);
    writer->execute(u"INSERT INTO sales (id, created_at, branch_id, is_draft, data) VALUES "
                    u"('pending', '2026-04-19T10:00:00.000', 'branch-main', 0, '{}')"_s);
    BranchDocumentCounts counts;
    EXPECT_NO_THROW(counts = countBranchDocuments(*db));
    // The pending row is not committed yet, so the count stays at 1; after the commit below it
    // becomes 2.
    EXPECT_EQ(counts.sales.value(u"branch-main"_s), 1);
    writer->execute(u"COMMIT"_s);
    EXPECT_EQ(countBranchDocuments(*db).sales.value(u"branch-main"_s), 2);
}

// The kept counts follow every way a document row comes, goes or changes, and always equal a
// count of the rows themselves.
TEST_F(BranchesScreenTest, KeptDocumentCountsFollowEveryChangeOfTheRows) {
    // Counts the rows themselves with GROUP BY, as the measure for the kept counts. A branch
    // without matching rows gets no entry, and rows without a branch are left out.
    const auto counted = [&] {
        BranchDocumentCounts truth;
        // One transaction around all the queries, so they describe the same state of the store.
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            const auto into = [&](const QString& query, QHash<QString, int>& counts) {
                for (const DbRow& row : sql.query(query)) {
                    // Adds and does not assign, because the held counts are filled by two queries:
                    // a draft sale and a cart of one branch must give 2, not 1.
                    counts[row.requiredText(u"branch_id"_s)] +=
                        static_cast<int>(row.requiredInt(u"n"_s));
                }
            };
            into(u"SELECT branch_id, count(*) AS n FROM sales WHERE is_draft = 0 AND branch_id "
                 u"IS NOT NULL GROUP BY branch_id"_s,
                 truth.sales);
            into(u"SELECT branch_id, count(*) AS n FROM purchases WHERE is_draft = 0 AND "
                 u"branch_id IS NOT NULL GROUP BY branch_id"_s,
                 truth.purchases);
            into(u"SELECT branch_id, count(*) AS n FROM sales WHERE is_draft <> 0 AND branch_id "
                 u"IS NOT NULL GROUP BY branch_id"_s,
                 truth.held);
            into(u"SELECT branch_id, count(*) AS n FROM held_invoices WHERE branch_id IS NOT "
                 u"NULL GROUP BY branch_id"_s,
                 truth.held);
        });
        return truth;
    };
    // Applied in order, each to the rows the earlier ones left. In the sales steps, branch-main
    // starts with 2 (s-1 and s-2) and branch-karada with a held draft. Recording s-3 gives 2 and
    // 1; moving s-1 gives 1 and 2; s-4 gaining a branch gives 2 and 2; s-2 losing its own gives 1
    // and 2; deleting s-1 gives 1 and 1.
    const struct {
        const char* name;
        QString sql;
    } changes[] = {
        {"sales and a draft come",
         u"INSERT INTO sales (id, created_at, branch_id, is_draft, data) VALUES "
         u"('s-1', 't', 'branch-main', 0, '{}'), ('s-2', 't', 'branch-main', 0, '{}'), "
         u"('s-3', 't', 'branch-karada', 1, '{}'), ('s-4', 't', NULL, 0, '{}')"_s},
        {"a draft is recorded", u"UPDATE sales SET is_draft = 0 WHERE id = 's-3'"_s},
        {"a sale moves branch", u"UPDATE sales SET branch_id = 'branch-karada' WHERE id = 's-1'"_s},
        {"a sale gets a branch", u"UPDATE sales SET branch_id = 'branch-main' WHERE id = 's-4'"_s},
        {"a sale loses its branch", u"UPDATE sales SET branch_id = NULL WHERE id = 's-2'"_s},
        {"another column changes", u"UPDATE sales SET data = '{\"x\":1}', number = 'SAL-9'"_s},
        {"a sale goes", u"DELETE FROM sales WHERE id = 's-1'"_s},
        {"purchases and a draft come",
         u"INSERT INTO purchases (id, created_at, branch_id, is_draft, data) VALUES "
         u"('p-1', 't', 'branch-main', 0, '{}'), ('p-draft', 't', 'branch-main', 1, '{}')"_s},
        {"the purchase draft is replaced",
         u"DELETE FROM purchases WHERE id = 'p-draft'; INSERT INTO purchases (id, created_at, "
         u"branch_id, is_draft, data) VALUES ('p-draft', 't', 'branch-karada', 1, '{}')"_s},
        {"a purchase is recorded from a draft",
         u"UPDATE purchases SET is_draft = 0 WHERE id = 'p-draft'"_s},
        {"carts are held and resumed",
         u"INSERT INTO held_invoices (id, created_at, branch_id, data) VALUES "
         u"('c-1', 't', 'branch-main', '{}'), ('c-2', 't', 'branch-main', '{}'); "
         u"DELETE FROM held_invoices WHERE id = 'c-1'"_s},
        {"a cart moves branch", u"UPDATE held_invoices SET branch_id = 'branch-karada'"_s},
        {"everything goes",
         u"DELETE FROM sales; DELETE FROM purchases; DELETE FROM held_invoices"_s},
    };
    // Compared after every step, so that an error which a later change happens to cancel still
    // shows. Some steps hold several statements, which execInStore has to run as one script.
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        execInStore(change.sql);
        const BranchDocumentCounts kept = countBranchDocuments(*db);
        const BranchDocumentCounts truth = counted();
        // The hashes are compared with their keys, so a kept entry that has fallen to 0 is a
        // difference and has to be removed.
        EXPECT_EQ(kept.sales, truth.sales);
        EXPECT_EQ(kept.purchases, truth.purchases);
        EXPECT_EQ(kept.held, truth.held);
    }
    // Equal counts could both be wrong in the same way; here the value itself is known, as all
    // three tables are empty.
    const BranchDocumentCounts none = countBranchDocuments(*db);
    EXPECT_TRUE(none.sales.isEmpty() && none.purchases.isEmpty() && none.held.isEmpty());
}

// The two flags were plain check boxes.
TEST_F(BranchesScreenTest, TheDialogsFlagsAreSwitchRowsSideBySideSavedAsSet) {
    open();
    QTest::mouseClick(screen->findChild<QPushButton*>(u"addBranch"_s), Qt::LeftButton);
    BranchDialog* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(isSwitchRow(d, u"branchActive"_s, u"مفعّل"_s));
    EXPECT_TRUE(isSwitchRow(d, u"branchPrimary"_s, u"فرع رئيسي"_s));
    const SwitchRow* active = switchRowOf(d, u"branchActive"_s);
    const SwitchRow* primary = switchRowOf(d, u"branchPrimary"_s);
    // Both are dereferenced below, so a missing row has to end the test here.
    ASSERT_TRUE(active && primary);
    // Side by side, "مفعّل" first in reading order.
    EXPECT_EQ(active->mapTo(d, QPoint(0, 0)).y(), primary->mapTo(d, QPoint(0, 0)).y());
    // Reading from right to left, the first of the two has the larger x.
    EXPECT_GT(active->mapTo(d, QPoint(0, 0)).x(), primary->mapTo(d, QPoint(0, 0)).x());
    keepPicture(*d, u"branch-dialog"_s);

    typeText(d->edit("branchName"), u"فرع الجادرية"_s);
    // Clicks the row and not the switch; the switch, on by default, must follow.
    clickSwitchRow(d, u"branchActive"_s);
    EXPECT_FALSE(d->activeSwitch()->isChecked());
    QTest::mouseClick(d->buttons()->confirmButton(), Qt::LeftButton);
    settle();
    const Branch added = branches().last();
    EXPECT_EQ(added.name, u"فرع الجادرية"_s);
    // A new branch is active unless told otherwise, so false proves that the dialog's value was
    // saved.
    EXPECT_FALSE(added.isActive);
    EXPECT_FALSE(added.isPrimary);
}

}  // namespace
}  // namespace dovrel::test
