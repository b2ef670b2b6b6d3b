/*
 * Drives the inventory transfer screen as a user would, typing quantities, clicking products and
 * pressing save, then checks the messages, the draft, the stock and the table of saved transfers.
 * The fixture owns one screen at a time, built over the container that its base class provides.
 * Tests prepare branches and stock in that container, open the screen, and act through the add and
 * save helpers. Several tests change the branch list while the screen is open, to see how the
 * boxes, the offered products and the draft follow it.
 */
#include "features/inventory_transfers/presentation/inventory_transfer_screen.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"
#include "core/widgets/tinted_icon_tile.h"
#include "features/inventory_transfers/application/inventory_transfers_providers.h"
#include "features/inventory_transfers/domain/transfer_rules.h"
#include "features/inventory_transfers/presentation/transfer_details_dialog.h"
#include "features/inventory_transfers/presentation/transfer_product_model.h"
#include "features/inventory_transfers/presentation/transfers_table_delegate.h"
#include "features/inventory_transfers/presentation/transfers_table_model.h"
#include "features/purchases/purchases_fixture.h"
#include "shared/widgets/snack_bar.h"
#include "support/looked_at.h"
#include "support/widget_driving.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Holds the screen under test and the steps the tests share. The theme and layout direction belong
// to the whole application, not to the screen, so they are set before each test, and the direction
// is put back afterwards.
class TransferScreenTest : public PurchasesStoreTest {
protected:
    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    // The screen goes first, and pending work is settled before the direction changes, so nothing
    // of this test's screen is left to react to the switch.
    void TearDown() override {
        screen.reset();
        settle();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // Replaces the fixture's screen, which ends the life of references from an earlier call. The
    // new screen is constructed before the old one is destroyed, so a test that opens twice resets
    // the pointer first to keep the two from overlapping.
    InventoryTransferScreen& open() {
        screen = std::make_unique<InventoryTransferScreen>(*container);
        screen->resize(1280, 720);
        screen->show();
        return *screen;
    }
    QString snack() { return screen->snackBar()->text(); }
    // Gives -1 when the product is not among those offered, which a test can also use to check
    // that it is absent.
    int rowOf(const QString& productId) {
        for (int row = 0; row < screen->productModel()->rowCount(); ++row) {
            if (screen->productModel()->productAt(row).id == productId) return row;
        }
        return -1;
    }
    // The quantity is typed before the click because clicking the product is what adds it to the
    // draft. A failed assertion here returns from this helper only; the calling test carries on.
    void add(const QString& productId, const QString& quantity) {
        retype(screen->quantityField(), quantity);
        const int row = rowOf(productId);
        ASSERT_GE(row, 0);
        QListView* strip = screen->productStrip();
        clickInView(strip, strip->visualRect(screen->productModel()->index(row, 0)));
        settle();
    }
    void save() {
        QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
        settle();
    }

    std::unique_ptr<InventoryTransferScreen> screen;
};

TEST_F(TransferScreenTest, AStorekeeperMovesStockFromEmptyToSavedWithEachRefusal) {
    InventoryTransferScreen& s = open();
    EXPECT_EQ(s.fromField()->currentData().toString(), u"branch-main"_s);
    EXPECT_EQ(s.toField()->currentData().toString(), karada);
    EXPECT_FALSE(s.lastButton()->isEnabled());
    EXPECT_FALSE(s.clearButton()->isEnabled());
    EXPECT_FALSE(s.draftBox()->isVisibleTo(&s));
    EXPECT_TRUE(s.noTransfers()->isVisibleTo(&s));
    // Values and captions alternate: entries 0 and 1 describe the draft, 2 and 3 the products
    // offered, 4 and 5 the saved transfers. Later checks pick them by index.
    EXPECT_EQ(s.metricTexts(),
              (QStringList{u"0"_s, u"جاهزة للإضافة"_s, u"2"_s, u"من الفرع المرسل"_s, u"0"_s,
                           u"لا توجد بيانات بعد"_s}));

    // Text that is no number, zero and a negative are refused alike, and none of them may leave a
    // row in the draft.
    for (const QString& bad : {u"abc"_s, u"0"_s, u"-2"_s}) {
        add(tea.id, bad);
        EXPECT_EQ(snack(), TransferMessages::addQuantityNotPositive) << bad.toStdString();
        EXPECT_TRUE(s.draft().isEmpty());
    }
    // A successful add puts the field back to 1, so the next add has to type its quantity again.
    add(tea.id, u"3"_s);
    EXPECT_EQ(s.quantityField()->text(), u"1"_s);
    // Adding tea a second time raises its row to 3 + 3 = 6 instead of making another. Sugar is
    // accepted at 5 although only 4 are available, because stock is checked on saving, not on
    // adding.
    add(tea.id, u"3"_s);
    add(sugar.id, u"5"_s);
    EXPECT_EQ(s.draftRowTexts(),
              (QStringList{u"شاي | الكمية: 6 | المتاح: 10"_s, u"سكر | الكمية: 5 | المتاح: 4"_s}));
    EXPECT_EQ(s.metricTexts()[1], u"إجمالي الكمية 11"_s);

    // More sugar than the sender holds: refused, the draft stays.
    retype(s.notesField(), u"للفرع الجديد"_s);
    save();
    EXPECT_EQ(snack(), u"الكمية غير متوفرة في الفرع المصدر للمنتج سكر."_s);
    EXPECT_EQ(s.draft().size(), 2);
    EXPECT_EQ(s.notesField()->text(), u"للفرع الجديد"_s);

    // Draft rows stand in the order they were first added, so button 1 belongs to sugar. Removing
    // it leaves 6 tea against 10 available, which can be saved.
    const QList<QWidget*> removes = s.draftBox()->findChildren<QWidget*>(u"transferDraftRemove"_s);
    ASSERT_EQ(removes.size(), 2);
    QTest::mouseClick(static_cast<QAbstractButton*>(removes[1]), Qt::LeftButton);
    settle();
    save();
    EXPECT_EQ(snack(), TransferMessages::saved);
    // The sender drops from 10 to 10 - 6 = 4, and the same 6 are counted in at the receiver.
    EXPECT_EQ(stockOf(tea.id), 4);
    EXPECT_EQ(stockOf(tea.id, karada), 16);
    EXPECT_TRUE(s.draft().isEmpty());
    EXPECT_FALSE(s.draftBox()->isVisibleTo(&s));
    EXPECT_TRUE(s.notesField()->text().isEmpty());
    EXPECT_TRUE(s.lastButton()->isEnabled());
    EXPECT_EQ(s.metricTexts()[4], u"1"_s);
    EXPECT_EQ(s.metricTexts()[5], formatFixed(platform().clock->now(), u"yyyy/MM/dd"_s));
    ASSERT_EQ(s.tableModel()->rowCount(), 1);
    EXPECT_TRUE(s.table()->isVisibleTo(&s));
    const auto cell = [&](int column) {
        return s.tableModel()->index(0, column).data().toString();
    };
    // The number alone is bold: the item count is a line of its own under it.
    EXPECT_EQ(cell(TransfersTableModel::NumberColumn), u"TRN-"_s + today() + u"-0001"_s);
    EXPECT_EQ(s.tableModel()->index(0, TransfersTableModel::NumberColumn)
                  .data(TransfersTableModel::ItemCountRole)
                  .toString(),
              u"1 عنصر"_s);
    EXPECT_EQ(cell(TransfersTableModel::FromColumn),
              container->read(branchesProvider).state().first().name);
    EXPECT_EQ(cell(TransfersTableModel::ToColumn), u"الكرادة"_s);
    EXPECT_EQ(cell(TransfersTableModel::NotesColumn), u"للفرع الجديد"_s);

    // Opened straight from the model's row, without a click; the button and the row's own click
    // target have their own tests below.
    TransferDetailsDialog* details = s.showTransferDetails(s.tableModel()->transfer(0));
    EXPECT_EQ(details->windowTitle(), u"تفاصيل TRN-"_s + today() + u"-0001"_s);
    EXPECT_EQ(details->infoLines().last(), u"الملاحظات: للفرع الجديد"_s);
    EXPECT_EQ(details->itemsTable()->item(0, 1)->text(), u"6"_s);
    details->close();
}

TEST_F(TransferScreenTest, BranchChoicesFollowEachOtherAndASingleBranchHasNoReceiver) {
    // Added before the screen opens, so both boxes start with three branches to choose from.
    container->read(branchesProvider).addBranch(branchNamed(u"branch-3"_s, u"المنصور"_s));
    InventoryTransferScreen& s = open();
    // Karada is the receiver; choosing it as the sender moves the receiver to the first other.
    QTest::keyClick(s.toField(), Qt::Key_Down);
    EXPECT_EQ(s.toField()->currentData().toString(), u"branch-3"_s);
    // Setting an index from code does not emit activated, so the signal is sent by hand. Clearing
    // the box first means it can show branch-3 again only if the screen itself puts the choice
    // back.
    s.fromField()->setCurrentIndex(-1);
    Q_EMIT s.fromField()->activated(s.fromField()->findData(u"branch-3"_s));
    settle();
    EXPECT_EQ(s.fromField()->currentData().toString(), u"branch-3"_s);
    // branch-3 was the receiver until it became the sender. A branch cannot be both, so the
    // receiver moves to the first branch that is not the sender.
    EXPECT_EQ(s.toField()->currentData().toString(), u"branch-main"_s);
    // The new branch holds nothing of its own: the stored stock is offered there.
    EXPECT_EQ(s.productModel()->rowCount(), 2);

    QList<Branch> one = {container->read(branchesProvider).state().first()};
    container->read(branchesProvider).replaceAll(one);
    screen.reset();
    InventoryTransferScreen& single = open();
    // The only branch is already the sender, which leaves nothing to list as receiver.
    EXPECT_EQ(single.toField()->count(), 0);
    // The draft needs a row, so that the refusal below is about the missing receiver and not about
    // an empty draft.
    add(tea.id, u"1"_s);
    save();
    EXPECT_EQ(snack(), TransferMessages::noReceivingBranch);
    EXPECT_EQ(footprint().transfers, 0);
}

// A branch chosen in either box that a sync then takes from the list shows as no choice, and the
// save is refused with nothing written; when the list has it again, the box shows it again.
TEST_F(TransferScreenTest, ABranchChosenAndThenLostFromTheListIsNeverWritten) {
    const Branch third = branchNamed(u"branch-3"_s, u"المنصور"_s);
    container->read(branchesProvider).addBranch(third);
    const QList<Branch> all = container->read(branchesProvider).state();
    QList<Branch> without = all;
    without.removeIf([&](const Branch& b) { return b.id == third.id; });
    // Each pass loses the same branch, first as receiver and then as sender, and expects the
    // message for that side.
    for (const bool sending : {false, true}) {
        SCOPED_TRACE(sending ? "the sending branch" : "the receiving branch");
        InventoryTransferScreen& s = open();
        QComboBox* box = sending ? s.fromField() : s.toField();
        Q_EMIT box->activated(box->findData(third.id));
        settle();
        add(tea.id, u"1"_s);
        // Taken anew in each pass, since the first pass ends with a transfer saved and so changes
        // the store.
        const Footprint before = footprint();

        container->read(branchesProvider).replaceAll(without);
        settle();
        EXPECT_EQ(box->currentIndex(), -1);
        save();
        EXPECT_EQ(snack(), sending ? TransferMessages::sendingBranchGone
                                   : TransferMessages::receivingBranchGone);
        EXPECT_EQ(footprint(), before);
        // The refused save keeps the draft, and the second save below relies on it: nothing is
        // added again.
        EXPECT_EQ(s.draft().size(), 1);

        // The user does not choose again here. The screen has to remember the lost branch's id to
        // select it once the list has it.
        container->read(branchesProvider).replaceAll(all);
        settle();
        EXPECT_EQ(box->currentData().toString(), third.id);
        save();
        EXPECT_EQ(snack(), TransferMessages::saved);
        // Closes this pass's screen before the next one opens; s and box must not be used after
        // this.
        screen.reset();
    }
}

// A store downloaded from the server: the sending branch a sync drops leaves its stock rows
// behind, yet the screen offers nothing from it until the list has it again.
TEST_F(TransferScreenTest, ASenderLostFromTheListOffersNothingUntilItIsBack) {
    const QList<Branch> both = {branchNamed(u"b-1"_s, u"الفرع الأول"_s),
                                branchNamed(u"b-2"_s, u"الفرع الثاني"_s)};
    container->read(branchesProvider).replaceAll(both);
    // The numbers tell the branches apart. b-1 would offer one product with 7 tea, b-2 offers two
    // with 48 tea, so a screen that quietly fell back to the other branch would fail the checks
    // below.
    inventory().setStock(u"b-1"_s, tea.id, 7);
    inventory().setStock(u"b-1"_s, sugar.id, 0);
    inventory().setStock(u"b-2"_s, tea.id, 48);
    inventory().setStock(u"b-2"_s, sugar.id, 3);
    InventoryTransferScreen& s = open();
    Q_EMIT s.fromField()->activated(s.fromField()->findData(u"b-2"_s));
    settle();
    add(tea.id, u"3"_s);
    // The product count must agree in the model, the strip, the empty notice and the metric. The
    // draft row stays at quantity 3 throughout, and only its available figure follows the sender.
    const auto expectOffered = [&](int products, const QString& teaHeld) {
        EXPECT_EQ(s.productModel()->rowCount(), products);
        EXPECT_EQ(s.productStrip()->isVisibleTo(&s), products > 0);
        EXPECT_EQ(s.noProducts()->isVisibleTo(&s), products == 0);
        EXPECT_EQ(s.metricTexts()[2], QString::number(products));
        EXPECT_EQ(s.draftRowTexts(), QStringList{u"شاي | الكمية: 3 | المتاح: "_s + teaHeld});
    };
    expectOffered(2, u"48"_s);

    container->read(branchesProvider).replaceAll({both.first()});
    settle();
    EXPECT_EQ(s.fromField()->currentIndex(), -1);
    // The available figure drops to 0 although the 48 are still stored for b-2, since a sender
    // missing from the list counts as holding nothing.
    expectOffered(0, u"0"_s);
    keepPicture(s, u"transfer_sender_lost"_s);
    // Typing a search does not bring the lost branch's products back.
    typeText(s.searchField(), u"شاي"_s);
    EXPECT_EQ(s.productModel()->rowCount(), 0);
    // The search is cleared so that it cannot hide products when the branch returns.
    retype(s.searchField(), QString());

    container->read(branchesProvider).replaceAll(both);
    settle();
    EXPECT_EQ(s.fromField()->currentData().toString(), u"b-2"_s);
    expectOffered(2, u"48"_s);
}

// Covers two ways to be left out of the strip, no stock at the sender and no match for the search,
// and then a transfer saved without notes.
TEST_F(TransferScreenTest, AProductWithNothingAtTheSenderIsNotOfferedAndEmptyNotesShowADash) {
    inventory().setStock(u"branch-main"_s, sugar.id, 0);
    InventoryTransferScreen& s = open();
    EXPECT_EQ(rowOf(sugar.id), -1);
    EXPECT_EQ(s.metricTexts()[2], u"1"_s);
    typeText(s.searchField(), u"zzz"_s);
    EXPECT_TRUE(s.noProducts()->isVisibleTo(&s));
    // With the search still in place tea would not be in the strip, and add could not find its
    // row.
    retype(s.searchField(), QString());
    add(tea.id, u"2"_s);
    save();
    EXPECT_EQ(s.tableModel()->index(0, TransfersTableModel::NotesColumn).data().toString(), u"-"_s);
    // The last-transfer button opens the details of the transfer just saved, the only one there
    // is.
    QTest::mouseClick(s.lastButton(), Qt::LeftButton);
    auto* details = openDialog<TransferDetailsDialog>(&s, u"transferDetailsDialog"_s);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->infoLines().size(), 3);
    details->close();
}

// The metric icons were bare glyphs and a row's details an icon-only eye.
TEST_F(TransferScreenTest, MetricIconsStandInTintedSquaresAndEachRowHasItsDetailsButton) {
    InventoryTransferScreen& s = open();
    QList<QColor> tints;
    for (const QWidget* w : s.findChildren<QWidget*>(u"transferMetricIcon"_s)) {
        const auto* icon = dynamic_cast<const TintedIconTile*>(w);
        // A widget of that name that is not a TintedIconTile adds an invalid colour, so the
        // comparison below fails instead of the test crashing on a null pointer.
        tints << (icon ? icon->color() : QColor());
    }
    EXPECT_EQ(tints, (QList<QColor>{AppColors::brandOrange(), AppColors::blue(), AppColors::green()}));

    add(tea.id, u"2"_s);
    save();
    ASSERT_EQ(s.tableModel()->rowCount(), 1);
    QTableView* table = s.table();
    const QModelIndex actions = s.tableModel()->index(0, TransfersTableModel::ActionsColumn);
    // visualRect gives viewport coordinates, so the column must be scrolled into view before its
    // rectangle can serve for a click.
    table->scrollTo(actions);
    settle();
    const QRect cell = table->visualRect(actions);
    const QRect button = TransfersTableDelegate::detailsRect(cell, table->layoutDirection());
    EXPECT_EQ(TransfersTableDelegate::detailsText(), u"تفاصيل"_s);
    // The whole labelled button stands in its cell, whatever the table's width.
    EXPECT_TRUE(cell.contains(button));
    EXPECT_GE(table->horizontalHeader()->sectionSize(TransfersTableModel::ActionsColumn),
              TransfersTableDelegate::actionsWidth());
    // The button must be wider than its bare text, measured in the table's font, or the label
    // would have no room around it.
    EXPECT_GT(button.width(), QFontMetrics(table->font()).horizontalAdvance(u"تفاصيل"_s));
    // A click on its text, not only on an icon, opens the transfer's details.
    const bool rtl = table->layoutDirection() == Qt::RightToLeft;
    // The point lies 12 pixels in from the edge where the text ends: the left edge in
    // right-to-left layout, the right edge otherwise. With a button starting at x = 100 in
    // right-to-left, the click lands at 112.
    const QPoint onText(rtl ? button.left() + 12 : button.right() - 12, button.center().y());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, onText);
    settle();
    auto* details = openDialog<TransferDetailsDialog>(&s, u"transferDetailsDialog"_s);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->windowTitle(), u"تفاصيل TRN-"_s + today() + u"-0001"_s);
    details->close();
    settle();
    // The loop itself asserts nothing; it keeps pictures at two window sizes. The table is
    // scrolled again in each pass because a resize can move the actions column out of view.
    for (const QSize size : {QSize(1060, 618), QSize(1146, 666)}) {
        s.resize(size);
        settle();
        keepPicture(s, u"inventory-transfer"_s);
        s.table()->scrollTo(s.tableModel()->index(0, TransfersTableModel::ActionsColumn));
        keepPicture(*s.table(), u"transfers-table"_s);
    }
}

}  // namespace
}  // namespace dovrel::test
