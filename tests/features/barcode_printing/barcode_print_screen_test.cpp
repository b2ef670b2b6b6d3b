/*
 * Drives the whole barcode printing screen through real mouse clicks and key presses, against a
 * catalog with three products and a printing service that records jobs instead of sending them to
 * a printer. A click or keystroke in the picker, the basket or the design panel changes the
 * selection or the saved label design, and the tests then read the effect back from the figures,
 * the models, the preview or the recorded PDF. Previews and print jobs finish later, through the
 * event loop, so tests wait for previewReady or printFinished before they look at a result. The
 * printing service is global to the platform object, so the fixture swaps it in before a screen
 * exists and puts the former one back only after the screen is gone.
 */
#include "features/barcode_printing/presentation/barcode_print_screen.h"

#include "core/platform/pdf_page_renderer.h"
#include "core/platform/platform_services.h"
#include "core/theme/app_typography.h"
#include "features/barcode_printing/presentation/barcode_basket_delegate.h"
#include "features/barcode_printing/presentation/barcode_picker_delegate.h"
#include "features/barcode_printing/presentation/barcode_picker_model.h"
#include "features/barcode_printing/presentation/barcode_selected_model.h"
#include "features/barcode_printing/label_text.h"
#include "features/barcode_printing/domain/label_sheet_layout.h"
#include "features/settings/application/store_money.h"
#include "features/products/application/products_providers.h"
#include "features/products/product_screens_fixture.h"
#include "features/settings/application/settings_providers.h"
#include "shared/widgets/snack_bar.h"
#include "support/fake_printing_service.h"
#include "support/looked_at.h"
#include "support/widget_driving.h"

#include <QColor>
#include <QComboBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// A real store with products A, B, C in catalog order (C without a barcode).
class BarcodePrintScreenTest : public CatalogScreensTest {
protected:
    // Products are created in the order a, b, c, which is the catalog order that picker rows and
    // print order follow: row 0 is a, row 1 is b, row 2 is c. The fake service is installed here,
    // before a test opens a screen. It already exists at this point because member initialisers
    // run before the constructor body.
    BarcodePrintScreenTest() {
        Product c = item(u"c"_s, u"قهوة"_s);
        c.barcode.clear();
        for (const Product& p : {item(u"a"_s, u"شاي"_s), item(u"b"_s, u"سكر"_s), c}) {
            catalog().createProduct(p, u"branch-main"_s);
        }
        previous_ = platform().printing;
        platform().printing = printing;
    }
    // The order matters: the screen is destroyed first, then events settle, and only then does the
    // former printing service return. Restoring it earlier would let a screen that is still alive
    // reach a service other than the fake. The screen also has to go before the base class takes
    // down the container it was built on.
    ~BarcodePrintScreenTest() override {
        screen.reset();
        settle();
        platform().printing = previous_;
    }

    // Reads the provider anew on each call, so a test sees the design as it stands after its last
    // click and not a copy taken earlier.
    const LabelDesignSettings& design() {
        return container->read(labelDesignSettingsProvider).state();
    }
    // Empty ids stand for opening from the sidebar with nothing chosen. A second call replaces the
    // screen: the new one is built first, then the old one is destroyed, so a reference from an
    // earlier call must not be used afterwards.
    BarcodePrintScreen& open(const QStringList& ids = {}, QSize size = {1280, 720}) {
        screen = std::make_unique<BarcodePrintScreen>(*container, ids);
        screen->resize(size);
        screen->show();
        return *screen;
    }
    // The order is fixed as chosen products, labels to print, template size; tests index into it,
    // so figures()[1] is the label total.
    QStringList figures() {
        return {screen->figure("selected")->text(), screen->figure("labels")->text(),
                screen->figure("template")->text()};
    }
    // wait() succeeds only if the signal arrives after the call starts, so call this right after
    // the change that triggers a preview and before anything that runs the event loop. A failed
    // assertion leaves only this helper, and the calling test carries on.
    void waitForPreview() {
        QSignalSpy ready(screen.get(), &BarcodePrintScreen::previewReady);
        ASSERT_TRUE(ready.wait(20000));
    }
    // Aims at the tile as a whole, whereas tickBox() aims at the check box inside it; the two
    // clicks take different paths through the view.
    void tick(int row) {
        QListView* view = screen->pickerView();
        clickInView(view, view->visualRect(screen->pickerModel()->index(row, 0)));
    }
    // A part of a tile, in the picker's viewport.
    QRect tilePart(int row, QRect (*part)(const QRect&, Qt::LayoutDirection)) {
        // The part's rectangle comes from the delegate's own static function, given the tile and
        // the layout direction, so the click lands where the delegate places that part, also in a
        // right-to-left layout. It is worked out anew each time because tiles can move.
        QListView* view = screen->pickerView();
        return part(view->visualRect(screen->pickerModel()->index(row, 0)), view->layoutDirection());
    }
    QRect checkBox(int row) { return tilePart(row, &BarcodePickerDelegate::checkRect); }
    void clickPart(int row, QRect (*part)(const QRect&, Qt::LayoutDirection)) {
        // The event goes to the viewport, not the view, because item views take mouse input there
        // and visualRect() is in viewport coordinates.
        QTest::mouseClick(screen->pickerView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tilePart(row, part).center());
        settle();
    }
    // A part of a basket tile, in the basket's viewport.
    QRect basketPart(int row, QRect (*part)(const QRect&, Qt::LayoutDirection)) {
        QListView* view = screen->selectedView();
        return part(view->visualRect(screen->selectedModel()->index(row, 0)),
                    view->layoutDirection());
    }
    void clickBasket(int row, QRect (*part)(const QRect&, Qt::LayoutDirection)) {
        QTest::mouseClick(screen->selectedView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          basketPart(row, part).center());
        settle();
    }
    // The basket's copies field of a tile, opened by a click on its number.
    QLineEdit* basketField(int row) {
        // The click on the number opens the editor, which is then looked up by object name. The
        // result is null when no editor opened, so callers assert on it before typing. The view
        // owns the field.
        clickBasket(row, &BarcodeBasketDelegate::numberRect);
        auto* field = screen->selectedView()->findChild<QLineEdit*>(u"basketCopiesField"_s);
        if (field) field->setFocus();
        return field;
    }
    void tickBox(int row) {
        const QRect box = checkBox(row);
        QTest::mouseClick(screen->pickerView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          box.center());
        settle();
    }

    // Declared before the screen so that it is destroyed after it. It is shared with the platform
    // object, and the test keeps its own handle to read the recorded jobs.
    std::shared_ptr<FakePrintingService> printing = std::make_shared<FakePrintingService>();
    std::unique_ptr<BarcodePrintScreen> screen;

private:
    // Keeps the service that was installed before the test alive until the destructor hands it
    // back.
    std::shared_ptr<PrintingService> previous_;
};

// With an empty selection the screen still finishes a preview pass: previewReady arrives, but the
// stack stays on page 0, the hint. Page 1 holds a finished preview and page 2 is shown when the
// labels cannot be made.
TEST_F(BarcodePrintScreenTest, OpenedFromTheSidebarNothingIsChosenAndThePreviewHints) {
    BarcodePrintScreen& s = open();
    EXPECT_EQ(figures(), (QStringList{u"0"_s, u"0"_s, u"50x30 mm"_s}));
    EXPECT_FALSE(s.button("print")->isEnabled());
    EXPECT_FALSE(s.button("clear")->isEnabled());
    EXPECT_TRUE(s.button("selectVisible")->isEnabled());
    EXPECT_EQ(s.modeLine()->text(),
              u"وضع ورقة A4: ترتيب الملصقات على صفحة واحدة للقص أو الطباعة المكتبية."_s);
    waitForPreview();
    EXPECT_EQ(s.previewStack()->currentIndex(), 0);
}

TEST_F(BarcodePrintScreenTest, ProductsChosenCountedPreviewedAndPrintedThroughTheDialog) {
    // An id that is not in the catalog stays in the selection but yields no label. Here two ids
    // are selected, yet only b gives a label and a basket row.
    BarcodePrintScreen& s = open({u"b"_s, u"gone"_s});
    EXPECT_EQ(figures(), (QStringList{u"2"_s, u"1"_s, u"50x30 mm"_s}));
    EXPECT_EQ(s.selectedModel()->rowCount(), 1);

    tick(0);  // A joins; printed before B, in catalog order
    ASSERT_EQ(s.selectedModel()->rowCount(), 2);
    EXPECT_EQ(s.selectedModel()->itemAt(0).product.id, u"a"_s);
    QLineEdit* field = basketField(0);
    ASSERT_TRUE(field);
    retype(field, u"3"_s);
    settle();
    // Three ids are selected (b, gone, a), while the labels are 3 for a plus 1 for b, which makes
    // 4; the unknown id adds nothing.
    EXPECT_EQ(figures(), (QStringList{u"3"_s, u"4"_s, u"50x30 mm"_s}));
    // Zero copies is not a way to remove a product: the count is raised to 1 and the product stays
    // selected.
    retype(field, u"0"_s);
    settle();
    EXPECT_EQ(s.selection().copiesOf(u"a"_s), 1);
    // Brings the total back to 4 labels, and does so just before the wait so that the preview it
    // triggers is the one waited for.
    s.setCopies(u"a"_s, 3);

    waitForPreview();
    EXPECT_EQ(s.previewStack()->currentIndex(), 1);
    EXPECT_EQ(s.previewPages(), 1);

    // The spy is connected before the click, and wait() then needs the signal to come from the
    // event loop. The test therefore relies on printing finishing after the click handler has
    // returned.
    QSignalSpy printed(&s, &BarcodePrintScreen::printFinished);
    QTest::mouseClick(s.button("print"), Qt::LeftButton);
    ASSERT_TRUE(printed.wait(20000));
    ASSERT_EQ(printing->dialogJobs().size(), 1);
    const FakePrintingService::Job job = printing->dialogJobs()[0];
    // Only the two ends of the name are checked because the middle part is left open. Printing
    // from the preview uses a fixed name instead.
    EXPECT_TRUE(job.jobName.startsWith(u"barcode-labels-"_s));
    EXPECT_TRUE(job.jobName.endsWith(u".pdf"_s));
    EXPECT_EQ(PdfPageRenderer(job.pdf).pageCount(), 1);  // 4 labels on one A4 sheet
    EXPECT_TRUE(s.snackBar()->text().isEmpty());
}

// A click on the box itself once selected the product and then handled a stale index too
// (an id read from outside the list: a second "selected" id, or a crash).
TEST_F(BarcodePrintScreenTest, TickingTheCheckBoxTogglesOnceAndOneProductPrintsOnA4) {
    BarcodePrintScreen& s = open();
    // Row 1 is b. The next two checks make sure the box lies within the tile but away from its
    // centre, otherwise a click on the box would prove no more than a click on the tile.
    const QRect tile = s.pickerView()->visualRect(s.pickerModel()->index(1, 0));
    ASSERT_TRUE(tile.contains(checkBox(1)));
    ASSERT_FALSE(checkBox(1).contains(tile.center()));

    tickBox(1);
    EXPECT_EQ(s.selection().selectedIds(), QStringList{u"b"_s});
    EXPECT_EQ(figures(), (QStringList{u"1"_s, u"1"_s, u"50x30 mm"_s}));
    EXPECT_EQ(s.selectedModel()->rowCount(), 1);
    // The model behind the tile must agree with the selection, since the tick is drawn from its
    // check state.
    EXPECT_EQ(s.pickerModel()->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // A second click on the same box must undo the first. If one click were handled twice, the box
    // would appear not to react at all.
    tickBox(1);
    EXPECT_TRUE(s.selection().selectedIds().isEmpty());
    EXPECT_EQ(figures()[0], u"0"_s);
    tickBox(0);
    EXPECT_EQ(s.selection().selectedIds(), QStringList{u"a"_s});
    EXPECT_EQ(figures(), (QStringList{u"1"_s, u"1"_s, u"50x30 mm"_s}));

    ASSERT_EQ(s.modeLine()->text(),
              u"وضع ورقة A4: ترتيب الملصقات على صفحة واحدة للقص أو الطباعة المكتبية."_s);
    QSignalSpy printed(&s, &BarcodePrintScreen::printFinished);
    QTest::mouseClick(s.button("print"), Qt::LeftButton);
    ASSERT_TRUE(printed.wait(20000));
    ASSERT_EQ(printing->dialogJobs().size(), 1);
    const PdfPageRenderer pages(printing->dialogJobs()[0].pdf);
    ASSERT_EQ(pages.pageCount(), 1);
    // A4 is 210 x 297 mm, or about 595.28 x 841.89 points, which rounds to 595 x 842. A label page
    // of 50 mm would be only about 142 points wide.
    EXPECT_EQ(pages.pageSize(0).toSize(), QSize(595, 842));  // an A4 sheet, not a label page
}

// Product pictures and the store logo are saved before the screen opens. Product b has no picture
// of its own, so its tile must show the logo, and the two flat colours tell which image was drawn.
TEST_F(BarcodePrintScreenTest, ATileShowsItsPictureAndItsStepperWorksWhileSelected) {
    // A's own picture in red; the store logo, in blue, stands in for the others.
    const auto picture = [&](const QString& name, Qt::GlobalColor colour) {
        QImage image(84, 84, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = env.path(name);
        // An EXPECT is used because a fatal assertion needs a function that returns void, and this
        // lambda returns the path.
        EXPECT_TRUE(image.save(path));
        return path;
    };
    Product a = item(u"a"_s, u"شاي"_s);
    a.imagePath = picture(u"tea.png"_s, Qt::red);
    catalog().updateProduct(a, u"branch-main"_s);
    StoreSettings store = container->read(storeSettingsProvider).state();
    store.logoPath = picture(u"logo.png"_s, Qt::blue);
    ASSERT_TRUE(container->read(storeSettingsProvider).save(store));
    BarcodePrintScreen& s = open();
    settle();
    // Grabbing the viewport gives an image in the same coordinates as tilePart(), so a part's
    // centre can be used directly as a pixel position. The picture is one flat colour, so scaling
    // it from 84 to 42 pixels leaves the centre pixel's colour unchanged.
    const QImage shown = s.pickerView()->viewport()->grab().toImage();
    const QRect image = tilePart(0, &BarcodePickerDelegate::imageRect);
    EXPECT_EQ(image.size(), QSize(42, 42));
    EXPECT_EQ(QColor(shown.pixel(image.center())), QColor(Qt::red));
    EXPECT_EQ(QColor(shown.pixel(tilePart(1, &BarcodePickerDelegate::imageRect).center())),
              QColor(Qt::blue));

    // Not selected: the stepper does nothing, and a click on it does not select.
    clickPart(1, &BarcodePickerDelegate::plusRect);
    EXPECT_TRUE(s.selection().selectedIds().isEmpty());
    clickPart(1, &BarcodePickerDelegate::checkRect);
    ASSERT_EQ(s.selection().selectedIds(), QStringList{u"b"_s});
    clickPart(1, &BarcodePickerDelegate::plusRect);
    clickPart(1, &BarcodePickerDelegate::plusRect);
    // Selecting gives 1 copy, and two clicks on plus make it 3.
    EXPECT_EQ(s.selection().copiesOf(u"b"_s), 3);
    EXPECT_EQ(figures()[1], u"3"_s);
    clickPart(1, &BarcodePickerDelegate::minusRect);
    EXPECT_EQ(s.selection().copiesOf(u"b"_s), 2);
    clickPart(1, &BarcodePickerDelegate::minusRect);
    clickPart(1, &BarcodePickerDelegate::minusRect);  // not below 1
    EXPECT_EQ(s.selection().copiesOf(u"b"_s), 1);
    EXPECT_EQ(s.selection().selectedIds(), QStringList{u"b"_s});

    // Its number field gives every edit at once; empty or 0 gives 1.
    clickPart(1, &BarcodePickerDelegate::numberRect);
    // The picker's editor has a different object name from the basket's, so a lookup cannot find
    // the wrong one.
    auto* field = s.pickerView()->findChild<QLineEdit*>(u"pickerCopiesField"_s);
    ASSERT_TRUE(field);
    field->setFocus();
    retype(field, u"1"_s);
    EXPECT_EQ(s.selection().copiesOf(u"b"_s), 1);
    // Typing appends to the text already there: 1 followed by 2 reads as 12 and is applied at
    // once, without Enter or loss of focus.
    typeText(field, u"2"_s);
    EXPECT_EQ(s.selection().copiesOf(u"b"_s), 12);
    EXPECT_EQ(figures()[1], u"12"_s);
    ASSERT_TRUE(field->isVisible());  // the field stayed open while typing
    // An Arabic-Indic digit counts like a Latin one, so 12 followed by this 3 gives 123.
    typeText(field, u"٣"_s);
    EXPECT_EQ(s.selection().copiesOf(u"b"_s), 123);
    // Emptying the field gives 1 copy rather than none, so the product stays selected while the
    // user is in the middle of retyping a number.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(s.selection().copiesOf(u"b"_s), 1);
    typeText(field, u"0"_s);
    EXPECT_EQ(s.selection().copiesOf(u"b"_s), 1);
    // Plus steps while the field is open, which stays open showing the new number.
    clickPart(1, &BarcodePickerDelegate::plusRect);
    EXPECT_EQ(s.selection().copiesOf(u"b"_s), 2);
    ASSERT_TRUE(field->isVisible());
    EXPECT_EQ(field->text(), u"2"_s);
}

// The basket's field follows the same rule as the picker's: each keystroke reaches the selection
// while the editor stays open. An editor that closed or was refilled after the first digit would
// break the second one.
TEST_F(BarcodePrintScreenTest, TheSelectedPanelsCopiesFieldGivesEveryEditAtOnce) {
    BarcodePrintScreen& s = open({u"a"_s, u"b"_s});
    QLineEdit* text = basketField(0);
    ASSERT_TRUE(text);
    // Selecting the old number first makes the 4 replace it; the 2 typed next is then appended,
    // giving 42.
    text->selectAll();
    typeText(text, u"4"_s);
    settle();
    EXPECT_EQ(s.selection().copiesOf(u"a"_s), 4);
    typeText(text, u"2"_s);
    settle();
    EXPECT_EQ(s.selection().copiesOf(u"a"_s), 42);
    // 42 copies of a plus 1 of b.
    EXPECT_EQ(figures()[1], u"43"_s);
    ASSERT_TRUE(text->isVisible());
    // Minus and plus step at once while the field is open, and it shows their number.
    clickBasket(0, &BarcodeBasketDelegate::plusRect);
    EXPECT_EQ(s.selection().copiesOf(u"a"_s), 43);
    ASSERT_TRUE(text->isVisible());
    EXPECT_EQ(text->text(), u"43"_s);
    clickBasket(0, &BarcodeBasketDelegate::minusRect);
    clickBasket(0, &BarcodeBasketDelegate::minusRect);
    // From 43, two clicks on minus give 41, and with b's single copy the label total is 42.
    EXPECT_EQ(s.selection().copiesOf(u"a"_s), 41);
    EXPECT_EQ(text->text(), u"41"_s);
    EXPECT_EQ(figures()[1], u"42"_s);
}

// The basket once was a table whose copies opened a spin box only when clicked.
TEST_F(BarcodePrintScreenTest, TheBasketIsOneTilePerItemWithAStepperThatAlwaysWorks) {
    // The currency is stored before the screen is opened. USD has two decimal digits, which is why
    // a price of 1500 is expected as 1,500.00.
    StoreSettings store = container->read(storeSettingsProvider).state();
    store.currency = u"USD"_s;
    ASSERT_TRUE(container->read(storeSettingsProvider).save(store));
    // The ids are given as c, a, but the basket lists them in catalog order, so row 0 is a and row
    // 1 is c.
    BarcodePrintScreen& s = open({u"c"_s, u"a"_s});
    QListView* basket = s.selectedView();
    ASSERT_EQ(s.selectedModel()->rowCount(), 2);
    // Each tile: the Arabic name, the printed barcode (C's made one too) and the price in the
    // store currency, in print order.
    const QModelIndex first = s.selectedModel()->index(0, 0);
    const QModelIndex last = s.selectedModel()->index(1, 0);
    EXPECT_EQ(first.data().toString(), u"شاي"_s);
    EXPECT_EQ(last.data().toString(), u"قهوة"_s);
    const QList<BarcodePrintItem> items = s.printItems();
    ASSERT_EQ(items.size(), 2);
    // The expected text comes from the same function that resolves the printed barcode, so the
    // tile cannot show one code while the label carries another.
    EXPECT_EQ(first.data(BarcodeSelectedModel::BarcodeRole).toString(),
              LabelSheetLayout::resolveBarcode(items[0].product));
    EXPECT_EQ(last.data(BarcodeSelectedModel::BarcodeRole).toString(),
              LabelSheetLayout::resolveBarcode(items[1].product));
    EXPECT_FALSE(last.data(BarcodeSelectedModel::BarcodeRole).toString().isEmpty());
    EXPECT_EQ(first.data(BarcodeSelectedModel::PriceRole).toString(),
              StoreMoney(*container).format(items[0].product.price));
    EXPECT_TRUE(first.data(BarcodeSelectedModel::PriceRole).toString().contains(u"1,500.00"_s));

    // One tile a row, its parts inside the panel and apart from each other; the price is whole.
    const QRect tile = basket->visualRect(first);
    EXPECT_LE(tile.right(), basket->viewport()->width());
    // The order of this list matters below: parts[3] is the price rectangle whose width is
    // measured.
    const QList<QRect> parts{basketPart(0, &BarcodeBasketDelegate::nameRect),
                             basketPart(0, &BarcodeBasketDelegate::removeRect),
                             basketPart(0, &BarcodeBasketDelegate::barcodeRect),
                             basketPart(0, &BarcodeBasketDelegate::priceRect),
                             basketPart(0, &BarcodeBasketDelegate::minusRect),
                             basketPart(0, &BarcodeBasketDelegate::numberRect),
                             basketPart(0, &BarcodeBasketDelegate::plusRect)};
    // Each part is checked against the tile and against the parts after it, so each pair is
    // compared once; the streamed indexes tell which rectangles clash.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(tile.contains(parts[i])) << i;
        for (qsizetype j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(parts[i].intersects(parts[j])) << i << " " << j;
        }
    }
    const QFont price = AppTypography::labelLarge().withWeight(QFont::Bold).font;
    EXPECT_LE(QFontMetrics(price).horizontalAdvance(
                  first.data(BarcodeSelectedModel::PriceRole).toString()),
              parts[3].width());

    // The stepper works on every tile: plus without limit, minus down to 1.
    clickBasket(1, &BarcodeBasketDelegate::plusRect);
    clickBasket(1, &BarcodeBasketDelegate::plusRect);
    EXPECT_EQ(s.selection().copiesOf(u"c"_s), 3);
    EXPECT_EQ(figures()[1], u"4"_s);
    clickBasket(1, &BarcodeBasketDelegate::minusRect);
    EXPECT_EQ(s.selection().copiesOf(u"c"_s), 2);
    clickBasket(0, &BarcodeBasketDelegate::minusRect);  // at 1: nothing
    EXPECT_EQ(s.selection().copiesOf(u"a"_s), 1);
    // The picker's tile follows.
    EXPECT_EQ(s.pickerModel()->index(2, 0).data(BarcodePickerModel::CopiesRole).toInt(), 2);

    // The remove button says what it does and takes the product out of the selection.
    const QPoint removeAt = basketPart(0, &BarcodeBasketDelegate::removeRect).center();
    // The tooltip event is sent by hand at the button's centre, so the test needs neither a
    // hovering mouse nor the tooltip delay.
    QHelpEvent help(QEvent::ToolTip, removeAt, basket->viewport()->mapToGlobal(removeAt));
    QCoreApplication::sendEvent(basket->viewport(), &help);
    // With no tooltip showing, the comparison uses an empty string, so leftover text from an
    // earlier tooltip cannot pass.
    EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), u"إزالة"_s);
    // Tooltips are shared by the whole application, so this one is hidden before the test goes on
    // clicking.
    QToolTip::hideText();
    clickBasket(0, &BarcodeBasketDelegate::removeRect);
    EXPECT_EQ(s.selection().selectedIds(), QStringList{u"c"_s});
    EXPECT_EQ(s.selectedModel()->rowCount(), 1);
    // Removing a must leave c's copy count alone, even though c moves from row 1 to row 0.
    EXPECT_EQ(s.selection().copiesOf(u"c"_s), 2);
}

TEST_F(BarcodePrintScreenTest, ThePreviewPrintsUnderItsDocumentName) {
    BarcodePrintScreen& s = open({u"a"_s});
    waitForPreview();
    ASSERT_EQ(s.previewStack()->currentIndex(), 1);
    QPushButton* print = s.previewPrintButton();
    ASSERT_TRUE(print);
    // isVisibleTo() asks whether the button would show within this screen, regardless of the state
    // of the windows around it.
    EXPECT_TRUE(print->isVisibleTo(&s));
    // Print is its only action.
    QStringList actions;
    // findChildren() also returns hidden buttons, so they are filtered by visibility before the
    // texts are compared.
    for (QPushButton* b : s.previewStack()->currentWidget()->findChildren<QPushButton*>()) {
        if (b->isVisibleTo(&s)) actions << b->text();
    }
    EXPECT_EQ(actions, QStringList{u"طباعة"_s});
    QSignalSpy printed(&s, &BarcodePrintScreen::printFinished);
    QTest::mouseClick(print, Qt::LeftButton);
    ASSERT_TRUE(printed.wait(20000));
    ASSERT_EQ(printing->dialogJobs().size(), 1);
    EXPECT_EQ(printing->dialogJobs()[0].jobName, u"barcode-labels.pdf"_s);
    EXPECT_EQ(PdfPageRenderer(printing->dialogJobs()[0].pdf).pageCount(), 1);
}

TEST_F(BarcodePrintScreenTest, LabelsPrintPricesAtTheStoreCurrencyDigits) {
    StoreSettings store = container->read(storeSettingsProvider).state();
    store.currency = u"USD"_s;
    ASSERT_TRUE(container->read(storeSettingsProvider).save(store));
    Product odd = item(u"d"_s, u"دفتر"_s);
    // The price has three decimals on purpose: at the two digits of USD it must print as 2.35, and
    // the unrounded 2.345 must not appear.
    odd.price = 2.345;
    catalog().createProduct(odd, u"branch-main"_s);
    BarcodePrintScreen& s = open({u"a"_s, u"d"_s});
    QSignalSpy printed(&s, &BarcodePrintScreen::printFinished);
    QTest::mouseClick(s.button("print"), Qt::LeftButton);
    ASSERT_TRUE(printed.wait(20000));
    ASSERT_EQ(printing->dialogJobs().size(), 1);
    const QString text = labelText(printing->dialogJobs()[0].pdf);
    EXPECT_TRUE(text.contains(u"1,500.00"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"2.35"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"2.345"_s)) << text.toStdString();
}

TEST_F(BarcodePrintScreenTest, SearchSelectVisibleRemoveAndClear) {
    BarcodePrintScreen& s = open({u"a"_s});
    s.setCopies(u"a"_s, 5);
    typeText(s.searchField(), u"سكر"_s);
    EXPECT_EQ(s.pickerModel()->rowCount(), 1);
    // The search hides a but does not deselect it. Selecting what is visible adds b to the
    // selection and leaves a with its 5 copies.
    QTest::mouseClick(s.button("selectVisible"), Qt::LeftButton);
    EXPECT_EQ(s.selection().selectedIds(), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(s.selection().copiesOf(u"a"_s), 5);
    // The fallback code of C is shown but not searched.
    retype(s.searchField(), u"dvrlc"_s);
    EXPECT_EQ(s.pickerModel()->rowCount(), 0);
    EXPECT_FALSE(s.button("selectVisible")->isEnabled());

    // The basket ignores the search text: the picker is empty here, yet row 0 of the basket is
    // still a and can be removed.
    clickBasket(0, &BarcodeBasketDelegate::removeRect);
    EXPECT_EQ(s.selection().selectedIds(), QStringList{u"b"_s});
    QTest::mouseClick(s.button("clear"), Qt::LeftButton);
    EXPECT_TRUE(s.selection().selectedIds().isEmpty());
    EXPECT_FALSE(s.button("print")->isEnabled());
}

TEST_F(BarcodePrintScreenTest, DesignChangesAreSavedAtOnceAndReshapeThePreview) {
    BarcodePrintScreen& s = open({u"a"_s, u"c"_s});
    // Label printer mode is a grid of one by one with no margin, while the padding stays at 2. The
    // margin slider is disabled because that mode fixes the margin at 0.
    QTest::mouseClick(s.findChild<QPushButton*>(u"labelPrinterMode"_s), Qt::LeftButton);
    EXPECT_EQ(std::tuple(design().columns, design().rows, design().margin, design().padding),
              std::tuple(1, 1, 0.0, 2.0));
    EXPECT_FALSE(s.slider("margin")->isEnabled());
    EXPECT_EQ(s.modeLine()->text(), u"وضع طابعة ليبل: كل ملصق يخرج كصفحة مستقلة بالحجم الحقيقي."_s);
    s.sizeBox()->setCurrentIndex(0);
    // Changing the index from code does not emit activated(), which Qt keeps for a choice made by
    // the user, so the test emits it itself.
    Q_EMIT s.sizeBox()->activated(0);
    EXPECT_EQ(std::tuple(design().labelSize, design().columns, design().rows),
              std::tuple(u"40x20"_s, 1, 1));
    // The slider counts steps, not scale: 13 steps of 0.05 above the minimum of 0.75 give 1.4.
    s.slider("fontScale")->setValue(13);
    EXPECT_DOUBLE_EQ(design().fontScale, 1.4);
    QTest::mouseClick(s.findChild<QPushButton*>(u"showCategory"_s), Qt::LeftButton);
    EXPECT_TRUE(design().showCategory);
    // Saved, so a later visit starts from it.
    EXPECT_EQ(stored("label_size"), Json("40x20"));

    waitForPreview();
    EXPECT_EQ(s.previewPages(), 2);  // one page a label
    EXPECT_EQ(figures()[2], u"40x20 mm"_s);
    // Returning to the sheet takes the grid of the size now chosen, 4 by 13 for 40x20, and
    // restores the 4 mm margin.
    QTest::mouseClick(s.findChild<QPushButton*>(u"sheetMode"_s), Qt::LeftButton);
    EXPECT_EQ(std::tuple(design().columns, design().rows, design().margin, design().padding),
              std::tuple(4, 13, 4.0, 2.0));
}

TEST_F(BarcodePrintScreenTest, ABarcodeThatCannotPrintSaysSoAndNothingReachesThePrinter) {
    Product bad = item(u"d"_s, u"دفتر"_s);
    // The digits are Arabic-Indic, so the barcode is not empty and no code made from the id takes
    // its place; making the labels fails instead.
    bad.barcode = u"٦٢٠"_s;
    catalog().createProduct(bad, u"branch-main"_s);
    BarcodePrintScreen& s = open({u"d"_s});
    waitForPreview();
    EXPECT_EQ(s.previewStack()->currentIndex(), 2);
    QSignalSpy printed(&s, &BarcodePrintScreen::printFinished);
    QTest::mouseClick(s.button("print"), Qt::LeftButton);
    // printFinished is emitted for a failed job too, so a caller waiting on it is released either
    // way. The outcome shows in the message and in the absence of a job.
    ASSERT_TRUE(printed.wait(20000));
    EXPECT_TRUE(printing->dialogJobs().isEmpty());
    EXPECT_TRUE(s.snackBar()->text().startsWith(u"تعذر تجهيز ملصقات الباركود للطباعة."_s));
}

TEST_F(BarcodePrintScreenTest, ThePreviewIsLookedAt) {
    // The room the screen has in the program's window at 1280x720 and 1366x768.
    for (const QSize size : {QSize(1060, 618), QSize(1146, 666)}) {
        // Each pass replaces the screen of the pass before. The reference lives only inside the
        // loop body, so it cannot outlast its screen.
        BarcodePrintScreen& s = open({u"a"_s, u"b"_s, u"c"_s}, size);
        s.setCopies(u"a"_s, 2);
        waitForPreview();
        settle();
        const QString path = env.path(u"barcode-print-%1.png"_s.arg(size.width()));
        ASSERT_TRUE(s.grab().save(path));
        // Nothing of the fixed panels is cut: the preview keeps a usable width.
        EXPECT_GE(s.previewStack()->width(), 300) << size.width();
        // The design panel's size and chips are whole.
        EXPECT_EQ(cutTexts(&s), QStringList()) << size.width();
        EXPECT_EQ(s.sizeBox()->currentText(), u"50x30 mm"_s);
        keepPicture(s, u"barcode-print"_s);
    }
}

}  // namespace
}  // namespace dovrel::test
