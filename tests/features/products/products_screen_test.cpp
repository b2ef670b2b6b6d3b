/*
 * Drives the whole products screen as a user would: buttons are clicked, text is typed, dialogs
 * are looked up by object name and filled in. The results are then read from the catalog, the
 * branch inventory, the stored records and the message shown in the snack bar. Rows are looked up
 * by product id just before each use, because filters and edits move them. The last group works on
 * pixels: the grid paints new cards over several turns, and what is on the screen is compared with
 * cards painted whole.
 */
#include "features/products/product_screens_fixture.h"

#include "core/platform/platform_services.h"
#include "core/routing/navigator.h"
#include "core/widgets/elided_label.h"
#include "core/utils/local_image_helper.h"
#include "core/widgets/local_image_box.h"
#include "features/branches/application/branches_providers.h"
#include "features/products/application/products_providers.h"
#include "features/products/domain/product_listing.h"
#include "features/products/presentation/bulk_actions_dialog.h"
#include "features/products/presentation/category_picker_dialog.h"
#include "features/products/presentation/product_card_delegate.h"
#include "features/products/presentation/product_details_dialog.h"
#include "features/products/presentation/product_grid_view.h"
#include "features/products/presentation/product_editor_dialog.h"
#include "features/products/presentation/product_row_delegate.h"
#include "features/products/presentation/products_list_model.h"
#include "features/products/presentation/products_screen.h"
#include "features/products/presentation/stock_adjust_dialog.h"
#include "shared/widgets/confirm_dialog.h"
#include "shared/widgets/dialog_buttons.h"
#include "shared/widgets/figure_pill.h"
#include "shared/widgets/form_field.h"
#include "shared/widgets/mini_summary_card.h"
#include "shared/widgets/snack_bar.h"
#include "support/listed_branches.h"
#include "support/looked_at.h"
#include "support/switch_row_checks.h"
#include "support/widget_driving.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <functional>
#include <limits>
#include <memory>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Holds one screen over the container of the base fixture, and the last place the screen asked to
// go to. Helpers that look at rows or dialogs need open to have been called first.
class ProductsScreenTest : public ProductScreensTest {
protected:
    ProductsScreenTest() {
        // Stands in for the router: the route and its extra value are only noted, and true is
        // returned as if the move had been made.
        container->read(navigatorProvider).setTarget([this](const QString& to, const QVariant& extra) {
            wentTo = to;
            wentWith = extra;
            return true;
        });
    }
    ~ProductsScreenTest() override {
        // The screen goes while the container it was built on still exists, and settle then runs
        // after its destruction, before the base fixture is taken down.
        screen.reset();
        settle();
    }

    ProductsScreen& open(QSize size = {1366, 768}) {
        // The new screen is built before the assignment destroys the old one. A test that opens a
        // second time resets screen first, so that two never exist together.
        screen = std::make_unique<ProductsScreen>(*container, deleteRight());
        screen->resize(size);
        screen->show();
        // One round of events only. The grid paint tests count on cards still waiting for their
        // paint when this returns.
        QCoreApplication::processEvents();
        return *screen;
    }
    // Counts the rows laid out so far, which can be fewer than the matches in a large catalog.
    // With the small seed catalog one look is enough; the long search test fetches the other pages
    // first.
    int rows() { return screen->model()->rowCount(); }
    QStringList shownIds() {
        QStringList ids;
        for (int r = 0; r < rows(); ++r) ids << screen->model()->productAt(r).id;
        return ids;
    }
    // Gives -1 when the product is filtered out. A row holds only until the next filter or edit,
    // so it is asked for again at each use.
    int rowOf(const QString& id) { return static_cast<int>(shownIds().indexOf(id)); }
    QString metric(const char* name) { return screen->metric(name)->valueText(); }
    template <typename T>
    T* dialog(const char* name) {
        // Found by object name below the current screen. Callers check the result before using it,
        // since a dialog that did not open has to show up as a failure.
        return openDialog<T>(screen.get(), QLatin1String(name));
    }
    ProductEditorDialog* editor() { return dialog<ProductEditorDialog>("productEditorDialog"); }
    QString snack() { return screen->snackBar()->text(); }
    void click(QPushButton* button) {
        // A missing button ends this helper only, and the calling test carries on. settle lets
        // whatever the click set off finish before the next check.
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    std::unique_ptr<ProductsScreen> screen;
    QString wentTo;
    QVariant wentWith;
};

TEST_F(ProductsScreenTest, FiguresStripAndChips) {
    // Two of the 15 seed products are stopped before the screen opens, which leaves 13 rows with
    // the default filters. The low ones are made after opening, so the figures have to follow
    // changes as well.
    ASSERT_TRUE(admin().setProductsActive({u"14"_s, u"15"_s}, false).done);
    open();
    // Seeds at or below their minimum of 5: none; make three.
    for (const char* id : {"1", "2", "3"}) {
        Product p = *product(QString::fromLatin1(id));
        p.minStock = p.stock;  // at the minimum counts as low
        ASSERT_TRUE(admin().saveProduct(p, false).done);
    }
    EXPECT_EQ(metric("metricTotal"), u"15"_s);
    EXPECT_EQ(metric("metricLow"), u"3"_s);
    EXPECT_EQ(metric("metricStopped"), u"2"_s);
    EXPECT_EQ(rows(), 13);  // stopped ones hidden
    click(screen->button("showInactiveChip"));
    EXPECT_EQ(rows(), 15);
    // The stopped chip is still on, yet only the three products made low are listed: 14 and 15 are
    // above their minimum.
    click(screen->button("lowStockChip"));
    EXPECT_EQ(shownIds(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    // Figures stay whatever the filters.
    EXPECT_EQ(metric("metricTotal"), u"15"_s);

    auto* categoryCaption = screen->findChild<QLabel*>(u"categoryFilterCaption"_s);
    ASSERT_NE(categoryCaption, nullptr);
    EXPECT_EQ(categoryCaption->text(), u"الفئة"_s);
    EXPECT_TRUE(categoryCaption->isVisible());
    EXPECT_EQ(categoryCaption->buddy(), screen->findChild<QComboBox*>(u"categoryFilter"_s));

    const QList<std::pair<QString, int>> tiles = screen->stripTiles();
    // One tile for "all" and one for each of the seven categories.
    ASSERT_EQ(tiles.size(), 8);
    EXPECT_EQ(tiles[0], std::make_pair(u"all"_s, 15));  // stopped ones counted
    EXPECT_EQ(tiles[2], std::make_pair(u"snacks"_s, 5));

    // Reset: filters off, grid kept.
    click(screen->button("listMode"));
    // The search makes sure that reset has a text to clear as well as the two chips. Getting 13
    // rows back proves both chips off: the low one would leave 3 and the stopped one would show
    // 15.
    screen->searchEdit()->setText(u"كوب"_s);
    click(screen->button("reset"));
    EXPECT_EQ(screen->searchEdit()->text(), QString());
    EXPECT_EQ(rows(), 13);
    EXPECT_FALSE(screen->showsGrid());
}

TEST_F(ProductsScreenTest, SearchSurvivesLeavingAndTheEmptyStateIsSaid) {
    open();
    // The blanks and capitals are ignored when matching but kept in the field, as the text read
    // after the second open shows.
    typeText(screen->searchEdit(), u" COOK "_s);
    EXPECT_EQ(shownIds(), (QStringList{u"6"_s, u"9"_s}));
    // Destroying the screen rules out that the text is simply still in the old field; it must have
    // been kept outside the screen.
    screen.reset();
    open();
    EXPECT_EQ(screen->searchEdit()->text(), u" COOK "_s);
    EXPECT_EQ(shownIds(), (QStringList{u"6"_s, u"9"_s}));
    screen->searchEdit()->setText(u"لا يوجد شيء كهذا"_s);
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(screen->emptyLabel()->isVisible());
    EXPECT_EQ(screen->emptyLabel()->text(), u"لا توجد منتجات مطابقة للفلاتر الحالية."_s);
}

TEST_F(ProductsScreenTest, AddsWithSaveAndNewThenRefusesBadFields) {
    open();
    click(screen->button("addProduct"));
    ProductEditorDialog* first = editor();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->edit("quantity")->text(), u"0"_s);
    EXPECT_EQ(first->edit("unit")->text(), u"حبة"_s);
    EXPECT_EQ(first->edit("minStock")->text(), u"5"_s);
    EXPECT_TRUE(first->activeSwitch()->isChecked());
    EXPECT_EQ(first->categoryBox()->currentData().toString(), u"food"_s);
    EXPECT_EQ(first->categoryBox()->count(), 7);  // never "all"
    ASSERT_TRUE(first->saveAndNewButton());

    // Every refusal at once, the dialog stays.
    first->edit("quantity")->setText(u"12.5"_s);
    // Name, barcode and purchase price are left untouched, so the refusals cover fields never
    // filled in as well as bad text. 12.5 is refused because a quantity must be whole.
    first->edit("salePrice")->setText(u"abc"_s);
    first->edit("minStock")->setText(u"x"_s);
    click(first->saveButton());
    // The same pointer as before: the refusing dialog itself stayed open and was not replaced by a
    // fresh one.
    ASSERT_EQ(editor(), first);
    EXPECT_EQ(first->field("name")->errorText(), u"الحقل مطلوب"_s);
    EXPECT_EQ(first->field("barcode")->errorText(), u"الحقل مطلوب"_s);
    EXPECT_EQ(first->field("quantity")->errorText(), u"أدخل كمية صحيحة"_s);
    EXPECT_EQ(first->field("salePrice")->errorText(), u"أدخل قيمة صحيحة"_s);
    EXPECT_EQ(first->field("purchasePrice")->errorText(), u"أدخل قيمة صحيحة"_s);
    EXPECT_EQ(first->field("minStock")->errorText(), u"أدخل قيمة صحيحة"_s);
    EXPECT_EQ(products().size(), 15);

    retype(first->edit("name"), u"زيت زيتون"_s);
    click(first->generateButton());
    EXPECT_EQ(first->edit("barcode")->text().size(), 9);
    // Arabic-Indic digits are accepted as a quantity: ٢٠ is saved as 20.
    first->edit("quantity")->setText(u"٢٠"_s);
    first->edit("purchasePrice")->setText(u"-100"_s);  // negative prices pass
    first->edit("salePrice")->setText(u"7000"_s);
    first->edit("minStock")->setText(u"5"_s);
    first->categoryBox()->setCurrentIndex(2);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand to give the dialog what a real pick would.
    Q_EMIT first->categoryBox()->activated(2);
    click(first->saveAndNewButton());
    EXPECT_EQ(snack(), u"تمت إضافة المنتج بنجاح."_s);
    // The seed holds 15 products, and the new one gets an id ending in 16.
    const std::optional<Product> added = product(u"product-16"_s);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->nameAr, u"زيت زيتون"_s);
    EXPECT_EQ(added->categoryId, u"drinks"_s);
    EXPECT_EQ(added->stock, 20);
    EXPECT_EQ(added->cost, -100);
    // The opening quantity has to arrive in three places: on the product, in the branch's
    // inventory and in the stored record.
    EXPECT_EQ(inventory().stockFor(u"branch-main"_s, u"product-16"_s), 20);
    EXPECT_EQ(storedStock(u"product-16"_s), 20);
    // An empty editor opens at once.
    ProductEditorDialog* second = editor();
    // Save and new closes the first editor and opens another, so the lookup has to be made again
    // and first must no longer be used.
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->edit("name")->text().isEmpty());
    click(second->cancelButton());
    EXPECT_FALSE(editor());
    EXPECT_EQ(products().size(), 16);
}

TEST_F(ProductsScreenTest, EditsDuplicatesAndDeletesFromTheRows) {
    open();
    click(screen->button("listMode"));
    screen->runAction(rowOf(u"7"_s), ProductRowAction::Edit);
    ProductEditorDialog* edit = editor();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->saveAndNewButton(), nullptr);  // only "إلغاء" and "حفظ"
    EXPECT_EQ(edit->edit("salePrice")->text(), QString::number(product(u"7"_s)->price, 'f', 0));
    // The editor has one unit and one name field, and each fills both languages, which the checks
    // after saving compare.
    retype(edit->edit("unit"), u"كرتون"_s);
    click(edit->saveButton());
    EXPECT_EQ(snack(), u"تم تحديث المنتج بنجاح."_s);
    EXPECT_EQ(product(u"7"_s)->unitNameAr, u"كرتون"_s);
    EXPECT_EQ(product(u"7"_s)->unitNameEn, u"كرتون"_s);
    EXPECT_EQ(product(u"7"_s)->nameEn, product(u"7"_s)->nameAr);

    // Kept as a copy, because the messages and the question below are built from it after the
    // catalog has changed.
    const QString name7 = product(u"7"_s)->nameAr;
    screen->runAction(rowOf(u"7"_s), ProductRowAction::Duplicate);
    EXPECT_EQ(snack(), u"تم استنساخ "_s + name7 + u" بنجاح."_s);
    EXPECT_TRUE(product(u"dup-prod-16"_s));

    // Ticked before it is deleted, so that the end can check that a deleted product also leaves
    // the selection.
    screen->toggleSelection(u"dup-prod-16"_s, true);
    screen->runAction(rowOf(u"dup-prod-16"_s), ProductRowAction::Delete);
    ConfirmDialog* ask = dialog<ConfirmDialog>("confirmDialog");
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->question(), u"هل تريد حذف المنتج \""_s + name7 + u" نسخة\"؟"_s);
    click(ask->buttons()->cancelButton());
    // Cancelling leaves the copy in place; the same action is then run once more and confirmed.
    EXPECT_TRUE(product(u"dup-prod-16"_s));
    screen->runAction(rowOf(u"dup-prod-16"_s), ProductRowAction::Delete);
    click(dialog<ConfirmDialog>("confirmDialog")->buttons()->confirmButton());
    EXPECT_FALSE(product(u"dup-prod-16"_s));
    EXPECT_EQ(snack(), u"تم حذف المنتج بنجاح."_s);
    EXPECT_TRUE(screen->selectedIds().isEmpty());

    // Without the delete right the product stays and the refusal is said.
    signIn(realStoreSession(u"mansour.pos"_s));
    screen->runAction(rowOf(u"7"_s), ProductRowAction::Delete);
    click(dialog<ConfirmDialog>("confirmDialog")->buttons()->confirmButton());
    EXPECT_TRUE(product(u"7"_s));
    EXPECT_EQ(snack(), u"لا تملك صلاحية حذف السجلات."_s);
}

TEST_F(ProductsScreenTest, RowClicksToggleRunAndOpen) {
    open();
    click(screen->button("listMode"));
    QListView* list = screen->listView();
    const QRect first = list->visualRect(screen->model()->index(0, 0));
    // The delegate's rectangles are mirrored for right-to-left, so the same flag has to be passed
    // for a click to land on the painted control.
    const bool rtl = list->layoutDirection() == Qt::RightToLeft;
    clickInView(list, ProductRowDelegate::checkboxRect(first, rtl));
    EXPECT_EQ(screen->selectedIds(), QStringList{u"1"_s});
    EXPECT_TRUE(screen->bulkButton()->isVisible());
    EXPECT_EQ(screen->bulkButton()->text(), u"إجراءات (1)"_s);
    clickInView(list, ProductRowDelegate::actionRect(first, int(ProductRowAction::AdjustStock), rtl));
    EXPECT_TRUE(dialog<StockAdjustDialog>("stockAdjustDialog"));
    // Closed before the next click, which is meant for the list underneath.
    dialog<StockAdjustDialog>("stockAdjustDialog")->reject();
    settle();
    // The strip from half to two thirds of the row: a row 600 wide leaves 300 to 400. That keeps
    // away from the tick box and the actions, so the click opens the details.
    clickInView(list, first.adjusted(first.width() / 2, 0, -first.width() / 3, 0));
    EXPECT_TRUE(dialog<ProductDetailsDialog>("productDetailsDialog"));
}

TEST_F(ProductsScreenTest, CardClicksToggleShowTheMenuAndOpen) {
    open();
    settle();
    ProductGridView* grid = screen->gridView();
    ASSERT_TRUE(grid->isVisible());
    const QRect first = grid->visualRect(screen->model()->index(0, 0));
    const bool rtl = grid->layoutDirection() == Qt::RightToLeft;
    // A picture of the unticked card. It must differ once ticked and be the same to the pixel
    // after unticking, which catches a card that is kept painted and not renewed.
    const QImage before = grid->viewport()->grab(first).toImage();
    clickInView(grid, ProductCardDelegate::checkboxRect(first, rtl));
    EXPECT_EQ(screen->selectedIds(), QStringList{u"1"_s});
    // The card kept painted shows its tick at once, and loses it again.
    EXPECT_NE(grid->viewport()->grab(first).toImage(), before);
    clickInView(grid, ProductCardDelegate::checkboxRect(first, rtl));
    EXPECT_TRUE(screen->selectedIds().isEmpty());
    EXPECT_EQ(grid->viewport()->grab(first).toImage(), before);

    clickInView(grid, ProductCardDelegate::menuRect(first, rtl));
    auto* menu = screen->findChild<QMenu*>(u"productMenu"_s);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    // An open menu takes the next click for itself, so it is closed before the card is clicked.
    menu->close();
    settle();
    // The middle third of the card's height, away from the tick box and the menu button.
    clickInView(grid, first.adjusted(0, first.height() / 3, 0, -first.height() / 3));
    EXPECT_TRUE(dialog<ProductDetailsDialog>("productDetailsDialog"));
}

TEST_F(ProductsScreenTest, BulkActionsWorkOnHiddenSelectedProducts) {
    open();
    for (const char* id : {"1", "6", "9"}) screen->toggleSelection(QString::fromLatin1(id), true);
    // Only one of the three ticked products still matches. The selection is not narrowed by the
    // filter, so the button still counts 3 and the action below stops all of them.
    screen->searchEdit()->setText(u"basmati"_s);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(screen->bulkButton()->text(), u"إجراءات (3)"_s);

    click(screen->bulkButton());
    BulkActionsDialog* actions = dialog<BulkActionsDialog>("bulkActionsDialog");
    ASSERT_TRUE(actions);
    // Each action's text stands beside its icon, both at the tile's start.
    for (const BulkAction a : {BulkAction::Activate, BulkAction::Stop, BulkAction::ChangeCategory,
                               BulkAction::Delete}) {
        // Text and icon are labels inside the button, so the button has no text of its own to read
        // out; the accessible name has to carry it.
        QPushButton* tile = actions->tile(a);
        ASSERT_TRUE(tile);
        auto* icon = tile->findChild<QLabel*>(u"tileIcon"_s);
        auto* text = tile->findChild<QLabel*>(u"tileText"_s);
        ASSERT_TRUE(icon && text);
        EXPECT_EQ(tile->accessibleName(), text->text());
        // Right to left: the icon at the right, the text just left of it.
        EXPECT_LE(tile->width() - (icon->x() + icon->width()), 16);
        EXPECT_GE(icon->x() - (text->x() + text->width()), 0);
        EXPECT_LE(icon->x() - (text->x() + text->width()), 16);
        // The label is at least as wide as its text needs, so nothing is cut off.
        EXPECT_GE(text->width(), text->sizeHint().width());
    }
    click(actions->tile(BulkAction::Stop));
    // Read from the catalog and not from the rows: stopped products are hidden from the list, and
    // two of the three were hidden by the search already.
    for (const char* id : {"1", "6", "9"}) EXPECT_FALSE(product(QString::fromLatin1(id))->isActive);
    EXPECT_TRUE(screen->selectedIds().isEmpty());
    EXPECT_FALSE(screen->bulkButton()->isVisible());

    for (const char* id : {"1", "6"}) screen->toggleSelection(QString::fromLatin1(id), true);
    // Runs the action directly, without the dialog of tiles, as the later steps do too.
    screen->runBulkAction(BulkAction::Activate);
    EXPECT_TRUE(product(u"1"_s)->isActive && product(u"6"_s)->isActive);

    // Category change: cancelled keeps the selection, applied moves and updates the strip.
    for (const char* id : {"1", "6"}) screen->toggleSelection(QString::fromLatin1(id), true);
    screen->runBulkAction(BulkAction::ChangeCategory);
    CategoryPickerDialog* picker = dialog<CategoryPickerDialog>("categoryPickerDialog");
    ASSERT_TRUE(picker);
    click(picker->cancelButton());
    EXPECT_EQ(product(u"6"_s)->categoryId, u"snacks"_s);
    // A cancelled picker keeps both ticks, so the change can be tried again without selecting
    // anew.
    EXPECT_EQ(screen->selectedIds().size(), 2);
    screen->runBulkAction(BulkAction::ChangeCategory);
    picker = dialog<CategoryPickerDialog>("categoryPickerDialog");
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->categoryBox()->currentData().toString(), u"food"_s);
    // Chosen by the id kept as item data, so the test does not depend on the order of the
    // categories.
    picker->categoryBox()->setCurrentIndex(picker->categoryBox()->findData(u"kids"_s));
    click(picker->applyButton());
    EXPECT_EQ(product(u"6"_s)->categoryId, u"kids"_s);
    EXPECT_TRUE(screen->selectedIds().isEmpty());
    // Stays -1 if the strip has no such tile, so a missing tile and a wrong count can be told
    // apart in the failure.
    int kids = -1;
    for (const auto& [id, count] : screen->stripTiles()) {
        if (id == u"kids"_s) kids = count;
    }
    // The two products moved in and one that was there before.
    EXPECT_EQ(kids, 3);

    for (const char* id : {"1", "6"}) screen->toggleSelection(QString::fromLatin1(id), true);
    screen->runBulkAction(BulkAction::Delete);  // no question asked
    EXPECT_FALSE(product(u"1"_s) || product(u"6"_s));
    // The 15 seed products less the two deleted, counted in the stored records and not only in
    // memory.
    EXPECT_EQ(storedIds(u"products"_s).size(), 13);
}

TEST_F(ProductsScreenTest, EmptyPickerChangesNothing) {
    // The first seed category is "all", which stays; deleting the others leaves the picker without
    // a single choice.
    for (const ProductCategory& c : seedCategories().mid(1)) {
        ASSERT_TRUE(admin().deleteCategory(c.id).done);
    }
    open();
    screen->toggleSelection(u"1"_s, true);
    screen->runBulkAction(BulkAction::ChangeCategory);
    CategoryPickerDialog* picker = dialog<CategoryPickerDialog>("categoryPickerDialog");
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->categoryBox()->count(), 0);
    click(picker->applyButton());
    // Deleting its category had already moved the product to "all". Applying with nothing to
    // choose leaves it there and keeps the tick.
    EXPECT_EQ(product(u"1"_s)->categoryId, u"all"_s);
    EXPECT_EQ(screen->selectedIds(), QStringList{u"1"_s});
}

TEST_F(ProductsScreenTest, StockAdjustUpAndDownWithItsMovement) {
    open();
    const qint64 shown = product(u"4"_s)->stock;
    screen->runAction(rowOf(u"4"_s), ProductRowAction::AdjustStock);
    StockAdjustDialog* adjust = dialog<StockAdjustDialog>("stockAdjustDialog");
    ASSERT_TRUE(adjust);
    EXPECT_EQ(adjust->quantityEdit()->text(), QString::number(shown));
    EXPECT_EQ(adjust->findChild<QLabel*>(u"branchName"_s)->text(),
              container->read(currentBranchProvider).state().name);
    const struct {
        QString text;
        // The message expected under the field. A figure beyond the range gets its own text naming
        // the limit: 9223372036854775808 is just one more than the largest 64-bit stock.
        QString error;
    } refused[] = {
        {u"12.5"_s, u"أدخل قيمة صحيحة"_s},
        {u"abc"_s, u"أدخل قيمة صحيحة"_s},
        {QString(), u"أدخل قيمة صحيحة"_s},
        {u"12a"_s, u"أدخل قيمة صحيحة"_s},
        // Whole numbers past 64 bits, in any digits: said, never wrapped.
        {u"9223372036854775808"_s, u"أكبر رصيد يمكن حفظه هو 9223372036854775807"_s},
        {u"٩٢٢٣٣٧٢٠٣٦٨٥٤٧٧٥٨٠٨"_s, u"أكبر رصيد يمكن حفظه هو 9223372036854775807"_s},
        {u"-9223372036854775809"_s, u"أصغر رصيد يمكن حفظه هو -9223372036854775808"_s},
    };
    for (const auto& [bad, error] : refused) {
        adjust->quantityEdit()->setText(bad);
        click(adjust->saveButton());
        ASSERT_EQ(dialog<StockAdjustDialog>("stockAdjustDialog"), adjust);
        EXPECT_EQ(adjust->quantityField()->errorText(), error) << bad.toStdString();
        // A refused figure must not leave a movement behind, so the count stays 0 through every
        // case.
        EXPECT_EQ(movementCount(), 0);
    }
    // Blanks around the figure are dropped, so this saves 40.
    adjust->quantityEdit()->setText(u" 40 "_s);
    click(adjust->saveButton());
    EXPECT_EQ(snack(), u"تم تعديل الرصيد بنجاح."_s);
    EXPECT_EQ(inventory().stockFor(u"branch-main"_s, u"4"_s), 40);
    // One save makes one movement; the counts below build on this.
    EXPECT_EQ(movementCount(), 1);

    screen->runAction(rowOf(u"4"_s), ProductRowAction::AdjustStock);
    adjust = dialog<StockAdjustDialog>("stockAdjustDialog");
    EXPECT_EQ(adjust->quantityEdit()->text(), u"40"_s);
    // A stock may go below zero, so -3 is saved like any other figure and makes the second
    // movement.
    adjust->quantityEdit()->setText(u"-3"_s);
    click(adjust->saveButton());
    EXPECT_EQ(product(u"4"_s)->stock, -3);
    EXPECT_EQ(movementCount(), 2);
    click(screen->button("lowStockChip"));
    EXPECT_TRUE(shownIds().contains(u"4"_s));  // negative counts as low

    // Figures past 32 bits up to the largest stock there is, in any digits, kept whole and
    // shown whole when the dialog opens again.
    const struct {
        QString text;
        // Three thousand million does not fit a signed 32-bit number, whose largest value is
        // 2147483647; cut to 32 bits it would come out as -1294967296. The last case is the very
        // top of the 64-bit range.
        qint64 stock;
    } accepted[] = {
        {u"3000000000"_s, 3000000000},
        {u"-3000000000"_s, -3000000000},
        {u"٣٠٠٠٠٠٠٠٠١"_s, 3000000001},
        {u"9223372036854775807"_s, std::numeric_limits<qint64>::max()},
    };
    click(screen->button("lowStockChip"));  // every product listed again
    // The two movements made so far, 40 and -3. Each accepted figure adds one.
    int moved = 2;
    for (const auto& [text, stock] : accepted) {
        SCOPED_TRACE(text.toStdString());
        screen->runAction(rowOf(u"4"_s), ProductRowAction::AdjustStock);
        adjust = dialog<StockAdjustDialog>("stockAdjustDialog");
        ASSERT_TRUE(adjust);
        adjust->quantityEdit()->setText(text);
        click(adjust->saveButton());
        EXPECT_EQ(inventory().stockFor(u"branch-main"_s, u"4"_s), stock);
        EXPECT_EQ(product(u"4"_s)->stock, stock);
        // Compared in inventory, product and stored record alike, so a figure narrowed on the way
        // to any one of them is noticed.
        EXPECT_EQ(storedStock(u"4"_s), stock);
        EXPECT_EQ(movementCount(), ++moved);
        // Opened again to read the figure back as text, then rejected, so that the look itself
        // adds no movement.
        screen->runAction(rowOf(u"4"_s), ProductRowAction::AdjustStock);
        adjust = dialog<StockAdjustDialog>("stockAdjustDialog");
        ASSERT_TRUE(adjust);
        EXPECT_EQ(adjust->quantityEdit()->text(), QString::number(stock));
        adjust->reject();
        settle();
    }
    click(screen->button("lowStockChip"));
    EXPECT_FALSE(shownIds().contains(u"4"_s));  // the largest stock is not low
}

TEST_F(ProductsScreenTest, DetailsAndCardsShowTheSelectedBranchStock) {
    Product p = *product(u"1"_s);
    p.notes = u"رف علوي"_s;
    // The half is there to see the rounding: the details must show 1250.5 as 1251.
    p.cost = 1250.5;
    ASSERT_TRUE(admin().saveProduct(p, false).done);
    // Another branch of the store with its own figure is selected.
    test::listShopBranches(*container);
    // The figure 9 belongs to the other branch only, so reading it on the card and in the details
    // proves that the selected branch is used.
    inventory().setStock(u"branch-mansour"_s, u"1"_s, 9);
    container->read(selectedBranchProvider).select(u"branch-mansour"_s);
    // Checked before going on, because the figures below mean nothing if the selection was not
    // taken up.
    ASSERT_EQ(container->read(selectedBranchProvider).state(), u"branch-mansour"_s);
    ASSERT_TRUE(admin().setProductsActive({u"2"_s}, false).done);
    open();
    // Product 2 was just stopped and is looked at further down, so stopped products have to be
    // listed.
    click(screen->button("showInactiveChip"));
    const QModelIndex first = screen->model()->index(rowOf(u"1"_s), 0);
    EXPECT_EQ(first.data(ProductsListModel::StockRole).toInt(), 9);
    screen->showDetails(rowOf(u"1"_s));
    ProductDetailsDialog* details = dialog<ProductDetailsDialog>("productDetailsDialog");
    ASSERT_TRUE(details);
    QStringList values;
    for (QLabel* v : details->findChildren<QLabel*>(u"detailValue"_s)) values << v->text();
    // Compared as one list, so the order of the lines in the dialog counts too. The sixth value is
    // the branch's 9, the seventh the minimum of 5.
    EXPECT_EQ(values, (QStringList{u"100001"_s, u"مواد غذائية"_s, u"علبة"_s, u"1251"_s,
                                   u"5500"_s, u"9"_s, u"5"_s, u"مفعّل"_s, u"رف علوي"_s}));
    details->accept();
    settle();
    // A click inside the details keeps them; one outside closes them. The clicks go through the
    // window system, as a user's do.
    screen->showDetails(rowOf(u"1"_s));
    // A QPointer, since the dialog may be destroyed once it closes; the wait at the end takes
    // either gone or hidden as closed.
    QPointer<ProductDetailsDialog> outside = dialog<ProductDetailsDialog>("productDetailsDialog");
    ASSERT_TRUE(outside);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(outside.data()));
    // The details are a popup, which is how Qt comes to tell them of clicks that fall outside.
    EXPECT_EQ(QApplication::activePopupWidget(), outside.data());
    QWindow* dialogWindow = outside->windowHandle();
    ASSERT_TRUE(dialogWindow);
    QTest::mouseClick(dialogWindow, Qt::LeftButton, {}, QPoint(outside->width() / 2, 12));
    settle();
    ASSERT_TRUE(outside);
    EXPECT_TRUE(outside->isVisible());
    QWindow* screenWindow = screen->window()->windowHandle();
    ASSERT_TRUE(screenWindow);
    // The click is sent to the window and not to a widget, so the screen's corner is mapped to
    // global coordinates and from there into the window.
    const QPoint away = screenWindow->mapFromGlobal(screen->mapToGlobal(QPoint(4, 4)));
    // Were the dialog to cover this corner, the click would be one inside it and the test would
    // say nothing about clicks outside.
    ASSERT_FALSE(outside->frameGeometry().contains(screen->mapToGlobal(QPoint(4, 4))));
    QTest::mouseClick(screenWindow, Qt::LeftButton, {}, away);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !outside || !outside->isVisible(); }, 5000));

    // The card of a new, stopped product with stock 0 and minimum 5.
    inventory().setStock(u"branch-mansour"_s, u"2"_s, 0);
    const QModelIndex card = screen->model()->index(rowOf(u"2"_s), 0);
    EXPECT_TRUE(card.data(ProductsListModel::NewRole).toBool());
    EXPECT_FALSE(card.data(ProductsListModel::ActiveRole).toBool());
    EXPECT_TRUE(card.data(ProductsListModel::LowStockRole).toBool());
    EXPECT_EQ(card.data(ProductsListModel::StockRole).toInt(), 0);
    EXPECT_EQ(card.data(ProductsListModel::CardCategoryRole).toString(), u"مثلجات"_s);
    // With its category gone the card has no name to show and falls back to the SKU, while the
    // category label reads "الكل".
    ASSERT_TRUE(admin().deleteCategory(u"ice_cream"_s).done);
    // Asked for again, since the change may have laid the rows out anew and made the earlier index
    // stale.
    const QModelIndex moved = screen->model()->index(rowOf(u"2"_s), 0);
    EXPECT_EQ(moved.data(ProductsListModel::CardCategoryRole).toString(), u"SKU-0002"_s);
    EXPECT_EQ(moved.data(ProductsListModel::CategoryLabelRole).toString(), u"الكل"_s);
}

TEST_F(ProductsScreenTest, BarcodeButtonsOpenThePrintScreen) {
    open();
    click(screen->button("barcodePrint"));
    EXPECT_EQ(wentTo, u"/dashboard/barcode-print"_s);
    EXPECT_TRUE(wentWith.toStringList().isEmpty());
    screen->toggleSelection(u"3"_s, true);
    screen->toggleSelection(u"1"_s, true);
    click(screen->button("barcodePrint"));
    // The order of ticking is kept, 3 before 1, although the list shows 1 first.
    EXPECT_EQ(wentWith.toStringList(), (QStringList{u"3"_s, u"1"_s}));
    // The action on a row takes that product alone, even with two others still ticked.
    screen->runAction(rowOf(u"5"_s), ProductRowAction::PrintBarcode);
    EXPECT_EQ(wentWith.toStringList(), QStringList{u"5"_s});
}

TEST_F(ProductsScreenTest, PictureIsCopiedAndCanBeRemoved) {
    const QString picked = env.path(u"pick/photo.jpg"_s);
    ASSERT_TRUE(QDir().mkpath(env.path(u"pick"_s)));
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picked, "JPG"));
    open();
    screen->runAction(rowOf(u"3"_s), ProductRowAction::Edit);
    ProductEditorDialog* edit = editor();
    EXPECT_EQ(edit->pickImageButton()->text(), u"رفع صورة"_s);
    EXPECT_TRUE(edit->removeImageButton()->isHidden());
    // An empty answer from the file dialog stands for a user who closed it without picking.
    env.fileDialogs().nextPath.reset();  // cancelled: nothing changes
    click(edit->pickImageButton());
    EXPECT_EQ(edit->imagePath(), std::nullopt);
    env.fileDialogs().nextPath = picked;
    click(edit->pickImageButton());
    ASSERT_TRUE(edit->imagePath());
    // The picture is copied into the application's own folder, so the product does not depend on
    // the file that was picked.
    EXPECT_NE(*edit->imagePath(), picked);
    EXPECT_TRUE(edit->imagePath()->startsWith(platform().folders->appDataFolder()));
    EXPECT_EQ(edit->preview()->content(), LocalImageBox::Content::Image);
    EXPECT_EQ(edit->pickImageButton()->text(), u"تغيير الصورة"_s);
    // Taken before the save, because the editor closes then and must not be read afterwards.
    const std::optional<QString> kept = edit->imagePath();
    click(edit->saveButton());
    EXPECT_EQ(product(u"3"_s)->imagePath, kept);

    screen->runAction(rowOf(u"3"_s), ProductRowAction::Edit);
    edit = editor();
    click(edit->removeImageButton());
    EXPECT_EQ(edit->imagePath(), std::nullopt);
    // Checked before saving: removing the picture changes the preview at once, while the product
    // keeps its path until the save below.
    EXPECT_EQ(edit->preview()->content(), LocalImageBox::Content::Fallback);  // the store logo
    click(edit->saveButton());
    EXPECT_EQ(product(u"3"_s)->imagePath, std::nullopt);
}

TEST_F(ProductsScreenTest, APictureTooLargeToBeOneIsRefusedWithAMessage) {
    QFile huge(env.path(u"pick/huge.jpg"_s));
    ASSERT_TRUE(QDir().mkpath(env.path(u"pick"_s)));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // One byte over the limit, the smallest size that must be refused. The content is no picture
    // at all, so the message also shows that the size was what decided.
    ASSERT_TRUE(huge.resize(LocalImageHelper::kMaxImportBytes + 1));
    huge.close();
    open();
    screen->runAction(rowOf(u"3"_s), ProductRowAction::Edit);
    ProductEditorDialog* edit = editor();
    env.fileDialogs().nextPath = huge.fileName();
    click(edit->pickImageButton());
    EXPECT_EQ(edit->imagePath(), std::nullopt);
    EXPECT_EQ(edit->imageNotice(),
              u"الملف أكبر من أن يكون صورة (الحد 20 ميغابايت). اختر صورة أخرى."_s);
    // The refusal comes before anything is copied: not even the folder for product pictures has
    // been made.
    EXPECT_FALSE(QDir(QDir(platform().folders->appDataFolder()).filePath(u"product-images"_s))
                     .exists());
    // A picture of a usual size right after is taken, and the notice goes.
    const QString picked = env.path(u"pick/photo.jpg"_s);
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picked, "JPG"));
    env.fileDialogs().nextPath = picked;
    click(edit->pickImageButton());
    EXPECT_TRUE(edit->imagePath());
    EXPECT_EQ(edit->imageNotice(), QString());
}

// Over a catalog larger than a slice a search ends on later turns of the loop, with keys and
// edits arriving while it goes on: the grid is laid out again at most once per key and fills as
// the search goes on, says that nothing matches only once the search has ended, and ends with
// the rows of the plain filter over the catalog as it is then.
TEST_F(ProductsScreenTest, ALongSearchThroughKeysAndEditsEndsWithThePlainFilterRows) {
    // Filled before the screen opens, so its first listing already runs over the large catalog.
    catalog().replaceProducts(searchableCatalog(20000));
    open();
    ProductsListModel& model = *screen->model();
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    const auto rename = [this](qsizetype at, const QString& nameAr) {
        // A copy is changed and saved through the admin service, so the model hears of the edit as
        // it would in use.
        Product p = products()[at];
        p.nameAr = nameAr;
        ASSERT_TRUE(admin().saveProduct(p, false).done);
    };
    struct Case {
        const char* name;
        QString typedFirst;  // a key that starts a search the edit then overtakes
        // Run between the two keys, while the search of the first may still be going on. Left
        // empty where a case has no edit.
        std::function<void()> edit;
        QString typed;
        QString category = u"all"_s;
        // Whether stopped products are listed in this case; it sets the chip and also decides
        // which rows are expected.
        bool stoppedShown = false;
    };
    const Case cases[] = {
        {"an Arabic name typed on", u"م"_s, {}, u"منتج"_s},
        {"an Arabic-Indic digit", {}, {}, u"منتج ٣"_s},
        {"Latin in capitals", {}, {}, u"PRODUCT 12"_s},
        {"renamed at the end and at the start while searching", u"م"_s,
         [&] {
             rename(19993, u"منتج في الآخر"_s);  // not looked at yet
             rename(3, u"منتج كان حليبا"_s);    // looked at already
         },
         u"منتج"_s},
        {"added while searching", u"ع"_s,
         [&] { ASSERT_TRUE(admin().saveProduct(item(u"p-new"_s, u"عصير جديد"_s), true).done); },
         u"عص"_s},
        {"removed while searching in a category", u"ك"_s,
         [&] {
             const QString gone = products()[4].id;  // a copy: the list it is in changes
             ASSERT_TRUE(admin().deleteProduct(gone).done);
         },
         u"كو"_s,
         u"drinks"_s},
        {"nothing matches", {}, {}, u"لا شيء"_s},
        {"stopped products shown", {}, {}, u"sku-001"_s, u"all"_s, true},
        {"cleared", {}, {}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The chip is a toggle and keeps its state from the case before, so it is clicked only
        // when it differs from what this case wants.
        if (screen->button("showInactiveChip")->isChecked() != c.stoppedShown) {
            click(screen->button("showInactiveChip"));
        }
        container->read(productCategoryFilterProvider).set(c.category);
        if (!c.typedFirst.isEmpty()) screen->searchEdit()->setText(c.typedFirst);
        if (c.edit) c.edit();
        // Set back after the first key and the edit, so the limit of one reset below applies to
        // the last key alone.
        resets = 0;
        screen->searchEdit()->setText(c.typed);
        QElapsedTimer waited;
        waited.start();
        // The search moves on only as events are processed. After 20 seconds the loop gives up,
        // and the check below reports the search as unfinished instead of hanging.
        while (model.isSearching() && waited.elapsed() < 20000) {
            EXPECT_FALSE(screen->emptyLabel()->isVisible()) << "said before the search ended";
            QCoreApplication::processEvents();
        }
        settle();
        ASSERT_FALSE(model.isSearching());
        EXPECT_LE(resets, 1);

        QStringList expected;
        // plainSearchRows gives stopped products too, so they are taken out here unless the case
        // shows them. It is run over the catalog as it stands after the edit.
        for (const qsizetype at : plainSearchRows(products(), c.typed, c.category)) {
            if (products()[at].isActive || c.stoppedShown) expected << products()[at].id;
        }
        while (model.canFetchMore({})) model.fetchMore({});
        EXPECT_EQ(shownIds(), expected);
        EXPECT_EQ(screen->emptyLabel()->isVisible(), expected.isEmpty());
    }
}

// A search typed, at the two smallest screens shops use: the search row keeps its text in view,
// the cards fill the grid's width without a sideways scroll bar, and the cards found are shown.
TEST_F(ProductsScreenTest, ASearchTypedFitsTheSmallScreens) {
    for (const QSize size : {QSize(1280, 720), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        open(size);
        retype(screen->searchEdit(), u"كوب"_s);  // the last search is kept between visits
        QTest::qWait(100);  // the grid lays its items out on a later turn
        EXPECT_EQ(rows(), 5);
        ProductGridView* grid = screen->gridView();
        EXPECT_TRUE(grid->isVisible());
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(grid->verticalScrollBar()->isVisible());  // one line of cards fits
        const int columns = productGridColumns(grid->viewport()->width());
        // Cells times columns must not be wider than the viewport; even a few pixels too many
        // would bring the sideways bar. Four cells of 300, say, need at least 1200.
        EXPECT_LE(grid->gridSize().width() * columns, grid->viewport()->width());
        const QRect last = grid->visualRect(screen->model()->index(rows() - 1, 0));
        // Rows are laid out in order, so with the last card whole in view none of the five lies
        // below the edge.
        EXPECT_TRUE(grid->viewport()->rect().contains(last)) << last.x() << "," << last.y();
        QLineEdit* search = screen->searchEdit();
        EXPECT_GE(search->width(),
                  search->fontMetrics().horizontalAdvance(search->placeholderText()));
        EXPECT_TRUE(screen->rect().contains(search->mapTo(screen.get(), search->rect().bottomLeft())));
        // Pictures are kept only when the variable names a folder. The first card is ticked for
        // them, which comes after the checks and so cannot disturb them.
        if (qEnvironmentVariableIsSet("DOVREL_KEEP_PICTURES")) {
            const QRect first = grid->visualRect(screen->model()->index(0, 0));
            clickInView(grid, ProductCardDelegate::checkboxRect(first, grid->isRightToLeft()));
            // The screen at rest, every card painted.
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return !screen->cardDelegate()->hasWaitingCards(); }, 5000));
            screen->grab().save(qEnvironmentVariable("DOVREL_KEEP_PICTURES") +
                                u"/products-search-%1x%2.png"_s.arg(size.width()).arg(size.height()));
        }
        // Taken down before the next size, so that open does not build a second screen beside this
        // one.
        screen.reset();
        settle();
    }
}

// Compares the pixels the window shows with cards painted on their own. A test needs settleCards
// before it expects whole cards; without it some may still be waiting for their paint.
class ProductsGridPaints : public ProductsScreenTest {
protected:
    ProductCardDelegate* delegate() { return screen->cardDelegate(); }
    ProductGridView* grid() { return screen->gridView(); }
    // Runs turns until every shown card has had its paint.
    void settleCards() {
        // Events run first: after a key or an edit the grid may not have painted yet, and asking
        // for waiting cards at once could get a no that comes too early.
        QApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !delegate()->hasWaitingCards(); }, 5000));
    }
    // The grid as the screen shows it, without painting it again as a grab would.
    QImage gridOnScreen() {
        QWidget* top = screen->window();
        QWidget* viewport = grid()->viewport();
        // The whole window is read from the screen and then cut to the viewport, whose place is
        // mapped into the window.
        return top->screen()->grabWindow(top->winId()).toImage().copy(
            QRect(viewport->mapTo(top, QPoint(0, 0)), viewport->size()));
    }
    // The card of the row painted whole by a delegate that never saw the grid, on the ground the
    // grid shows around it.
    QImage paintedWhole(int row, const QImage& ground) {
        const QModelIndex index = screen->model()->index(row, 0);
        const QRect cell = grid()->visualRect(index);
        QImage card(cell.size(), ground.format());
        // The corner pixel of the cell in the shown picture gives the ground, so that pixels the
        // card leaves unpainted are equal in both pictures.
        card.fill(ground.pixelColor(cell.topLeft()));
        // Made without a view and new for each card, so it has nothing kept from earlier paints
        // that could hide a stale card.
        ProductCardDelegate whole(nullptr);
        QPainter painter(&card);
        QStyleOptionViewItem option;
        // The card is painted at the origin of its own picture, while size, direction and font are
        // those of the grid; a difference in any of them would change the pixels.
        option.rect = QRect(QPoint(0, 0), cell.size());
        option.direction = grid()->layoutDirection();
        option.font = grid()->font();
        whole.paint(&painter, option, index);
        return card;
    }
    // The rows whose card, whole in view, differs from the card painted whole.
    QList<int> cardsNotWhole(const QImage& shown) {
        QList<int> rows;
        for (int row = 0; row < this->rows(); ++row) {
            const QRect cell = grid()->visualRect(screen->model()->index(row, 0));
            // A card cut by the viewport's edge cannot be compared whole, so it is passed over;
            // cardsInView counts by the same test.
            if (!grid()->viewport()->rect().contains(cell)) continue;
            if (shown.copy(cell) != paintedWhole(row, shown)) rows << row;
        }
        return rows;
    }
    // Tall enough that the page shows its grid whole, unscrolled.
    static constexpr QSize kTall{1366, 1300};
    int cardsInView() {
        int count = 0;
        for (int row = 0; row < rows(); ++row) {
            // contains gives a bool, which adds 1 for a card entirely in view and 0 for any other.
            count += grid()->viewport()->rect().contains(
                grid()->visualRect(screen->model()->index(row, 0)));
        }
        return count;
    }
};

// A paint of the grid paints only a few new cards; the rest follow on the next turns and end
// exactly as each card painted whole.
TEST_F(ProductsGridPaints, NewCardsArePaintedOverLaterTurnsAndEndWhole) {
    open(kTall);
    // With fewer cards than one paint handles, nothing would be left waiting and the checks below
    // would prove nothing.
    ASSERT_GT(cardsInView(), ProductCardDelegate::kNewCardsPerPaint);
    EXPECT_TRUE(delegate()->hasWaitingCards());
    // Exactly one paint's share is whole after opening. If 12 cards were in view and a paint took
    // 4, then 8 would still differ.
    EXPECT_EQ(cardsNotWhole(gridOnScreen()).size(),
              cardsInView() - ProductCardDelegate::kNewCardsPerPaint);
    settleCards();
    EXPECT_EQ(cardsNotWhole(gridOnScreen()), QList<int>{});

    // Cards found by a search are new as well: a few on the key, the others on later turns.
    screen->searchEdit()->setText(u"كوب"_s);
    settleCards();
    // Clearing the search brings back the cards it had hidden, and these too must end up whole.
    screen->searchEdit()->clear();
    settleCards();
    EXPECT_EQ(cardsNotWhole(gridOnScreen()), QList<int>{});
}

// A grab of the screen (a picture kept, a screen printed) shows every card whole, even while the
// screen itself still waits for some.
TEST_F(ProductsGridPaints, AGrabOfTheScreenIsWhole) {
    open(kTall);
    // The grab is only worth testing while cards are waiting, so nothing settles them after
    // opening.
    ASSERT_TRUE(delegate()->hasWaitingCards());
    const QImage grabbed = screen->grab().toImage();
    QWidget* viewport = grid()->viewport();
    const QImage gridGrabbed =
        grabbed.copy(QRect(viewport->mapTo(screen.get(), QPoint(0, 0)), viewport->size()));
    EXPECT_EQ(cardsNotWhole(gridGrabbed), QList<int>{});
}

TEST_F(ProductsGridPaints, AnEditedProductsCardIsPaintedAnew) {
    open(kTall);
    settleCards();
    const QRect cell = grid()->visualRect(screen->model()->index(0, 0));
    // Taken once all cards are painted, so a later difference comes from the edit and not from a
    // card that was still waiting.
    const QImage before = gridOnScreen().copy(cell);
    Product p = screen->model()->productAt(0);
    p.price += 250;
    p.barcode = u"999000111"_s;
    ASSERT_TRUE(admin().saveProduct(p, false).done);
    settleCards();

    // Row 0 must still be the same product and the model must already have the new barcode;
    // otherwise the pictures would compare the wrong card.
    ASSERT_EQ(screen->model()->productAt(0).id, p.id);
    ASSERT_EQ(screen->model()->productAt(0).barcode, p.barcode);
    const QImage shown = gridOnScreen();
    EXPECT_NE(shown.copy(cell), before);
    // Being different from before is not enough, as a half-painted card would be too; it must also
    // equal the card painted whole from the new values.
    EXPECT_EQ(shown.copy(cell), paintedWhole(0, shown));
}

// The flag was a plain check box.
TEST_F(ProductsScreenTest, TheProductsActiveFlagIsASwitchRowSavedAsSet) {
    open();
    // The seed product must start out active, so that one click on the row turns the flag off.
    ASSERT_TRUE(product(u"7"_s)->isActive);
    click(screen->button("listMode"));
    screen->runAction(rowOf(u"7"_s), ProductRowAction::Edit);
    ProductEditorDialog* edit = editor();
    ASSERT_TRUE(edit);
    EXPECT_TRUE(isSwitchRow(edit, u"active"_s, u"مفعّل"_s));
    keepPicture(*edit, u"product-editor"_s);
    // The click changes only the editor; the product follows when it is saved.
    clickSwitchRow(edit, u"active"_s);
    click(edit->saveButton());
    EXPECT_FALSE(product(u"7"_s)->isActive);
}

}  // namespace
}  // namespace dovrel::test
