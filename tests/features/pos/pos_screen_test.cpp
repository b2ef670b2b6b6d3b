/*
 * Drives the real counter screen with synthetic keys and clicks on a seeded store, then checks the
 * cart, the stored sales, the printed jobs and the notices against it. Each test opens a shift and
 * the screen, acts through the widgets or straight on the point-of-sale state, and reads both
 * sides back. The translator, the printing service and the application's layout direction are
 * shared with the screen, so they are put in place before it is built and restored after it is
 * gone. A second fixture builds on the first to compare the grid's pixels with tiles painted in
 * one go.
 */
#include "core/i18n/translator_provider.h"
#include "core/platform/platform_services.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"
#include "core/utils/number_text.h"
#include "features/branches/application/branches_providers.h"
#include "features/pos/application/pos_providers.h"
#include "features/pos/presentation/cart_line_row.h"
#include "features/pos/presentation/cart_panel.h"
#include "features/pos/presentation/held_invoices_sheet.h"
#include "features/pos/presentation/pos_notice_banner.h"
#include "features/pos/presentation/pos_product_delegate.h"
#include "features/pos/presentation/pos_product_model.h"
#include "features/pos/presentation/pos_screen.h"
#include "features/pos/presentation/quick_add_product_dialog.h"
#include "features/pos/presentation/shift_required_panel.h"
#include "features/sales_invoice/sales_store_fixture.h"
#include "features/settings/application/settings_providers.h"
#include "features/work_sessions/presentation/open_work_shift_dialog.h"
#include "features/work_sessions/presentation/shift_dialog_buttons.h"
#include "shared/widgets/snack_bar.h"
#include "support/fake_printing_service.h"
#include "support/listed_branches.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

// Holds what a counter test needs beyond the store: a translator, a fake printer and one product
// that can be scanned. The screen is not built in SetUp, so a test can first open a shift, add
// products, list other branches or set the clock. A test that needs the counter calls openShift()
// before open(); without a shift only the shift panel shows.
class PosScreenTest : public test::SalesStoreTest {
protected:
    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        translator.initialize();
        // The provider hands out a pointer to the fixture's own translator and does not own it.
        // The screen must therefore be gone before the translator is, which TearDown sees to.
        container->overrideWith(translatorProvider, [this](ProviderContainer&) {
            return std::make_unique<Translator*>(&translator);
        });
        // platform() is shared by the whole process, so the service found there is kept and
        // TearDown puts it back. Without that, later tests would go on printing into this
        // fixture's fake.
        previousPrinting_ = platform().printing;
        printing->printers = {{u"Counter"_s, u"usb://counter"_s, true}};
        platform().printing = printing;
        // The saved main printer has the same name and address as the one the fake lists, so a
        // receipt has a printer to go to. A test can then tell a job that was refused from a
        // counter that has no printer.
        ASSERT_TRUE(container->read(printerSettingsProvider)
                        .save(PrinterSettings{}.copyWith({.mainPrinterName = u"Counter"_s,
                                                          .mainPrinterUrl = u"usb://counter"_s})));
        // Barcode 1234 has exactly four digits, the shortest code these tests treat as a scan: 123
        // followed by Enter only filters the grid. Price 1500 and stock 5 are the figures the tile
        // tests come back to.
        Product scanned = test::catalogProduct(u"p-juice"_s, u"عصير"_s, 1500, 5);
        scanned.barcode = u"1234"_s;
        catalog().createProduct(scanned, u"branch-main"_s);
    }
    // The screen goes first, while the translator and the fake printing service it was opened with
    // are still in place. Only then are the process-wide printing service and layout direction put
    // back.
    void TearDown() override {
        screen.reset();
        platform().printing = previousPrinting_;
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // Builds the screen anew from the container, so provider overrides and store data a test wants
    // seen from the start must be set before this call. It returns without waiting for the window
    // to become active; tests that check the focus do that themselves.
    PosScreen& open() {
        screen = std::make_unique<PosScreen>(*container);
        screen->resize(1366, 700);
        screen->show();
        return *screen;
    }
    // Sends each character as a press and release carrying its own text, with no key code, so that
    // Arabic letters and digits arrive as they would from a keyboard. The events go straight to
    // the widget, whether or not it has the focus. Like real typing it replaces a selection and
    // otherwise inserts at the cursor, where setText would replace the whole text.
    static void type(QWidget* w, const QString& text) {
        for (const QChar ch : text) {
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    QStringList cartIds() {
        QStringList ids;
        for (const CartItem& item : pos().state().cartItems) ids << item.product.id;
        return ids;
    }
    // Drafts count as nothing, so the figure is the number of completed sales even when a draft is
    // stored along with them.
    qsizetype recordedSales() {
        qsizetype n = 0;
        for (const Sale& s : sales().storedSales()) n += s.isDraft ? 0 : 1;
        return n;
    }
    // The dialog may appear some turns after the click or scan that asks for it, so this runs the
    // event loop for up to two seconds. It returns null when none came, and callers check that
    // before using it.
    QuickAddProductDialog* quickAdd() {
        QuickAddProductDialog* dialog = nullptr;
        (void)QTest::qWaitFor(
            [&] { return (dialog = screen->findChild<QuickAddProductDialog*>()) != nullptr; },
            2000);
        return dialog;
    }
    // Opens the quick-add dialog from its button and types a product "كعك" into it.
    QuickAddProductDialog* typedQuickProduct(const QString& barcode, const QString& price) {
        QTest::mouseClick(screen->addProductButton(), Qt::LeftButton);
        QuickAddProductDialog* dialog = quickAdd();
        // ASSERT macros return void and cannot be used in a function that returns a pointer. The
        // null is passed on instead, and the test asserts on it.
        if (!dialog) return nullptr;
        type(dialog->nameField(), u"كعك"_s);
        type(dialog->barcodeField(), barcode);
        type(dialog->priceField(), price);
        return dialog;
    }
    // A hidden banner reads as empty text even if it still holds its last message, so an empty
    // result means that nothing is being said now.
    QString notice() {
        return screen->notice()->isVisible() ? screen->notice()->text() : QString();
    }

    Translator translator{env.path(u"lang.ini"_s)};
    // The same object is installed in platform(), so a test can read the jobs here, or turn
    // acceptJobs off, and the screen's printing goes through it.
    std::shared_ptr<test::FakePrintingService> printing =
        std::make_shared<test::FakePrintingService>();
    std::shared_ptr<PrintingService> previousPrinting_;
    std::unique_ptr<PosScreen> screen;
};

TEST_F(PosScreenTest, WithoutAShiftOnlyTheShiftPanelShowsUntilOneOpens) {
    open();
    EXPECT_TRUE(screen->shiftPanel()->isVisible());
    EXPECT_FALSE(screen->counter()->isVisible());
    QTest::mouseClick(screen->shiftPanel()->openButton(), Qt::LeftButton);
    OpenWorkShiftDialog* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            dialog = screen->findChild<OpenWorkShiftDialog*>();
            // Being created is not enough: the click on the confirm button comes next, so the wait
            // lasts until the dialog is on show.
            return dialog && dialog->isVisible();
        },
        5000));
    QTest::mouseClick(dialog->buttons()->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeShift().has_value(); }, 5000));
    // A snack bar says so, not the counter's notice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->snackBar()->isVisible(); }, 2000));
    EXPECT_EQ(screen->snackBar()->text(), u"تم فتح فترة العمل ويمكنك البدء الآن."_s);
    EXPECT_EQ(notice(), QString());
    // The first notice of the counter takes its place.
    screen->showPosNotice(u"رسالة"_s);
    EXPECT_FALSE(screen->snackBar()->isVisible());
    EXPECT_FALSE(screen->shiftPanel()->isVisible());
    EXPECT_TRUE(screen->counter()->isVisible());
    // A shift closed under the counter brings the panel back at once.
    ASSERT_TRUE(shifts().closeShift(std::nullopt, 0));
    // Checked with no turn of the event loop after the shift closes, so the screen has to follow
    // the shift's state directly. A switch put off to a later turn would fail here.
    EXPECT_TRUE(screen->shiftPanel()->isVisible());
}

TEST_F(PosScreenTest, ResizingTheWindowKeepsTheNoticesTime) {
    openShift();
    open();
    screen->showPosNotice(u"تنبيه"_s);
    QTest::qWait(500);
    // A notice lasts three seconds, so after the 500 ms wait about 2500 ms are left. If the resize
    // started it again, the later reading would be close to 3000 and exceed this one.
    const int before = screen->notice()->remainingMs();
    ASSERT_GT(before, 0);
    screen->resize(1280, 720);
    settle();
    EXPECT_TRUE(screen->notice()->isVisible());
    // Still counting down from where it was, not started again.
    EXPECT_LE(screen->notice()->remainingMs(), before);
    const QRect shown = screen->notice()->geometry();
    // Centred again in the resized window.
    EXPECT_NEAR(shown.center().x(), screen->width() / 2, 2);
}

// The notice stays at the top centre, in sight and at most 560 wide, when the window changes size
// while it shows.
TEST_F(PosScreenTest, TheNoticeStaysAtTheTopCentreWhileTheWindowChangesSize) {
    const struct {
        QSize from;
        QSize to;
        bool error;
    } cases[] = {
        {{1280, 720}, {1100, 700}, false},
        {{1366, 768}, {1280, 720}, true},
        // Shown small, then enlarged.
        {{1000, 640}, {1366, 768}, true},
        {{1100, 600}, {1920, 1040}, false},
    };
    openShift();
    open();
    const QString text = u"المنتج موجود لكن الرصيد الحالي لا يكفي. عدّل الرصيد أو فعّل البيع بالسالب."_s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.width());
        screen->resize(c.from);
        settle();
        screen->showPosNotice(text, c.error);
        screen->resize(c.to);
        settle();
        ASSERT_EQ(screen->size(), c.to);
        PosNoticeBanner* shown = screen->notice();
        ASSERT_EQ(notice(), text);
        EXPECT_EQ(shown->isError(), c.error);
        // QRect::center() rounds down because the right edge is left + width - 1; doubling and
        // adding 1 makes up for it without fractions. A banner 560 wide in a window of 1100 starts
        // at 270 and ends at 829, so the centre is 549, and 549 * 2 + 1 - 1100 = -1, within the 2
        // allowed.
        EXPECT_LE(std::abs(shown->geometry().center().x() * 2 + 1 - c.to.width()), 2) << shown->x();
        // At the top, or below the controls at the top that it stands clear of.
        EXPECT_GE(shown->y(), 12);
        EXPECT_LE(shown->width(), PosNoticeBanner::kMaxWidth);
        EXPECT_TRUE(screen->rect().contains(shown->geometry()));
    }
}

TEST_F(PosScreenTest, ScannedDigitsAddTheProductAndArabicDigitsReadAsAscii) {
    openShift();
    open();
    QLineEdit* search = screen->searchField();
    type(search, u"١٢٣٤"_s);  // Arabic-Indic
    enter(search);
    EXPECT_EQ(cartIds(), QStringList{u"p-juice"_s});
    // The field is emptied after a scan, so the next code starts from nothing. Otherwise the
    // Persian digits below would be added to the end of the first code and match no product.
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_TRUE(pos().state().searchQuery.isEmpty());
    type(search, u"۱۲۳۴"_s);  // Persian
    enter(search);
    // The second scan finds the same product and raises its line to 2, so both kinds of digits
    // lead to one barcode.
    EXPECT_EQ(pos().state().cartItems.first().quantity, 2);

    // Three digits or a name only filter the grid.
    type(search, u"123"_s);
    enter(search);
    type(search, u"x"_s);
    enter(search);
    // Enter on a filter leaves the text where it is, so the x lands behind the three digits: 123,
    // then 123x. Neither Enter counted as a scan, so the quantity stays 2 and no dialog or error
    // appears.
    EXPECT_EQ(search->text(), u"123x"_s);
    EXPECT_EQ(pos().state().cartItems.first().quantity, 2);
    EXPECT_EQ(screen->findChild<QuickAddProductDialog*>(), nullptr);
    EXPECT_TRUE(notice().isEmpty());
}

TEST_F(PosScreenTest, TwoScansInARowAddTwoProductsAndTheFocusStaysForTheScanner) {
    Product water = test::catalogProduct(u"p-water"_s, u"ماء"_s, 500, 20);
    water.barcode = u"100007"_s;
    catalog().createProduct(water, u"branch-main"_s);
    openShift();
    open();
    screen->activateWindow();
    // hasFocus() is true only in the active window, so without this wait the focus checks below
    // could fail whatever the screen does.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    QLineEdit* search = screen->searchField();
    search->setFocus();
    type(search, u"1234"_s);
    enter(search);
    // Whatever the panel does with a new line happens after this turn of the event loop.
    QTest::qWait(50);
    EXPECT_TRUE(search->hasFocus());
    type(search, u"١٠٠٠٠٧"_s);
    enter(search);
    QTest::qWait(50);
    // The extra brackets keep the comma inside the braces from splitting the macro's arguments.
    // The order matters too: lines stand in the order they were scanned.
    EXPECT_EQ(cartIds(), (QStringList{u"p-juice"_s, water.id}));
    for (const CartItem& item : pos().state().cartItems) EXPECT_EQ(item.quantity, 1);
    EXPECT_TRUE(search->hasFocus());

    // A tap on a tile still takes the keyboard to the new line's quantity.
    QAbstractItemModel* tiles = screen->grid()->model();
    QModelIndex teaTile;
    for (int row = 0; row < tiles->rowCount(); ++row) {
        // The tile is found by name, as its row depends on how the grid orders the catalog. If no
        // row matches, the index stays invalid and the assertion after the loop stops the test
        // before a click goes astray.
        if (tiles->index(row, 0).data(PosProductModel::NameRole) == tea.nameAr) {
            teaTile = tiles->index(row, 0);
        }
    }
    ASSERT_TRUE(teaTile.isValid());
    QTest::mouseClick(screen->grid()->viewport(), Qt::LeftButton, {},
                      screen->grid()->visualRect(teaTile).center());
    ASSERT_EQ(cartIds().last(), tea.id);
    QLineEdit* quantity = screen->cartPanel()->quantityField(tea.id);
    ASSERT_NE(quantity, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return quantity->hasFocus(); }, 1000));
}

TEST_F(PosScreenTest, ASaleRefusedForStockNamesTheProductAndKeepsTheCart) {
    openShift();
    open();
    ASSERT_TRUE(pos().addProduct(tea));
    ASSERT_TRUE(pos().addProduct(coffee));
    ASSERT_TRUE(pos().setQuantity(coffee.id, 3));
    // Sold meanwhile from the invoice screen: one is left.
    inventory().setStock(u"branch-main"_s, coffee.id, 1);
    // The state is copied before the attempt, so the comparison at the end covers every line of
    // the cart, including the tea that was not short of stock.
    const PosState before = pos().state();
    QTest::mouseClick(screen->cartPanel()->saveButton(), Qt::LeftButton);
    EXPECT_EQ(recordedSales(), 0);
    EXPECT_EQ(notice(),
              u"الرصيد الحالي لا يكفي لبيع «قهوة». عدّل الكمية أو الرصيد، أو فعّل البيع بالسالب."_s);
    EXPECT_TRUE(screen->notice()->isError());
    EXPECT_EQ(pos().state().cartItems, before.cartItems);
}

TEST_F(PosScreenTest, TilesShowTheProductsImageElseTheStoreLogo) {
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString file = env.path(u"juice.png"_s);
    ASSERT_TRUE(red.save(file));
    Product pictured = test::catalogProduct(u"p-pictured"_s, u"عصير برتقال"_s, 1500, 5);
    pictured.imagePath = file;
    catalog().createProduct(pictured, u"branch-main"_s);
    openShift();
    open();
    QAbstractItemModel* tiles = screen->grid()->model();
    const auto tileOf = [&](const QString& name) {
        for (int row = 0; row < tiles->rowCount(); ++row) {
            if (tiles->index(row, 0).data(PosProductModel::NameRole) == name) {
                return tiles->index(row, 0);
            }
        }
        // An invalid index means that no tile has that name. Reading data from it would give empty
        // values, so each caller asserts that it is valid first.
        return QModelIndex();
    };
    const QModelIndex own = tileOf(pictured.nameAr);
    ASSERT_TRUE(own.isValid());
    const QImage shown = own.data(PosProductModel::ImageRole).value<QImage>();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), red.size());
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_FALSE(own.data(PosProductModel::ImageIsLogoRole).toBool());

    // Without an image of its own, the store's logo.
    const QModelIndex plain = tileOf(tea.nameAr);
    ASSERT_TRUE(plain.isValid());
    EXPECT_TRUE(plain.data(PosProductModel::ImageIsLogoRole).toBool());
    EXPECT_FALSE(plain.data(PosProductModel::ImageRole).value<QImage>().isNull());
}

TEST_F(PosScreenTest, TypingNarrowsTheGridAndATapOnATileAddsIt) {
    openShift();
    open();
    QListView* grid = screen->grid();
    // The three are the tea, the coffee and the scannable product from SetUp. The search below
    // must leave only the coffee, so the click on the first tile is sure to hit it.
    EXPECT_EQ(grid->model()->rowCount(), 3);
    type(screen->searchField(), u"قهو"_s);
    // The grid filters as the cashier types, without waiting for a pause.
    ASSERT_EQ(grid->model()->rowCount(), 1);
    const QModelIndex first = grid->model()->index(0, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
    EXPECT_EQ(cartIds(), QStringList{coffee.id});
}

TEST_F(PosScreenTest, AnUnknownCodeOpensTheQuickAddDialogHoldingItAndTheNewProductGoesToTheCart) {
    openShift();
    open();
    type(screen->searchField(), u"98765"_s);
    enter(screen->searchField());
    EXPECT_EQ(notice(), translator.tr(u"pos.barcode_not_found"_s));
    EXPECT_TRUE(screen->notice()->isError());
    QuickAddProductDialog* dialog = quickAdd();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->barcodeField()->text(), u"98765"_s);
    EXPECT_EQ(dialog->quantityField()->text(), u"1"_s);

    type(dialog->nameField(), u"كعك"_s);
    type(dialog->priceField(), u"0"_s);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    // A price of 0 is refused under the price field itself. The dialog stays open with the other
    // entries kept, so the test mends one field at a time: first the price, then the quantity of
    // -1.
    EXPECT_EQ(dialog->errorOf(dialog->priceField()), u"أدخل سعرًا صحيحًا"_s);
    // setText replaces the refused figure. Typing would insert into what is already in the field.
    dialog->priceField()->setText(u"750"_s);
    dialog->quantityField()->setText(u"-1"_s);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->errorOf(dialog->quantityField()), u"أدخل كمية صحيحة"_s);
    dialog->quantityField()->setText(u"3"_s);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

    ASSERT_TRUE(QTest::qWaitFor([&] { return pos().state().cartItems.size() == 1; }, 2000));
    const Product made = pos().state().cartItems.first().product;
    EXPECT_EQ(made.barcode, u"98765"_s);
    EXPECT_EQ(made.cost, 750);  // a blank cost takes the sale price
    EXPECT_EQ(notice(), u"تمت إضافة المنتج إلى السلة مباشرة."_s);
    EXPECT_FALSE(screen->notice()->isError());
    EXPECT_TRUE(catalog().findByBarcode(u"98765"_s).has_value());
}

// A store whose server lists other branches than the built-in one: the counter still sells from
// the branch it reads stock of, and the quick product's quantity is put there.
TEST_F(PosScreenTest, AQuickProductsQuantityIsPutWhereTheCounterReadsStock) {
    // The branches are listed before the shift and the screen are opened, so the counter picks its
    // selling branch from the server's list from the start.
    test::listServerBranch(*container);
    openShift();
    open();
    QuickAddProductDialog* dialog = typedQuickProduct(u"55513"_s, u"750"_s);
    ASSERT_NE(dialog, nullptr);
    dialog->quantityField()->setText(u"4"_s);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

    ASSERT_TRUE(QTest::qWaitFor([&] { return pos().state().cartItems.size() == 1; }, 2000));
    const QString made = pos().state().cartItems.first().product.id;
    // The branch is read from the same provider the counter follows and not written out here.
    // Stock of 4 put under any other branch would read differently here and leave the new line
    // without cover.
    EXPECT_EQ(container->read(productInventoryProvider)
                  .stockFor(container->read(selectedBranchProvider).state(), made),
              4);
    EXPECT_FALSE(screen->notice()->isError());
}

TEST_F(PosScreenTest, AProductThatCouldNotBeStoredIsSaidAndTheDialogStaysOpen) {
    openShift();
    open();
    // RAISE(ABORT) makes SQLite fail every insert into products while the trigger stands. This
    // gives a real storage failure without replacing any part of the store.
    execInStore(
        u"CREATE TRIGGER refuse_product BEFORE INSERT ON products "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"_s);
    // Typed on an Arabic keyboard: stored in Latin digits, so a scanner finds it.
    QuickAddProductDialog* dialog = typedQuickProduct(u"٥٥٥١٢"_s, u"٧٥٠"_s);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->failureText(), u"تعذر حفظ المنتج. لم يُحفظ شيء، حاول مرة أخرى."_s);
    EXPECT_TRUE(dialog->isVisible());
    // After a failure the button must work again: once the trigger is dropped, the same dialog is
    // saved a second time with nothing retyped.
    EXPECT_TRUE(dialog->saveButton()->isEnabled());
    EXPECT_FALSE(catalog().findByBarcode(u"55512"_s));
    EXPECT_TRUE(pos().state().cartItems.isEmpty());

    execInStore(u"DROP TRIGGER refuse_product"_s);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pos().state().cartItems.size() == 1; }, 2000));
    EXPECT_EQ(pos().state().cartItems.first().product.barcode, u"55512"_s);
    EXPECT_EQ(pos().state().cartItems.first().product.price, 750);
    EXPECT_TRUE(catalog().findByBarcode(u"55512"_s));
}

TEST_F(PosScreenTest, AnEmptyCartsClearButtonLooksDisabled) {
    openShift();
    open();
    QPushButton* clear = screen->cartPanel()->clearButton();
    const auto showsRed = [&] {
        // The button is painted into an image and searched for a pixel of exactly the error
        // colour. Blended edge pixels do not count, so some part of the text or icon has to be
        // painted in the full colour.
        const QImage image = clear->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == AppColors::errorRed()) return true;
            }
        }
        return false;
    };
    ASSERT_FALSE(clear->isEnabled());
    EXPECT_FALSE(showsRed());
    ASSERT_TRUE(pos().addProduct(tea));
    ASSERT_TRUE(clear->isEnabled());
    EXPECT_TRUE(showsRed());
}

TEST_F(PosScreenTest, DeletingAHeldCartSaysWhyWhenItDidNotHappen) {
    openShift();
    open();
    ASSERT_TRUE(pos().addProduct(tea));
    ASSERT_TRUE(pos().holdCurrentInvoice(u"علي"_s));
    CartPanel& cart = *screen->cartPanel();

    signInAs("mansour.pos");
    // The sheet is opened once and stays open through the change of user and the two storage
    // changes. Each click on delete must therefore judge the permission and the store as they are
    // then, not as they were when the sheet opened.
    QTest::mouseClick(cart.heldButton(), Qt::LeftButton);
    HeldInvoicesSheet* sheet = cart.heldSheet();
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet->deleteButtons().first(), Qt::LeftButton);
    EXPECT_EQ(sheet->messageText(), u"لا تملك صلاحية حذف الفواتير المعلقة."_s);
    EXPECT_EQ(pos().state().heldInvoices.size(), 1);

    signInAs("admin");
    execInStore(
        u"CREATE TRIGGER refuse_delete BEFORE DELETE ON held_invoices "
        "BEGIN SELECT RAISE(ABORT, 'locked'); END;"_s);
    QTest::mouseClick(sheet->deleteButtons().first(), Qt::LeftButton);
    EXPECT_EQ(sheet->messageText(),
              u"تعذر حذف الفاتورة المعلقة، وما زالت محفوظة. حاول مرة أخرى."_s);
    // The refused delete must leave the held cart in the state as well as in the store. Otherwise
    // the list would show it gone although it is still kept.
    EXPECT_EQ(pos().state().heldInvoices.size(), 1);

    execInStore(u"DROP TRIGGER refuse_delete"_s);
    QTest::mouseClick(sheet->deleteButtons().first(), Qt::LeftButton);
    // A delete that succeeds also clears the message of the failed one before it, so the sheet
    // does not go on reporting an old error.
    EXPECT_TRUE(sheet->messageText().isEmpty());
    EXPECT_TRUE(pos().state().heldInvoices.isEmpty());
}

TEST_F(PosScreenTest, TwoQuickPayNowClicksRecordOneSaleAndThenPrintTheReceipt) {
    openShift();
    open();
    ASSERT_TRUE(pos().addProduct(tea));
    ASSERT_TRUE(pos().holdCurrentInvoice(u"علي"_s));
    ASSERT_TRUE(pos().addProduct(tea));
    ASSERT_TRUE(pos().addProduct(tea));
    QPushButton* pay = screen->cartPanel()->payNowButton();
    ASSERT_TRUE(pay->isEnabled());
    QTest::mouseClick(pay, Qt::LeftButton);
    // The first click records the sale and empties the cart before it returns, so the second finds
    // nothing to pay for. No events are run in between, which is the tightest double click there
    // can be.
    QTest::mouseClick(pay, Qt::LeftButton);

    EXPECT_EQ(recordedSales(), 1);
    const Sale sale = sales().storedSales().first();
    EXPECT_EQ(sale.customerName, translator.tr(u"pos.cash_customer"_s));
    // 5000 is the two teas added after the hold, at 2500 each. The tea in the held cart is not
    // part of it; with that one the total would be 7500.
    EXPECT_EQ(sale.total, 5000);
    EXPECT_TRUE(pos().state().cartItems.isEmpty());
    EXPECT_EQ(pos().state().heldInvoices.size(), 1);
    EXPECT_TRUE(screen->customerField()->text().isEmpty());
    EXPECT_TRUE(printing->jobs().isEmpty());  // not before the next frame and the delay
    // The next sale may be rung up meanwhile; pay-now says that it is printing.
    ASSERT_TRUE(pos().addProduct(tea));
    EXPECT_EQ(pay->text(), u"جاري الطباعة..."_s);
    EXPECT_FALSE(pay->isEnabled());
    EXPECT_TRUE(screen->cartPanel()->saveButton()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return printing->jobs().size() == 1; }, 5000));
    EXPECT_EQ(printing->jobs().first().printerName, u"Counter"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pay->isEnabled(); }, 2000));
    EXPECT_EQ(pay->text(), u"دفع فوري"_s);
    EXPECT_TRUE(notice().isEmpty());
}

TEST_F(PosScreenTest, AReceiptThatDidNotPrintIsSaidAndTheSaleStays) {
    openShift();
    open();
    printing->acceptJobs = false;
    ASSERT_TRUE(pos().addProduct(coffee));
    QTest::mouseClick(screen->cartPanel()->payNowButton(), Qt::LeftButton);
    // The sale is counted before and after the printing fails. It is recorded first and the
    // receipt follows, so a printer that refuses the job must neither undo the sale nor bring the
    // cart back.
    EXPECT_EQ(recordedSales(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notice().isEmpty(); }, 5000));
    EXPECT_EQ(notice(), translator.tr(u"pos.receipt_print_failed"_s));
    EXPECT_TRUE(screen->notice()->isError());
    EXPECT_EQ(recordedSales(), 1);
    EXPECT_TRUE(pos().state().cartItems.isEmpty());
}

TEST_F(PosScreenTest, ASecondNoticeReplacesTheFirstAndStaysAFullThreeSeconds) {
    openShift();
    open();
    screen->showPosNotice(u"أ"_s, true);
    QTest::qWait(2000);
    screen->showPosNotice(u"ب"_s);
    QTest::qWait(2000);
    // This is 4000 ms after the first notice and 2000 ms after the second. Had the first one's
    // time still been running, it would have hidden the banner at 3000. The second ends at 5000,
    // so about 1000 ms are left, within the 1500 allowed below.
    EXPECT_EQ(notice(), u"ب"_s);
    EXPECT_FALSE(screen->notice()->isError());
    EXPECT_TRUE(QTest::qWaitFor([&] { return notice().isEmpty(); }, 1500));
}

TEST_F(PosScreenTest, AWrongQuantityIsRefusedOnEnterAndPutBack) {
    openShift();
    open();
    ASSERT_TRUE(pos().addProduct(coffee));  // stock 3
    QLineEdit* quantity = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (quantity = screen->cartPanel()->quantityField(coffee.id)); }, 1000));
    // The new line asked for its quantity field's focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return quantity->hasFocus(); }, 1000));
    // The text is selected, so the first key replaces it: typing 0 gives 0, not 10 or 01.
    EXPECT_EQ(quantity->selectedText(), u"1"_s);

    type(quantity, u"0"_s);
    EXPECT_EQ(pos().state().cartItems.first().quantity, 1);
    enter(quantity);
    EXPECT_EQ(notice(), u"أدخل كمية صحيحة أكبر من صفر."_s);
    EXPECT_EQ(quantity->text(), u"1"_s);
    // The figure put back is selected again, so the cashier can type over it at once. Without that
    // the 9 below would be added to the 1.
    EXPECT_EQ(quantity->selectedText(), u"1"_s);

    type(quantity, u"9"_s);
    EXPECT_EQ(pos().state().cartItems.first().quantity, 1);
    enter(quantity);
    EXPECT_EQ(notice(), u"لا يمكن حفظ هذه الكمية لأن الرصيد الحالي لا يكفي."_s);
    EXPECT_EQ(quantity->text(), u"1"_s);

    // Taken on Enter, not while typed.
    type(quantity, u"2"_s);
    EXPECT_EQ(pos().state().cartItems.first().quantity, 1);
    // The state changing under a field being typed in leaves the typing alone.
    ASSERT_TRUE(pos().setQuantity(coffee.id, 3));
    // The line now holds 3 while the field still shows the 2 being typed. Enter then applies what
    // the field shows, so the line ends at 2.
    EXPECT_EQ(quantity->text(), u"2"_s);
    enter(quantity);
    EXPECT_EQ(pos().state().cartItems.first().quantity, 2);
}

// A figure typed into a cart line's quantity is applied before anything goes on, however the
// field is left: a refused one is said, the line keeps the quantity it had before the edit and
// neither a sale nor a hold happens; a taken one is what the sale records. In a store as the
// server leaves it, selling from its one branch "branch-1".
TEST_F(PosScreenTest, ATypedQuantityIsAppliedBeforeTheSaleGoesOn) {
    // The ways to leave the field. Tab only moves the focus, while the others also ask for a sale
    // or a hold, and so must apply or refuse the typed figure first.
    enum class Then { tab, clickPay, payKey, clickSave, clickHold };
    const QString noStock = u"لا يمكن حفظ هذه الكمية لأن الرصيد الحالي لا يكفي."_s;
    const QString notAQuantity = u"أدخل كمية صحيحة أكبر من صفر."_s;
    const struct {
        const char* name;
        QString typed;
        Then then;
        bool oversell;  // the switch on, for "admin", who holds "pos.negative_sale"
        QString notice;
        int recorded;  // the quantity sold or held; 0 for none
    } cases[] = {
        {"over stock, left with Tab", u"50"_s, Then::tab, false, noStock, 0},
        {"over stock, a click on pay", u"50"_s, Then::clickPay, false, noStock, 0},
        {"over stock, the pay key", u"50"_s, Then::payKey, false, noStock, 0},
        {"over stock, a click on save", u"50"_s, Then::clickSave, false, noStock, 0},
        {"over stock, a click on hold", u"50"_s, Then::clickHold, false, noStock, 0},
        {"0, a click on pay", u"0"_s, Then::clickPay, false, notAQuantity, 0},
        {"0, left with Tab", u"0"_s, Then::tab, false, notAQuantity, 0},
        {"letters, the pay key", u"ab"_s, Then::payKey, false, notAQuantity, 0},
        {"within stock, a click on pay", u"4"_s, Then::clickPay, false, QString(), 4},
        {"within stock, the pay key", u"٤"_s, Then::payKey, false, QString(), 4},
        {"within stock, a click on hold", u"4"_s, Then::clickHold, false,
         u"تم تعليق الفاتورة الحالية."_s, 4},
        {"over stock selling without stock, a click on pay", u"50"_s, Then::clickPay, true,
         QString(), 50},
        {"over stock selling without stock, left with Tab", u"50"_s, Then::tab, true, QString(),
         0},
    };
    test::listServerBranch(*container);
    openShift();
    open();
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    CartPanel* cart = screen->cartPanel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        allowNegativeStock(c.oversell);
        // Sales in earlier cases lower the stock, and selling without stock can take it below
        // zero. Setting it to 10 for each case keeps 4 within stock and 50 over it.
        inventory().setStock(u"branch-1"_s, tea.id, 10);
        pos().clearCart();
        ASSERT_TRUE(pos().addProduct(tea));
        // 2 is the quantity a refused edit has to fall back to. It differs from the 1 a new line
        // starts with, so a field reset to its default would be noticed.
        ASSERT_TRUE(pos().setQuantity(tea.id, 2));
        // The receipt of the case before has printed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return cart->payNowButton()->isEnabled(); }, 5000));
        // A notice left by the case before would otherwise be taken for this one's, above all in
        // the cases that expect none.
        screen->notice()->hideNotice();
        // Sales and held carts pile up over the cases, so each case compares with the counts at
        // its own start.
        const qsizetype sold = recordedSales();
        const qsizetype held = pos().state().heldInvoices.size();
        QLineEdit* quantity = cart->quantityField(tea.id);
        ASSERT_NE(quantity, nullptr);
        quantity->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return quantity->hasFocus(); }, 1000));
        quantity->selectAll();
        type(quantity, c.typed);
        // The keys and clicks go straight to the target widget. With the pay key no focus change
        // comes before the press, so the button itself has to see that the typed figure is
        // applied.
        switch (c.then) {
            case Then::tab: QTest::keyClick(quantity, Qt::Key_Tab); break;
            case Then::clickPay: QTest::mouseClick(cart->payNowButton(), Qt::LeftButton); break;
            // Pay pressed from the keyboard while the field keeps the focus.
            case Then::payKey: QTest::keyClick(cart->payNowButton(), Qt::Key_Space); break;
            case Then::clickSave: QTest::mouseClick(cart->saveButton(), Qt::LeftButton); break;
            case Then::clickHold: QTest::mouseClick(cart->holdButton(), Qt::LeftButton); break;
        }
        EXPECT_EQ(notice(), c.notice);
        const bool acted = c.then != Then::tab;
        if (c.recorded > 0 && acted) {
            EXPECT_TRUE(pos().state().cartItems.isEmpty());
            if (c.then == Then::clickHold) {
                ASSERT_EQ(pos().state().heldInvoices.size(), held + 1);
                EXPECT_EQ(pos().state().heldInvoices.first().items.first().quantity, c.recorded);
                EXPECT_EQ(recordedSales(), sold);
            } else {
                ASSERT_EQ(recordedSales(), sold + 1);
                // The first stored sale is the newest, so this is the one just made. The held
                // carts above are read the same way.
                const Sale sale = sales().storedSales().first();
                EXPECT_EQ(sale.branchId, u"branch-1"_s);
                ASSERT_EQ(sale.items.size(), 1);
                EXPECT_EQ(sale.items.first().quantity, c.recorded);
            }
            continue;
        }
        // Nothing sold or held; the field shows what the line holds.
        EXPECT_EQ(recordedSales(), sold);
        EXPECT_EQ(pos().state().heldInvoices.size(), held);
        ASSERT_EQ(pos().state().cartItems.size(), 1);
        // Without a notice the typed figure was taken, so 50 stays 50 in the selling-without-stock
        // case left with Tab. With a notice the line is back at 2. latinDigits lets a figure typed
        // in Arabic digits be read as a number too.
        const int kept = c.notice.isEmpty() ? latinDigits(c.typed).toInt() : 2;
        EXPECT_EQ(pos().state().cartItems.first().quantity, kept);
        EXPECT_EQ(quantity->text(), QString::number(kept));
    }
}

// A row left by a line that went out of the cart shows the next new line and acts for it alone.
TEST_F(PosScreenTest, ARowFreedByALineServesTheNextLineAndActsForIt) {
    openShift();
    open();
    CartPanel* cart = screen->cartPanel();
    ASSERT_TRUE(pos().addProduct(tea));
    QApplication::processEvents();
    QLineEdit* teaQuantity = cart->quantityField(tea.id);
    ASSERT_NE(teaQuantity, nullptr);
    type(teaQuantity, u"4"_s);
    // The 4 typed for the tea is still waiting for Enter when its line goes. It must not be
    // applied to a line that no longer exists, nor turn up in the row that serves the coffee next.
    pos().clearCart();
    QApplication::processEvents();
    EXPECT_EQ(cart->quantityField(tea.id), nullptr);

    ASSERT_TRUE(pos().addProduct(coffee));
    QApplication::processEvents();
    QLineEdit* quantity = cart->quantityField(coffee.id);
    ASSERT_NE(quantity, nullptr);
    EXPECT_TRUE(quantity->isVisible());
    EXPECT_EQ(quantity->text(), u"1"_s);  // not what was typed for the tea
    auto* row = qobject_cast<CartLineRow*>(quantity->parentWidget());
    ASSERT_NE(row, nullptr);
    // The row is found through the field's parent and asked which product it acts for. Text that
    // looks right is not enough: its signals must carry the coffee's id, which the edit and the
    // remove button below then show.
    EXPECT_EQ(row->productId(), coffee.id);
    quantity->selectAll();
    type(quantity, u"2"_s);
    enter(quantity);
    ASSERT_EQ(pos().state().cartItems.size(), 1);
    EXPECT_EQ(pos().state().cartItems.first().product.id, coffee.id);
    EXPECT_EQ(pos().state().cartItems.first().quantity, 2);
    QTest::mouseClick(row->removeButton(), Qt::LeftButton);
    EXPECT_TRUE(pos().state().cartItems.isEmpty());
}

TEST_F(PosScreenTest, HeldInvoicesAreListedNewestFirstAndComeBackIntoAnEmptyCart) {
    openShift();
    // The clock is set before the first hold, as the row of a held cart begins with the time it
    // was held: 9:05 is shown as 09:05.
    env.clock().set(localTime(2026, 4, 19, 9, 5, 0));
    open();
    CartPanel& cart = *screen->cartPanel();
    EXPECT_FALSE(cart.holdButton()->isEnabled());
    EXPECT_TRUE(cart.heldButton()->isEnabled());
    ASSERT_TRUE(pos().addProduct(tea));
    pos().setOrderType(OrderType::delivery);
    type(screen->customerField(), u"علي"_s);
    QTest::mouseClick(cart.holdButton(), Qt::LeftButton);
    EXPECT_EQ(notice(), u"تم تعليق الفاتورة الحالية."_s);
    EXPECT_TRUE(screen->customerField()->text().isEmpty());
    ASSERT_TRUE(pos().addProduct(coffee));
    QTest::mouseClick(cart.holdButton(), Qt::LeftButton);
    EXPECT_EQ(cart.heldButton()->text(), u"معلقة 2"_s);

    ASSERT_TRUE(pos().addProduct(tea));
    QTest::mouseClick(cart.heldButton(), Qt::LeftButton);
    HeldInvoicesSheet* sheet = cart.heldSheet();
    ASSERT_NE(sheet, nullptr);
    // The counter is dimmed behind the sheet while it is open.
    const auto backdrop = [&] {
        // The backdrop is looked up by its object name in the whole window, as it covers more than
        // the counter. A hidden one counts as none, so the same helper serves to wait until the
        // dimming is gone.
        auto* b = screen->window()->findChild<QWidget*>(u"modalBackdrop"_s);
        return b && b->isVisible() ? b : nullptr;
    };
    ASSERT_NE(backdrop(), nullptr);
    EXPECT_EQ(backdrop()->geometry(), screen->window()->rect());
    ASSERT_EQ(sheet->rowTexts().size(), 2);
    EXPECT_TRUE(sheet->rowTexts().at(1).startsWith(u"09:05 • "_s));
    // The cart holds a tea at this point, and resuming would mix or lose it, so the button is off
    // until the cart is empty. The sheet follows the cart while open: after clearCart() the same
    // button works.
    EXPECT_FALSE(sheet->resumeButtons().at(1)->isEnabled());

    pos().clearCart();
    ASSERT_TRUE(sheet->resumeButtons().at(1)->isEnabled());
    QTest::mouseClick(sheet->resumeButtons().at(1), Qt::LeftButton);  // the earlier hold
    EXPECT_EQ(cartIds(), QStringList{tea.id});
    EXPECT_EQ(pos().state().orderType, OrderType::delivery);
    EXPECT_EQ(screen->customerField()->text(), u"علي"_s);
    EXPECT_EQ(notice(), u"تم استرجاع الفاتورة."_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cart.heldSheet() == nullptr; }, 1000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return backdrop() == nullptr; }, 1000));

    // Deleting the last held invoice empties the open sheet at once.
    QTest::mouseClick(cart.heldButton(), Qt::LeftButton);
    // The sheet is fetched again, since the earlier pointer belonged to one that has closed.
    sheet = cart.heldSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->deleteButtons().size(), 1);
    // isHidden() asks whether the label itself was hidden, whatever its parents do, so it tells
    // the two states of the sheet apart even while the sheet is not yet on show.
    EXPECT_TRUE(sheet->emptyLabel()->isHidden());
    QTest::mouseClick(sheet->deleteButtons().first(), Qt::LeftButton);
    EXPECT_TRUE(pos().state().heldInvoices.isEmpty());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(sheet->emptyLabel()->isHidden());
    EXPECT_EQ(sheet->emptyLabel()->text(), u"لا توجد فواتير معلقة حاليًا."_s);
    EXPECT_EQ(cart.heldButton()->text(), u"معلقة"_s);
}

TEST_F(PosScreenTest, TheSaveButtonRecordsWithoutPrintingAndANamedCustomerIsKept) {
    openShift();
    open();
    ASSERT_TRUE(pos().addProduct(tea));
    type(screen->customerField(), u" علي "_s);
    QTest::mouseClick(screen->cartPanel()->saveButton(), Qt::LeftButton);
    EXPECT_EQ(recordedSales(), 1);
    // The name was typed with a space on both sides and is stored without them.
    EXPECT_EQ(sales().storedSales().first().customerName, u"علي"_s);
    EXPECT_TRUE(screen->customerField()->text().isEmpty());
    EXPECT_FALSE(screen->cartPanel()->saveButton()->isEnabled());
    // A receipt is printed only after a delay, so an empty job list straight after the click would
    // prove nothing.
    QTest::qWait(400);
    EXPECT_TRUE(printing->jobs().isEmpty());
    EXPECT_TRUE(notice().isEmpty());
}

}  // namespace
}  // namespace dovrel

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

// Adds what is needed to judge the grid by its pixels. The delegate paints a limited number of new
// tiles at a time and keeps finished ones, so a test lets the tiles settle before it takes a
// picture as final.
class PosGridPictures : public PosScreenTest {
protected:
    PosProductDelegate* delegate() {
        return dynamic_cast<PosProductDelegate*>(screen->grid()->itemDelegate());
    }
    // What the window shows of the widget now, not a fresh paint of it.
    static QImage onScreen(QWidget* widget) {
        // grabWindow() takes its position relative to the window, so the widget's corner is mapped
        // to the window first. The result is in device pixels, and comparing it by widget
        // coordinates needs a device pixel ratio of 1.
        const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(),
                         widget->height())
            .toImage();
    }
    // Runs turns until every shown tile has had its paint.
    void settleTiles() {
        // The pending paint has to run first, as it is what leaves tiles waiting. Asked before it,
        // the delegate could report none although nothing new has been painted. A failed assertion
        // here ends only this helper, not the test that called it.
        QApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !delegate()->hasWaitingTiles(); }, 5000));
    }
};

// A paint of the grid paints only a few new tiles; the rest follow on the next turns, where they
// are then, also when the grid scrolls while they wait, and end exactly as a whole paint of each.
TEST_F(PosGridPictures, NewTilesArePaintedOverLaterTurnsAndEndWhole) {
    // Enough teas of a number from 1 that their tiles run past three rows.
    for (int i = 0; i < 130; ++i) {
        // Price and stock differ for each tea, so no two tiles look alike and one shown in
        // another's place is noticed. Of the numbers 0 to 129, 41 start with 1: 1 itself, 10 to 19
        // and 100 to 129. These are the tiles of the second round.
        Product p = test::catalogProduct(u"p-tea-%1"_s.arg(i), u"شاي رقم %1"_s.arg(i), 900 + i, i);
        p.barcode = u"77%1"_s.arg(i);
        catalog().createProduct(p, u"branch-main"_s);
    }
    openShift();
    open();
    QListView* grid = screen->grid();
    for (const bool scrollWhileWaiting : {false, true}) {
        SCOPED_TRACE(scrollWhileWaiting ? "scrolled while tiles waited" : "left alone");
        // Only the coffee is painted before the search brings the teas.
        screen->searchField()->clear();
        type(screen->searchField(), u"قهو"_s);
        settleTiles();
        grid->verticalScrollBar()->setValue(0);
        screen->searchField()->clear();
        // Teas not painted yet: the second round shows other tiles than the first.
        type(screen->searchField(), scrollWhileWaiting ? u"شاي رقم 1"_s : u"شاي رقم"_s);
        ASSERT_GE(grid->model()->rowCount(), 11);
        bool waited = false;  // some new tiles were left for a later turn
        // The paint that leaves tiles waiting may not come on the first turn, so up to ten are
        // run. The loop stops as soon as tiles wait, since further turns would finish them and
        // leave nothing to scroll away from.
        for (int turn = 0; turn < 10 && !waited; ++turn) {
            QApplication::processEvents();
            waited = delegate()->hasWaitingTiles();
        }
        EXPECT_TRUE(waited);
        if (scrollWhileWaiting) {
            ASSERT_GT(grid->verticalScrollBar()->maximum(), 0);
            grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
        }
        settleTiles();

        const QImage shown = onScreen(grid->viewport());
        PosProductDelegate whole(nullptr);
        int compared = 0;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            const QModelIndex at = grid->model()->index(r, 0);
            const QRect rect = grid->visualRect(at);
            // A tile cut off by the edge of the view cannot be compared whole, so it is passed
            // over. The count after the loop makes sure that enough were left.
            if (!grid->viewport()->rect().contains(rect)) continue;
            // The tile painted whole by a delegate that never saw the grid, on the grid's ground.
            QImage expected(rect.size(), shown.format());
            // The ground is taken from the tile's top left pixel, which relies on the tile leaving
            // that corner unpainted.
            expected.fill(shown.pixelColor(rect.topLeft()));
            {
                // The inner scope ends the painter before the image is compared, so all its
                // drawing is in the image by then.
                QPainter painter(&expected);
                QStyleOptionViewItem option;
                option.rect = QRect(QPoint(0, 0), rect.size());
                option.direction = grid->layoutDirection();
                option.font = grid->font();
                whole.setTileSize(rect.size());
                whole.paint(&painter, option, at);
            }
            EXPECT_EQ(shown.copy(rect), expected) << "tile " << r;
            ++compared;
        }
        // More tiles than one paint may add were compared, so at least one of them was finished on
        // a later turn. With fewer, the test could pass without ever seeing a tile that had
        // waited.
        EXPECT_GT(compared, PosProductDelegate::kNewTilesPerPaint);
    }
}

// A barcode scanned while the grid's search of a big catalog goes on reaches the cart on Enter,
// before the search ends; the grid then shows the whole catalog again.
TEST_F(PosGridPictures, AScanReachesTheCartWhileTheGridIsStillSearching) {
    QList<Product> many = catalog().state().products;
    for (int i = 0; i < 40000; ++i) {
        Product p = test::catalogProduct(u"p-bulk-%1"_s.arg(i), u"صنف %1"_s.arg(i), 500, 3);
        // The number is padded by 100000 so that all the codes have eight digits and none is the
        // start of another. The last one, i = 39999, becomes 55 followed by 139999.
        p.barcode = u"55%1"_s.arg(100000 + i);
        many << p;
    }
    catalog().replaceProducts(many);
    openShift();
    open();
    settleTiles();
    auto& filtered = container->read(filteredPosProductsProvider);
    QLineEdit* search = screen->searchField();
    type(search, u"55139999"_s);  // the last bulk product's barcode
    // A guard on the test itself: if the search were already done here, the scan would not have
    // overtaken anything. The product scanned is the last one added, which a search from the front
    // reaches last.
    ASSERT_FALSE(filtered.isComplete()) << "the catalog was searched in one go";
    enter(search);
    EXPECT_EQ(cartIds(), QStringList{u"p-bulk-39999"_s});
    EXPECT_TRUE(search->text().isEmpty());
    settleTiles();
    ASSERT_TRUE(QTest::qWaitFor([&] { return filtered.isComplete(); }, 5000));
    // Enter emptied the field, so the search for the barcode gives way to the whole catalog: the
    // 40000 bulk products and those that were there before.
    EXPECT_EQ(filtered.state().size(), many.size());
    ASSERT_NE(screen->cartPanel()->quantityField(u"p-bulk-39999"_s), nullptr);
    EXPECT_TRUE(screen->cartPanel()->quantityField(u"p-bulk-39999"_s)->isVisible());
}

// A scan changes the cart's count, total and lines: the cart is laid out again, the row that
// holds the grid and the cart is not.
TEST_F(PosGridPictures, AScanLaysOutTheCartOnly) {
    openShift();
    open();
    settleTiles();
    // Counts the layout requests that reach the watched widget and returns false, so each is still
    // handled as usual. Qt drops the filter when this local object is destroyed, although the
    // screen lives on until TearDown.
    struct LayoutRequests : QObject {
        int seen = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::LayoutRequest) ++seen;
            return false;
        }
    } counted;
    const QRect gridBefore = screen->grid()->geometry();
    QLineEdit* search = screen->searchField();
    type(search, u"1234"_s);
    QApplication::processEvents();
    // The filter goes in after the digits are typed and their events have run. Only what Enter
    // sets off is counted, not the work of the search field.
    screen->counter()->installEventFilter(&counted);
    enter(search);
    QApplication::processEvents();
    // Layout requests are posted, and handling one may post another to the parent, so a second
    // turn catches those that climb up late.
    QApplication::processEvents();
    EXPECT_EQ(cartIds(), QStringList{u"p-juice"_s});
    EXPECT_EQ(counted.seen, 0);
    EXPECT_EQ(screen->grid()->geometry(), gridBefore);
    // The cart still fills its column and shows its line.
    CartPanel* cart = screen->cartPanel();
    EXPECT_EQ(cart->size(), cart->parentWidget()->size());
    EXPECT_EQ(cart->width(), PosScreen::kCartWidth);
    ASSERT_NE(cart->quantityField(u"p-juice"_s), nullptr);
    EXPECT_TRUE(cart->quantityField(u"p-juice"_s)->isVisible());
}

// Tiles at rest are kept painted: what is shown from them must be what a fresh paint gives, and
// a tile whose figures change must be painted anew.
TEST_F(PosGridPictures, KeptTilesLookFreshAndFollowTheirFigures) {
    openShift();
    open();
    settleTiles();
    QWidget* tiles = screen->grid()->viewport();
    // grab() paints the widget again into an image, unlike onScreen(), which reads what is already
    // shown. The second grab can draw on the kept tiles, so equal images mean that those match.
    const QImage first = tiles->grab().toImage();
    const QImage again = tiles->grab().toImage();
    EXPECT_EQ(first, again);

    const QModelIndex juice = [&] {
        QAbstractItemModel* model = screen->grid()->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex at = model->index(r, 0);
            if (at.data(PosProductModel::BarcodeRole).toString() == u"1234"_s) return at;
        }
        return QModelIndex();
    }();
    ASSERT_TRUE(juice.isValid());
    inventory().setStock(u"branch-main"_s, u"p-juice"_s, 77);
    QApplication::processEvents();
    // The rectangle is taken once and used for all the later checks, so they rely on the product
    // keeping its place in the grid through the restocking and the renaming.
    const QRect tile = screen->grid()->visualRect(juice);
    const QImage restocked = tiles->grab().toImage();
    EXPECT_NE(restocked.copy(tile), first.copy(tile)) << "the tile still shows the old stock";
    // 5 is the stock the product had in the first picture, so the tile must match that picture
    // again, not merely differ from the one showing 77.
    inventory().setStock(u"branch-main"_s, u"p-juice"_s, 5);
    QApplication::processEvents();
    EXPECT_EQ(tiles->grab().toImage().copy(tile), first.copy(tile));
    // A renamed product shows its new name, and its old tile again once the name comes back.
    Product renamed =
        catalog().state().products.value(catalog().index()->indexOfId(u"p-juice"_s));
    const QString name = renamed.nameAr;
    renamed.nameAr = u"عصير برتقال طازج"_s;
    catalog().updateProduct(renamed, u"branch-main"_s);
    settleTiles();
    EXPECT_NE(tiles->grab().toImage().copy(tile), first.copy(tile)) << "the tile shows the old name";
    renamed.nameAr = name;
    catalog().updateProduct(renamed, u"branch-main"_s);
    settleTiles();
    EXPECT_EQ(tiles->grab().toImage().copy(tile), first.copy(tile));

    const QString folder = qEnvironmentVariable("DOVREL_RENDER_DIR");
    // The pictures below are for looking at and check nothing, so an ordinary run ends here unless
    // DOVREL_RENDER_DIR names a folder.
    if (folder.isEmpty()) return;
    for (const QSize size : {QSize(1280, 720), QSize(1366, 768)}) {
        screen->resize(size);
        settleTiles();
        // What the window shows, as the cashier sees it.
        onScreen(screen.get()).save(u"%1/counter_%2x%3.png"_s.arg(folder).arg(size.width()).arg(size.height()));
    }
}

}  // namespace
}  // namespace dovrel
