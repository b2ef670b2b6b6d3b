/*
 * Drives the purchases screen as a user would, with clicks, typed text and keys, over the store
 * that the purchases fixture fills. A test opens the screen, taps products into the draft, edits
 * the line fields and saves, then compares three places that must agree: the widgets, the
 * controller's draft and the stored purchase. Line rows follow the draft through the event loop,
 * so the helpers settle after input before anything is read. Several tests make writes fail or
 * type figures the draft refuses, to pin down what stays on screen.
 */
#include "features/purchases/presentation/purchases_screen.h"
#include "core/i18n/translator_provider.h"
#include "core/theme/app_theme.h"
#include "features/purchases/presentation/purchase_line_row.h"
#include "features/purchases/presentation/purchase_product_delegate.h"
#include "features/purchases/presentation/purchase_product_model.h"
#include "features/purchases/presentation/recent_purchases_model.h"
#include "features/purchases/purchases_fixture.h"
#include "features/settings/application/store_money.h"
#include "shared/widgets/figure_pill.h"
#include "shared/widgets/snack_bar.h"
#include "support/listed_branches.h"
#include "support/looked_at.h"
#include "support/widget_driving.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Adds a real screen, the theme, right-to-left layout and a translator to the purchases store. The
// translator is overridden before a screen is opened, so the texts a test expects and those the
// screen shows come from the same object.
class PurchasesScreenTest : public PurchasesStoreTest {
protected:
    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        translator.initialize();
        // The provider hands out a pointer to the fixture's own translator without owning it, so
        // the translator must outlive whatever reads it through the container.
        container->overrideWith(translatorProvider, [this](ProviderContainer&) {
            return std::make_unique<Translator*>(&translator);
        });
    }
    void TearDown() override {
        // The screen works on the container by reference, so it is destroyed here while the
        // container still exists. The layout direction belongs to the whole application and is put
        // back for the tests that follow.
        screen.reset();
        settle();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    PurchasesScreen& open() {
        // The assignment builds the new screen before it destroys the old one. A test that opens a
        // second screen resets the first itself if the two must not overlap.
        screen = std::make_unique<PurchasesScreen>(*container);
        screen->resize(1280, 720);
        screen->show();
        return *screen;
    }
    QString money(double amount) { return StoreMoney(*container).format(amount); }
    QString tr(const char* key) { return translator.tr(QString::fromLatin1(key)); }
    QString snack() { return screen->snackBar()->text(); }
    // The row counts within the list as currently filtered, so row 0 is the first match after a
    // search. Settling lets the tap reach the draft and the line rows before the caller looks at
    // them.
    void tapProduct(int row) {
        QListView* list = screen->productList();
        clickInView(list, list->visualRect(screen->productModel()->index(row, 0)));
        settle();
    }
    void submit(QLineEdit* field, const QString& text) {
        retype(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }
    QStringList listedNames() {
        QStringList names;
        for (int row = 0; row < screen->productModel()->rowCount(); ++row) {
            names << screen->productModel()->productAt(row).nameAr;
        }
        return names;
    }

    // Declared before the screen, so it is destroyed after it.
    Translator translator{env.path(u"lang.ini"_s)};
    std::unique_ptr<PurchasesScreen> screen;
};

// One whole visit to the screen, in which later figures rest on earlier steps: tea has 10 in
// stock, is tapped three times, corrected to 4 at a cost of 1250, and bought from the second
// supplier.
TEST_F(PurchasesScreenTest, AStorekeeperBuildsAPurchaseFromNothingAndSavesIt) {
    PurchasesScreen& s = open();
    EXPECT_TRUE(s.emptyLines()->isVisibleTo(&s));
    EXPECT_TRUE(s.noSaved()->isVisibleTo(&s));
    EXPECT_EQ(s.pillValues(),
              (QStringList{u"PUR-"_s + today() + u"-0001"_s, u"0"_s, money(0), money(0)}));
    // The supplier added first is selected without any choice by the user.
    EXPECT_EQ(s.supplierField()->currentText(), nour.name);

    // Nothing to save yet.
    QTest::mouseClick(s.saveButton(), Qt::LeftButton);
    EXPECT_EQ(snack(), tr("purchases.messages.empty"));
    EXPECT_EQ(footprint().purchases, 0);

    // Capitals with blanks around them find the SKU written in small letters.
    typeText(s.searchField(), u"  SKU-P-TEA "_s);
    EXPECT_EQ(listedNames(), QStringList{tea.nameAr});
    // Tapping a product already in the draft raises its line's quantity instead of adding a line,
    // so three taps leave one line of 3.
    for (int i = 0; i < 3; ++i) tapProduct(0);
    ASSERT_EQ(s.lineRows().size(), 1);
    EXPECT_EQ(s.lineRows()[0]->quantityField()->text(), u"3"_s);
    EXPECT_EQ(s.pillValues()[1], u"3"_s);
    EXPECT_EQ(s.pillValues()[2], money(3 * tea.cost));

    // "0" and a fraction are refused and said; the line keeps its 3.
    submit(s.lineRows()[0]->quantityField(), u"0"_s);
    EXPECT_EQ(draft().items[0].quantity, 3);
    EXPECT_EQ(snack(), PurchaseMessages::quantityRefused);
    submit(s.lineRows()[0]->quantityField(), u"2.5"_s);
    EXPECT_EQ(draft().items[0].quantity, 3);
    EXPECT_EQ(s.lineRows()[0]->quantityField()->text(), u"3"_s);
    submit(s.lineRows()[0]->quantityField(), u"4"_s);
    submit(s.lineRows()[0]->costField(), u"1250"_s);
    // 4 pieces at 1250 make 5000, shown by the line and, as it is the sole line, by the purchase
    // total as well.
    EXPECT_EQ(s.totalLabel()->text(), money(5000));
    EXPECT_EQ(s.lineRows()[0]->totalLabel()->text(), money(5000));

    // The Down key moves the picker from the first supplier to the second, and the draft must take
    // over that supplier's id at once, without waiting for the save.
    QTest::keyClick(s.supplierField(), Qt::Key_Down);
    EXPECT_EQ(draft().supplierId, hadi.id);

    QTest::mouseClick(s.saveButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(snack(), tr("purchases.messages.saved"));
    // The save moves supplier debt and stock together: the balance goes from 0 to 5000 and tea
    // from 10 to 14.
    EXPECT_EQ(balanceOf(hadi.id), 5000);
    EXPECT_EQ(stockOf(tea.id), 14);
    ASSERT_EQ(s.recentModel()->rowCount(), 1);
    EXPECT_TRUE(s.recentList()->isVisibleTo(&s));
    EXPECT_EQ(s.recentModel()->purchase(0).number, u"PUR-"_s + today() + u"-0001"_s);
    // After a save the screen is on a fresh draft: the number moves from 0001 to 0002, count and
    // total return to zero, and the last pill carries the 5000 just saved.
    EXPECT_EQ(s.pillValues(),
              (QStringList{u"PUR-"_s + today() + u"-0002"_s, u"0"_s, money(0), money(5000)}));
    EXPECT_TRUE(s.lineRows().isEmpty());
    EXPECT_TRUE(s.emptyLines()->isVisibleTo(&s));
}

// A quantity and a cost typed without Enter: the purchase saved carries what the fields show,
// however they are left.
TEST_F(PurchasesScreenTest, TypedFiguresAreSavedWithoutEnter) {
    enum class Leave { tab, clickSave, saveKeepingTheFocus };
    const struct {
        const char* name;
        Leave leave;
    } cases[] = {{"Tab, then a click on save", Leave::tab},
                 {"a click on save", Leave::clickSave},
                 {"a save that leaves the focus in the field", Leave::saveKeepingTheFocus}};
    PurchasesScreen& s = open();
    // The passes share one screen. Each ends in a save that empties the draft, which is why the
    // next tap again gives exactly one line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tapProduct(0);
        ASSERT_EQ(s.lineRows().size(), 1);
        QLineEdit* quantity = s.lineRows()[0]->quantityField();
        quantity->setFocus();
        retype(quantity, u"10"_s);
        QTest::keyClick(quantity, Qt::Key_Tab);
        // Taken on leaving; the cost field reached with Tab keeps the focus.
        EXPECT_EQ(draft().items[0].quantity, 10);
        EXPECT_EQ(s.pillValues()[1], u"10"_s);
        QLineEdit* cost = s.lineRows()[0]->costField();
        // Taking the quantity updates the draft while focus is moving to the cost field. If that
        // update replaced the row's widgets, the focus would be lost and the cost typed next would
        // go nowhere.
        EXPECT_TRUE(cost->hasFocus());
        retype(cost, u"12.75"_s);
        switch (c.leave) {
            case Leave::tab:
                // Tab commits the cost before the save, so the draft and the total can be checked
                // in between: 10 × 12.75 = 127.5.
                QTest::keyClick(cost, Qt::Key_Tab);
                EXPECT_DOUBLE_EQ(draft().items[0].unitCost, 12.75);
                EXPECT_EQ(s.totalLabel()->text(), money(127.5));
                QTest::mouseClick(s.saveButton(), Qt::LeftButton);
                break;
            case Leave::clickSave: QTest::mouseClick(s.saveButton(), Qt::LeftButton); break;
            case Leave::saveKeepingTheFocus:
                ASSERT_TRUE(cost->hasFocus());
                // Called directly, with no click or key that could move the focus, so no focus
                // change commits the cost. savePurchase() has to pick up the typed figure itself.
                s.savePurchase();
                break;
        }
        settle();
        EXPECT_EQ(snack(), tr("purchases.messages.saved"));
        const QList<Purchase> saved = purchases().page(std::nullopt, 1).purchases;
        ASSERT_EQ(saved.size(), 1);
        ASSERT_EQ(saved[0].items.size(), 1);
        EXPECT_EQ(saved[0].items[0].quantity, 10);
        EXPECT_DOUBLE_EQ(saved[0].items[0].unitCost, 12.75);
        EXPECT_DOUBLE_EQ(saved[0].total, 127.5);
    }
}

// Left with a figure the draft does not take as typed, a field says so and shows what the draft
// holds.
TEST_F(PurchasesScreenTest, AFieldLeftWithAFigureNotTakenShowsWhatIsKept) {
    const struct {
        const char* name;
        bool cost;
        QString typed;
        QString shown;
    } cases[] = {{"quantity 0", false, u"0"_s, u"1"_s},
                 {"quantity with a fraction", false, u"2.5"_s, u"1"_s},
                 {"cost that is no number", true, u"abc"_s, u"1000"_s},
                 {"cost below 0", true, u"-5"_s, u"1000"_s}};
    PurchasesScreen& s = open();
    tapProduct(0);
    ASSERT_EQ(s.lineRows().size(), 1);
    // Gives the line a known cost to fall back to, so a refused cost must show 1000 again and not
    // a blank or the typed text.
    purchases().updateUnitCost(draft().items[0].id, 1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* field = c.cost ? s.lineRows()[0]->costField() : s.lineRows()[0]->quantityField();
        field->setFocus();
        retype(field, c.typed);
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(field->text(), c.shown);
        EXPECT_EQ(snack(), c.cost ? PurchaseMessages::costRefused : PurchaseMessages::quantityRefused);
        // Both values are checked in each case, so a refused quantity must not disturb the cost
        // either, nor a refused cost the quantity.
        EXPECT_EQ(draft().items[0].quantity, 1);
        EXPECT_DOUBLE_EQ(draft().items[0].unitCost, 1000);
    }
}

// A save with the focus still in a line's field applies it first: a refused figure stops the
// save, is said and gives way to what the line holds; a taken one is saved. In a store whose one
// branch came from the server.
TEST_F(PurchasesScreenTest, ARefusedFigureStopsTheSaveAndATakenOneIsSaved) {
    enum class Save { click, keepingTheFocus };
    const struct {
        const char* name;
        bool cost;
        QString typed;
        Save save;
        // Points at the message expected when the figure is refused; null marks the cases in which
        // the purchase is saved.
        const QString* refusal;  // none: saved
    } cases[] = {
        {"quantity 0, a click on save", false, u"0"_s, Save::click, &PurchaseMessages::quantityRefused},
        {"quantity 0, a save from the keyboard", false, u"0"_s, Save::keepingTheFocus,
         &PurchaseMessages::quantityRefused},
        {"quantity in letters", false, u"ab"_s, Save::click, &PurchaseMessages::quantityRefused},
        {"cost below 0", true, u"-5"_s, Save::keepingTheFocus, &PurchaseMessages::costRefused},
        {"cost in letters", true, u"abc"_s, Save::click, &PurchaseMessages::costRefused},
        {"quantity 7", false, u"٧"_s, Save::click, nullptr},
        {"cost 1250", true, u"1250"_s, Save::keepingTheFocus, nullptr},
    };
    listServerBranch(*container);
    // The draft is started again once the server's branch is listed, so that it belongs to that
    // branch. The stored purchase is checked for branch-1 below.
    purchases().startNewPurchase();
    PurchasesScreen& s = open();
    s.activateWindow();
    // A widget has keyboard focus only in an active window, and the cases that save without
    // leaving the field depend on that focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two taps make the quantity 2, so falling back to what the line holds can be told from
        // falling back to a plain 1.
        tapProduct(0);
        tapProduct(0);
        ASSERT_EQ(s.lineRows().size(), 1);
        purchases().updateUnitCost(draft().items[0].id, 1000);
        screen->snackBar()->hide();
        // Counted anew for each case, because the cases that succeed add purchases to the same
        // store.
        const std::int64_t saved = footprint().purchases;
        QLineEdit* field = c.cost ? s.lineRows()[0]->costField() : s.lineRows()[0]->quantityField();
        field->setFocus();
        retype(field, c.typed);
        if (c.save == Save::click) {
            QTest::mouseClick(s.saveButton(), Qt::LeftButton);
        } else {
            ASSERT_TRUE(field->hasFocus());
            s.savePurchase();
        }
        settle();
        if (c.refusal) {
            EXPECT_EQ(snack(), *c.refusal);
            EXPECT_EQ(footprint().purchases, saved);
            EXPECT_EQ(field->text(), c.cost ? u"1000"_s : u"2"_s);
            EXPECT_EQ(draft().items[0].quantity, 2);
            EXPECT_DOUBLE_EQ(draft().items[0].unitCost, 1000);
            // A refused save keeps its line in the draft. Without a new purchase the next case's
            // two taps would bring the quantity to 4 instead of 2.
            purchases().startNewPurchase();
            continue;
        }
        EXPECT_EQ(snack(), tr("purchases.messages.saved"));
        ASSERT_EQ(footprint().purchases, saved + 1);
        // A page of one entry gives the newest purchase, the one this case has just saved.
        const Purchase stored = purchases().page(std::nullopt, 1).purchases.at(0);
        EXPECT_EQ(stored.branchId, u"branch-1"_s);
        ASSERT_EQ(stored.items.size(), 1);
        // The field that was typed into changes and the other keeps its value: the quantity case
        // stores 7 at 1000, the cost case 2 at 1250. The 7 is typed as an Arabic-Indic digit.
        EXPECT_EQ(stored.items[0].quantity, c.cost ? 2 : 7);
        EXPECT_DOUBLE_EQ(stored.items[0].unitCost, c.cost ? 1250 : 1000);
    }
}

// The cost field shows the stored unit cost at the currency's decimals: Enter on it unchanged
// keeps the cost, and a typed fraction is kept too.
TEST_F(PurchasesScreenTest, TheCostFieldShowsTheStoredCostAtTheCurrencysDecimals) {
    const struct {
        const char* currency;
        double cost;
        QString shown;
    } cases[] = {{"USD", 1.25, u"1.25"_s}, {"KWD", 1.25, u"1.250"_s}, {"IQD", 1250, u"1250"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency);
        // The old screen goes before the currency changes, so each case formats its cost on a
        // screen opened under its own currency.
        screen.reset();
        useCurrency(c.currency);
        purchases().startNewPurchase();
        PurchasesScreen& s = open();
        tapProduct(0);
        ASSERT_EQ(s.lineRows().size(), 1);
        purchases().updateUnitCost(draft().items[0].id, c.cost);
        QLineEdit* cost = s.lineRows()[0]->costField();
        EXPECT_EQ(cost->text(), c.shown);
        cost->setFocus();
        // Enter reads the shown text back into the draft, so the text must lose nothing: 1.250 in
        // KWD has to return as 1.25.
        QTest::keyClick(cost, Qt::Key_Return);
        settle();
        EXPECT_DOUBLE_EQ(draft().items[0].unitCost, c.cost);
    }
    // The last case leaves IQD in use, which shows 1250 without decimals. A fraction typed in
    // Arabic digits with the Arabic decimal separator must still be kept as 2.5 and not rounded to
    // the shown decimals.
    submit(screen->lineRows()[0]->costField(), u"٢٫٥"_s);
    EXPECT_DOUBLE_EQ(draft().items[0].unitCost, 2.5);
}

TEST_F(PurchasesScreenTest, ARefusedSaveSaysSoAndKeepsTheDraftOnScreen) {
    PurchasesScreen& s = open();
    tapProduct(0);
    tapProduct(1);
    // Blocks one of the tables a save writes. The purchase row must then be missing as well, which
    // shows that the save is stored as a whole or not at all.
    refuseWritesTo(u"journal_entries"_s);
    QTest::mouseClick(s.saveButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(snack(), PurchaseMessages::notStored);
    EXPECT_EQ(s.lineRows().size(), 2);
    EXPECT_TRUE(s.noSaved()->isVisibleTo(&s));
    EXPECT_EQ(footprint().purchases, 0);
    allowWritesTo(u"journal_entries"_s);

    // Removing both lines leaves the empty text; a new purchase keeps the number.
    QTest::mouseClick(s.lineRows()[0]->removeButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(s.lineRows().size(), 1);
    QTest::mouseClick(s.newButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(s.lineRows().isEmpty());
    // The failed save used up no number, so the new draft is still 0001.
    EXPECT_EQ(s.pillValues()[0], u"PUR-"_s + today() + u"-0001"_s);
}

TEST_F(PurchasesScreenTest, InactiveProductsNeverShowAndTheTileCarriesTheSelectedBranchsStock) {
    // Its name contains the word searched for below, so being inactive is the one thing that can
    // keep it out of the list.
    Product old = item(u"p-old"_s, u"شاي قديم"_s);
    old.isActive = false;
    catalog().createProduct(old, u"branch-main"_s);
    inventory().setStock(karada, tea.id, 2);
    PurchasesScreen& s = open();
    typeText(s.searchField(), u"شاي"_s);
    EXPECT_EQ(listedNames(), QStringList{tea.nameAr});
    EXPECT_EQ(
        s.productModel()->data(s.productModel()->index(0, 0), PurchaseProductModel::SubtitleRole),
        tea.barcode + u" • رصيد 10"_s);
    // The search is not typed again: choosing another branch must by itself change the figure on
    // the tile, from 10 at the main branch to 2 at this one.
    container->read(selectedBranchProvider).select(karada);
    settle();
    EXPECT_EQ(
        s.productModel()->data(s.productModel()->index(0, 0), PurchaseProductModel::SubtitleRole),
        tea.barcode + u" • رصيد 2"_s);
    typeText(s.searchField(), u"zzz"_s);
    EXPECT_TRUE(s.emptyProducts()->isVisibleTo(&s));
}

TEST_F(PurchasesScreenTest, TheAddMarkSaysItsActionAndTheHeaderIsOneWrappingRow) {
    PurchasesScreen& s = open();
    settle();
    QListView* list = s.productList();
    ASSERT_GT(s.productModel()->rowCount(), 0);
    const QRect tile = list->visualRect(s.productModel()->index(0, 0));
    const auto tipAt = [list](QPoint at) {
        // Sends the tooltip request straight to the viewport, so no hover delay is involved.
        // Without a visible tip the result is an empty string and the comparison fails.
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipAt(PurchaseProductDelegate::addMarkRect(tile, list->layoutDirection()).center()),
              u"إضافة"_s);

    // Title, the four pills, then new and save, in reading order (right to left).
    QWidget* title = s.findChild<QWidget*>(u"purchasesTitle"_s);
    ASSERT_TRUE(title);
    const QList<QWidget*> pills = s.findChildren<QWidget*>(u"purchaseMetricPill"_s);
    ASSERT_EQ(pills.size(), 4);
    // The row reads from right to left, so a widget's right edge is where it begins, and along the
    // row these positions must fall.
    const auto rightOf = [&s](QWidget* w) { return w->mapTo(&s, QPoint(w->width(), 0)).x(); };
    const auto topOf = [&s](QWidget* w) { return w->mapTo(&s, QPoint(0, 0)).y(); };
    QList<QWidget*> order{title};
    order << pills << s.newButton() << s.saveButton();
    s.resize(1800, 720);
    settle();
    for (qsizetype i = 1; i < order.size(); ++i) {
        // Dividing by 10 lets tops differ by a few pixels within the same band: 23 and 27 both
        // give 2 and count as one row.
        EXPECT_EQ(topOf(order[i]) / 10, topOf(order[0]) / 10) << i;  // one row when wide
        EXPECT_LT(rightOf(order[i]), rightOf(order[i - 1])) << i;
    }
    // A narrow window wraps the row: nothing is cut or dropped.
    s.resize(1000, 720);
    settle();
    EXPECT_GT(topOf(s.saveButton()), topOf(title));
    for (QWidget* w : order) {
        EXPECT_TRUE(w->isVisible());
        // A widget narrower than its size hint would be cut, so wrapping has to move widgets down
        // rather than squeeze them.
        EXPECT_GE(w->width(), w->sizeHint().width());
        EXPECT_GE(w->mapTo(&s, QPoint(0, 0)).x(), 0);
        EXPECT_LE(rightOf(w), s.width());
    }
    EXPECT_GT(topOf(s.productList()), topOf(s.saveButton()) + s.saveButton()->height());
}

TEST_F(PurchasesScreenTest, WithoutSuppliersThePickerIsEmptyAndASaveChangesNoBalance) {
    execInStore(u"DELETE FROM customers"_s);
    // The rows were deleted behind the controllers' backs, so the store is restarted to read the
    // empty table. The translator override is then set again for the container in use after the
    // restart.
    restart();
    container->overrideWith(translatorProvider, [this](ProviderContainer&) {
        return std::make_unique<Translator*>(&translator);
    });
    PurchasesScreen& s = open();
    EXPECT_EQ(s.supplierField()->count(), 0);
    EXPECT_EQ(s.supplierField()->currentIndex(), -1);
    tapProduct(0);
    QTest::mouseClick(s.saveButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(snack(), tr("purchases.messages.saved"));
    // A purchase may be saved without a supplier; it is then listed with an empty supplier name.
    EXPECT_EQ(s.recentModel()->purchase(0).supplierName, QString());
}

// The header drew pills of its own beside the shared figure pill.
TEST_F(PurchasesScreenTest, TheHeaderFiguresAreSharedPillsThatKeepTheirWidth) {
    PurchasesScreen& s = open();
    settle();
    QList<const FigurePill*> pills;
    for (const QWidget* w : s.findChildren<QWidget*>(u"purchaseMetricPill"_s)) {
        // The search goes by object name and would accept any widget that carries it. The cast
        // makes sure each is the shared pill class.
        const auto* pill = dynamic_cast<const FigurePill*>(w);
        ASSERT_NE(pill, nullptr);
        pills << pill;
    }
    QStringList labels;
    QList<int> widths;
    for (const FigurePill* pill : pills) {
        labels << pill->label();
        widths << pill->width();
    }
    EXPECT_EQ(labels, (QStringList{u"رقم المسودة"_s, u"العناصر"_s, u"الإجمالي"_s, u"المحفوظ"_s}));
    // A line of figures that does not move as they change.
    for (int i = 0; i < 12; ++i) tapProduct(0);
    settle();
    QList<int> after;
    for (const FigurePill* pill : pills) after << pill->width();
    EXPECT_EQ(after, widths);
    // Shows that the figures did change. Without it, equal widths would also come from taps that
    // had no effect.
    EXPECT_NE(s.pillValues()[1], u"0"_s);
    for (const QSize size : {QSize(1060, 618), QSize(1146, 666)}) {
        s.resize(size);
        settle();
        EXPECT_EQ(cutTexts(&s), QStringList()) << size.width();
        keepPicture(s, u"purchases"_s);
    }
}

}  // namespace
}  // namespace dovrel::test
