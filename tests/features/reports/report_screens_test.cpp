/*
 * Opens the report screens on a seeded store and checks what their tables, cards, badges, lists
 * and dialogs show and what their edits leave stored. A test adds its rows first, then opens a
 * screen, which reads them through the providers of the shared container. Filters live in those
 * providers, so they pass from one screen to the next, while the widgets of an earlier screen are
 * gone after the next open(). Searches, catalog changes and exports take effect later through the
 * event loop, so the tests wait for a condition instead of reading at once. Dialogs are driven by
 * a timer set before the call that opens them.
 */
#include "core/i18n/translator_provider.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"
#include "core/widgets/elided_label.h"
#include "features/customers/application/customers_providers.h"
#include "features/products/application/products_providers.h"
#include "features/reports/application/reports_providers.h"
#include "features/reports/presentation/customer_debts_list_model.h"
#include "features/reports/presentation/customer_debts_screen.h"
#include "features/reports/presentation/customer_statement_dialog.h"
#include "features/reports/presentation/debt_type_badge.h"
#include "features/reports/presentation/debt_settlement_dialog.h"
#include "features/reports/presentation/product_balances_list_model.h"
#include "features/reports/presentation/product_balances_screen.h"
#include "features/reports/presentation/purchases_report_screen.h"
#include "features/reports/presentation/quick_stock_edit_dialog.h"
#include "features/reports/presentation/report_filter_panel.h"
#include "features/reports/presentation/purchases_report_table_model.h"
#include "features/reports/presentation/sales_report_screen.h"
#include "features/reports/presentation/sales_report_table_model.h"
#include "features/reports/reports_fixture.h"
#include "features/settings/application/settings_providers.h"
#include "features/settings/application/store_money.h"
#include "features/stock/application/stock_providers.h"
#include "shared/widgets/figure_pill.h"
#include "shared/widgets/form_field.h"
#include "shared/widgets/giving_way_columns.h"
#include "shared/widgets/mini_icon_button.h"
#include "shared/widgets/mini_summary_card.h"
#include "shared/widgets/pinned_end_columns.h"
#include "shared/widgets/report_summary_card.h"
#include "shared/widgets/record_row_delegate.h"
#include "shared/widgets/snack_bar.h"
#include "support/widget_driving.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace dovrel::test {
namespace {

class ReportScreensTest : public ReportsStoreTest {
protected:
    // Theme and layout direction belong to the whole application, so they are set before a widget
    // exists. The theme matters to the test that compares painted pixels.
    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        translator.initialize();
        // The container gets a pointer to the fixture's own translator. The override has to be in
        // place before a screen asks for the provider.
        container->overrideWith(translatorProvider, [this](ProviderContainer&) {
            return std::make_unique<Translator*>(&translator);
        });
    }
    void TearDown() override {
        // The screen was built on the container and goes first. The direction is put back only
        // after that, so no open screen is laid out anew and later tests start from left to right.
        screen.reset();
        settle();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
    template <typename Screen>
    Screen& open() {
        // The new screen is built before reset() deletes the old one, so for a moment both exist.
        // Afterwards references to the earlier screen, its models and its widgets are dangling; a
        // test must go on with the one returned here.
        auto* s = new Screen(*container);
        screen.reset(s);
        // At this size the period reports show their columns without scrolling; the narrow window
        // test relies on it.
        s->resize(1280, 720);
        s->show();
        return *s;
    }
    // Expected amounts go through the store's own formatter, so the tests check the figure and do
    // not depend on the currency's digits or sign.
    QString money(double amount) { return StoreMoney(*container).format(amount); }
    static QString cardText(MiniSummaryCard* card) { return card->valueLabel()->text(); }
    static QString cardText(ReportSummaryCard* card) { return card->valueText(); }
    // Types into a search field, which holds the change back until its pause timer fires; the
    // wait ends when it has, however busy the machine.
    void search(QLineEdit* field, const QString& text) {
        retype(field, text);
        auto* pause = field->findChild<QTimer*>(QStringLiteral("searchPause"));
        ASSERT_NE(pause, nullptr);
        // Shows that typing did start the timer. Without this, a field that never started it would
        // look like one whose pause is over.
        EXPECT_TRUE(pause->isActive());
        // An ASSERT leaves only this helper, not the test that called it, so the expectations
        // after a failed search still run.
        ASSERT_TRUE(QTest::qWaitFor([pause] { return !pause->isActive(); }, 10000));
    }
    // Runs `inDialog` on the dialog a call opens, then closes it.
    template <typename Dialog, typename Open, typename InDialog>
    void withDialog(const char* name, Open open, InDialog inDialog) {
        // Stays false when the timer finds no dialog, because the ASSERT in the callback leaves
        // the callback alone. Without the flag, a dialog that never opened would skip the checks
        // in it and still pass.
        bool seen = false;
        // Queued before open(), since a dialog that runs its own event loop keeps open() from
        // returning until it is closed. The timer then fires inside that loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = openDialog<Dialog>(screen.get(), QString::fromLatin1(name));
            ASSERT_NE(dialog, nullptr);
            seen = true;
            inDialog(*dialog);
            // A save that went through has already closed the dialog. One that was refused leaves
            // it open, and it must be closed here for the test to go on.
            if (dialog->isVisible()) dialog->reject();
        });
        open();
        settle();
        EXPECT_TRUE(seen);
    }
    // Waits for the export's snack bar.
    QString exported(SnackBar* bar) {
        // Any text ends the wait, so a caller must clear an earlier message first or it gets that
        // one back. After a timeout the empty text is returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !bar->text().isEmpty(); }, 10000));
        return bar->text();
    }

    // Declared before the screen, so it is destroyed after it.
    Translator translator{env.path(QStringLiteral("lang.ini"))};
    std::unique_ptr<QWidget> screen;
};

TEST_F(ReportScreensTest, SalesReportShowsTheMonthAndFollowsItsFilters) {
    // The clock stands at 2026/04/19 10:30: the report opens on 2026/03/20 to 2026/04/19.
    addSale({.id = QStringLiteral("1"), .createdAt = QStringLiteral("2026-04-18T09:00:00.000"),
             .total = 1000, .paid = 400, .type = QStringLiteral("delivery"), .subtotal = 1000,
             .gross = 1000});
    // Its gross of 600 lies above the 500 charged; the profit card below works from the gross, so
    // the two amounts have to differ here.
    addSale({.id = QStringLiteral("2"), .createdAt = QStringLiteral("2026-04-10T09:00:00.000"),
             .total = 500, .paid = 500, .branchId = QStringLiteral("branch-east"), .subtotal = 500,
             .gross = 600});
    // One hour before the first day of the range begins, so it must be left out.
    addSale({.id = QStringLiteral("old"), .createdAt = QStringLiteral("2026-03-19T23:00:00.000"),
             .total = 9000});
    // Within the range but a draft: neither the rows nor the sums may count it.
    addSale({.id = QStringLiteral("held"), .createdAt = QStringLiteral("2026-04-18T10:00:00.000"),
             .total = 7000, .draft = true});

    auto& s = open<SalesReportScreen>();
    EXPECT_EQ(s.table()->model()->rowCount(), 2);
    EXPECT_EQ(cardText(s.card(0)), QStringLiteral("2"));
    EXPECT_EQ(cardText(s.card(1)), money(1500));
    // The average of the two sales, 1500 / 2.
    EXPECT_EQ(cardText(s.card(2)), money(750));
    // The profit is an estimate that takes the cost as 65 % of the gross amounts: 1000 + 600 =
    // 1600, 0.65 * 1600 = 1040, and 1500 - 1040 = 460.
    EXPECT_EQ(cardText(s.card(3)), money(1500 - 0.65 * 1600));
    const QAbstractItemModel* rows = s.table()->model();
    // The newest sale stands first, 18 April before 10 April.
    EXPECT_EQ(rows->index(0, 0).data().toString(), QStringLiteral("INV-1"));
    EXPECT_EQ(rows->index(0, 2).data().toString(), QStringLiteral("الفرع الرئيسي"));
    // The type as the invoice screens name it, not its stored name.
    EXPECT_EQ(rows->index(0, 3).data().toString(), QStringLiteral("توصيل"));
    EXPECT_EQ(rows->index(1, 3).data().toString(), QStringLiteral("نقدي"));
    // What is still owed: 1000 - 400 = 600 for the first sale, nothing for the second, which was
    // paid in full.
    EXPECT_EQ(rows->index(0, 7).data().toString(), money(600));
    EXPECT_EQ(rows->index(1, 7).data().toString(), money(0));

    // The search finds the stored type name although the table shows the Arabic one.
    search(s.findChild<QLineEdit*>(QStringLiteral("reportSearch")), QStringLiteral("delivery"));
    EXPECT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(container->read(salesReportFiltersProvider).state().query, QStringLiteral("delivery"));
    search(s.findChild<QLineEdit*>(QStringLiteral("reportSearch")), QString());
    EXPECT_EQ(rows->rowCount(), 2);

    auto* branch = s.findChild<QComboBox*>(QStringLiteral("reportBranch"));
    const int east = branch->findData(QStringLiteral("branch-east"));
    // findData() gives -1 for a missing branch, and row 0 is the entry that filters nothing, so a
    // real branch has to lie above 0.
    ASSERT_GT(east, 0);
    branch->setCurrentIndex(east);
    // Qt sends activated only when a user picks an entry, not for setCurrentIndex(), so the test
    // sends it itself. The same holds for the supplier box further down.
    Q_EMIT branch->activated(east);
    EXPECT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(cardText(s.card(1)), money(500));
    branch->setCurrentIndex(0);
    Q_EMIT branch->activated(0);
    EXPECT_EQ(rows->rowCount(), 2);

    // The filters outlive the screen.
    search(s.findChild<QLineEdit*>(QStringLiteral("reportSearch")), QStringLiteral("INV-2"));
    // From here on s and rows point to a deleted screen. The new one fills its search field and
    // its first rows from the filter state alone.
    auto& again = open<SalesReportScreen>();
    EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("reportSearch"))->text(), QStringLiteral("INV-2"));
    EXPECT_EQ(again.table()->model()->rowCount(), 1);
}

TEST_F(ReportScreensTest, SalesReportExportsOrSaysNothingWhenCancelled) {
    addSale({.id = QStringLiteral("1"), .createdAt = QStringLiteral("2026-04-18T09:00:00.000"),
             .total = 1000});
    auto& s = open<SalesReportScreen>();
    // No path stands for a file dialog that was cancelled.
    env.fileDialogs().nextPath = std::nullopt;
    s.exportCsv();
    // Nothing is expected to happen, so there is no condition to wait for; the pause gives a wrong
    // message time to appear.
    QTest::qWait(50);
    EXPECT_EQ(s.snackBar()->text(), QString());
    // The name is offered before the user decides, so it is known even after a cancelled dialog.
    // Its day is that of the clock, 19 April 2026.
    EXPECT_EQ(env.fileDialogs().lastSuggestedName, QStringLiteral("sales_report_20260419.csv"));

    // Chosen without an ending: the export adds .csv, and the message names the path with it.
    const QString path = env.path(QStringLiteral("sales"));
    env.fileDialogs().nextPath = path;
    s.exportCsv();
    EXPECT_EQ(exported(s.snackBar()), QStringLiteral("تم حفظ الملف: ") + path + QStringLiteral(".csv"));
    QFile file(path + QStringLiteral(".csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Two lines, the header and the one sale.
    EXPECT_EQ(file.readAll().count('\n'), 2);

    env.fileDialogs().nextPath = env.path(QStringLiteral("missing/sales.csv"));
    // Clears the success message, or exported() would return it at once without waiting for the
    // failure.
    s.snackBar()->showMessage(QString());
    s.exportCsv();
    EXPECT_TRUE(exported(s.snackBar()).startsWith(QStringLiteral("تعذر حفظ الملف: ")));
}

TEST_F(ReportScreensTest, PurchasesReportListsUnitsAndSuppliers) {
    addCustomer(QStringLiteral("sup-nour"), QStringLiteral("شركة النور"), 0, CustomerType::supplier);
    addPurchase({.id = QStringLiteral("p1"), .createdAt = QStringLiteral("2026-04-10T09:00:00.000"),
                 .total = 1000, .quantity = 7, .itemNames = QStringLiteral("شاي")});
    // This supplier is not among the customers, yet the purchase is listed and counted.
    addPurchase({.id = QStringLiteral("p2"), .createdAt = QStringLiteral("2026-04-11T09:00:00.000"),
                 .total = 200, .quantity = 1, .itemNames = QStringLiteral("سكر"),
                 .supplierId = QStringLiteral("sup-other")});
    auto& s = open<PurchasesReportScreen>();
    const QAbstractItemModel* rows = s.table()->model();
    ASSERT_EQ(rows->rowCount(), 2);
    // Row 1 is the older purchase, as the newest comes first. The card adds the units of both, 7 +
    // 1 = 8.
    EXPECT_EQ(rows->index(1, 4).data().toString(), QStringLiteral("7"));
    EXPECT_EQ(cardText(s.card(3)), QStringLiteral("8"));
    auto* supplier = s.findChild<QComboBox*>(QStringLiteral("reportParty"));
    EXPECT_EQ(supplier->itemText(0), QStringLiteral("كل الموردين"));
    const int nour = supplier->findData(QStringLiteral("sup-nour"));
    ASSERT_GT(nour, 0);
    supplier->setCurrentIndex(nour);
    Q_EMIT supplier->activated(nour);
    EXPECT_EQ(rows->rowCount(), 1);
    // The filters narrow together: the word belongs to the other supplier's purchase, so nothing
    // is left, and the card falls to 0 instead of keeping its last figure.
    search(s.findChild<QLineEdit*>(QStringLiteral("reportSearch")), QStringLiteral("سكر"));
    EXPECT_EQ(rows->rowCount(), 0);
    EXPECT_EQ(cardText(s.card(0)), QStringLiteral("0"));
}

TEST_F(ReportScreensTest, BothPeriodReportsShowTheirFiguresAndTintTheirTableHeading) {
    addSale({.id = QStringLiteral("1"), .createdAt = QStringLiteral("2026-04-18T09:00:00.000"),
             .total = 1000, .paid = 1000, .subtotal = 1000, .gross = 1000});
    addPurchase({.id = QStringLiteral("p1"), .createdAt = QStringLiteral("2026-04-10T09:00:00.000"),
                 .total = 1000, .quantity = 7, .itemNames = QStringLiteral("شاي")});
    // The brand orange #FF6B00 at 8 % over the white card.
    const QColor tint = QColor::fromRgb(0xFF, 0xF3, 0xEB);
    const auto check = [&](QWidget& s, QTableView* table, const QStringList& heroes) {
        settle();
        QStringList shown;
        // The pills are found by object name and then cast, so this name must stay with FigurePill
        // widgets. The texts are compared as a list, which fixes their order as well.
        for (auto* pill : s.findChildren<QWidget*>(QStringLiteral("reportHeroBadge"))) {
            shown << static_cast<FigurePill*>(pill)->label() + QLatin1Char('=') +
                         static_cast<FigurePill*>(pill)->valueText();
        }
        EXPECT_EQ(shown, heroes);
        QHeaderView* heading = table->horizontalHeader();
        // The colour is read from the painted heading, so a style that is set but not drawn would
        // fail here.
        const QImage image = heading->grab().toImage();
        ASSERT_FALSE(image.isNull());
        // Beside the first title, and at the heading's end, away from any text.
        EXPECT_EQ(image.pixelColor(2, 2), tint);
        EXPECT_EQ(image.pixelColor(image.width() - 3, image.height() - 3), tint);
        // The rows stay white.
        EXPECT_EQ(table->viewport()->grab().toImage().pixelColor(2, 2), AppColors::white());
    };
    // The title panel's pills repeat the count, the total and the profit or quantities.
    auto& sales = open<SalesReportScreen>();
    check(sales, sales.table(),
          {QStringLiteral("عدد الفواتير=1"), QStringLiteral("إجمالي المبيعات=") + money(1000),
           QStringLiteral("الربح التقريبي=") + cardText(sales.card(3))});
    // The expected profit pill is copied from the card, so two zeros would agree with each other.
    // The profit is 1000 - 0.65 * 1000 = 350 and must not read as zero.
    EXPECT_NE(cardText(sales.card(3)), money(0));
    auto& purchases = open<PurchasesReportScreen>();
    check(purchases, purchases.table(),
          {QStringLiteral("عدد الفواتير=1"), QStringLiteral("إجمالي الشراء=") + money(1000),
           QStringLiteral("إجمالي الكميات=7")});
}

// A window narrower than a report's columns scrolls its numbers, dates and names sideways under
// its figures, which stay in sight; the names give way first, the rest are as wide as their texts.
TEST_F(ReportScreensTest, BothPeriodReportsKeepTheirFiguresInSightInANarrowWindow) {
    // Long numbers, amounts and names on purpose: short ones could fit the narrow window and leave
    // nothing to scroll.
    addSale({.id = QStringLiteral("20260418-000123"),
             .createdAt = QStringLiteral("2026-04-18T09:00:00.000"), .total = 12345678,
             .paid = 10000000, .customerName = QStringLiteral("شركة الرافدين للمواد الغذائية"),
             .branchId = QStringLiteral("branch-east"), .subtotal = 12345678, .gross = 12345678});
    addPurchase({.id = QStringLiteral("20260410-000045"),
                 .createdAt = QStringLiteral("2026-04-10T09:00:00.000"), .total = 23456789,
                 .quantity = 1200, .itemNames = QStringLiteral("شاي"),
                 .supplierName = QStringLiteral("مخازن دجلة للتجارة العامة"),
                 .branchId = QStringLiteral("branch-east")});
    // Looks at the wide window first and then narrows it, so the pinned view is seen to appear
    // because of the width. The pinned columns run from firstPinned to the end.
    const auto check = [](QWidget& s, QTableView* table, int firstPinned, int width) {
        SCOPED_TRACE(table->objectName().toStdString());
        settle();
        const PinnedEndColumns* pinned = PinnedEndColumns::of(table);
        ASSERT_NE(pinned, nullptr);
        EXPECT_EQ(pinned->firstPinned(), firstPinned);
        // At 1280 every column is in sight and nothing is pinned over it.
        EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
        EXPECT_FALSE(pinned->view()->isVisible());
        s.resize(width, 720);
        settle();
        EXPECT_GT(table->horizontalScrollBar()->maximum(), 0);
        EXPECT_TRUE(pinned->view()->isVisible());
        const QHeaderView* header = table->horizontalHeader();
        QFont bold = table->font();
        bold.setBold(true);
        const QList<int> givingWay = GivingWayColumns::of(table);
        EXPECT_EQ(givingWay.size(), 2);
        for (int c = 0; c < header->count(); ++c) {
            const QString text = table->model()->index(0, c).data().toString();
            if (givingWay.contains(c)) {
                // The columns that give way must be down to the header's minimum while there is
                // still something to scroll; had they kept more, the scrolling would have started
                // too early.
                EXPECT_EQ(header->sectionSize(c), header->minimumSectionSize()) << text.toStdString();
                continue;
            }
            // The room a column needs: its text measured in bold, so that a bold figure fits as
            // well, plus 16 pixels around it.
            const int whole = QFontMetrics(bold).horizontalAdvance(text) + 16;
            EXPECT_GE(header->sectionSize(c), whole) << text.toStdString();
            if (c >= firstPinned) {
                // The pinned view lies over the table, so its columns need the widths of the
                // heading above them to stay in line.
                EXPECT_EQ(pinned->view()->columnWidth(c), header->sectionSize(c));
            }
        }
    };
    auto& sales = open<SalesReportScreen>();
    check(sales, sales.table(), SalesReportTableModel::PaidColumn, 800);
    auto& purchases = open<PurchasesReportScreen>();
    check(purchases, purchases.table(), PurchasesReportTableModel::QuantityColumn, 700);
}

// The type is matched without regard to case and also with a leading "CustomerType.". Other names,
// such as cash, and a missing name fall back to the customer badge.
TEST(DebtTypeBadge, ReadsSupplierInGreenAndAnyoneElseAsACustomerInOrange) {
    const struct {
        QString typeName;
        AppBadgeSpec badge;
    } cases[] = {
        {QStringLiteral("supplier"), {QStringLiteral("مورد"), AppBadgeTone::Success}},
        {QStringLiteral("Supplier"), {QStringLiteral("مورد"), AppBadgeTone::Success}},
        {QStringLiteral("CustomerType.SUPPLIER"), {QStringLiteral("مورد"), AppBadgeTone::Success}},
        {QStringLiteral("customer"), {QStringLiteral("عميل"), AppBadgeTone::Accent}},
        {QStringLiteral("cash"), {QStringLiteral("عميل"), AppBadgeTone::Accent}},
        {QString(), {QStringLiteral("عميل"), AppBadgeTone::Accent}},
    };
    for (const auto& c : cases) {
        const AppBadgeSpec badge = debtTypeBadge(c.typeName);
        EXPECT_EQ(badge.label, c.badge.label) << c.typeName.toStdString();
        EXPECT_EQ(badge.tone, c.badge.tone) << c.typeName.toStdString();
    }
}

// Seeds three products for the main branch, one for each stock badge. Tea has 6 there and rice -2;
// milk has no figure of its own for the branch, so its general stock of 5 counts. The list puts
// the lowest first: rice, milk, tea.
class BalancesScreenTest : public ReportScreensTest {
protected:
    void SetUp() override {
        ReportScreensTest::SetUp();
        addCategory(QStringLiteral("cat-drinks"), QStringLiteral("مشروبات"));
        addProduct({.id = QStringLiteral("tea"), .stock = 10, .branchStock = 6, .nameAr = QStringLiteral("شاي"), .cost = 2});
        addProduct({.id = QStringLiteral("milk"), .stock = 5, .nameAr = QStringLiteral("حليب"), .cost = 3});
        addProduct({.id = QStringLiteral("rice"), .stock = 1, .branchStock = -2, .nameAr = QStringLiteral("رز"), .cost = 1});
        // Stocks are shown for the selected branch, so it is chosen before a screen opens.
        container->read(selectedBranchProvider).select(QStringLiteral("branch-main"));
    }
    std::int64_t movementsOf(const char* product) {
        return inStore([&](SqliteDatabase& d) {
            // A count gives back one row even when nothing matches, so the result can be read
            // without a check.
            return d.queryFirst(QStringLiteral("SELECT count(*) AS n FROM stock_movements WHERE "
                                               "product_id = ?"),
                                {QString::fromLatin1(product)})
                ->requiredInt(QStringLiteral("n"));
        });
    }
    std::int64_t storedBranchStock(const char* product) {
        return inStore([&](SqliteDatabase& d) {
            const auto row = d.queryFirst(QStringLiteral("SELECT quantity FROM branch_stock WHERE "
                                                         "branch_id = 'branch-main' AND product_id = ?"),
                                          {QString::fromLatin1(product)});
            // A product without a row for the branch reads as -1, which keeps it apart from a
            // stored 0.
            return row ? row->requiredInt(QStringLiteral("quantity")) : std::int64_t{-1};
        });
    }
};

TEST_F(BalancesScreenTest, SwitchesNarrowTheRowsAndTheCards) {
    auto& s = open<ProductBalancesScreen>();
    EXPECT_EQ(s.model()->rowCount(), 3);
    EXPECT_EQ(s.model()->record(0).productId, QStringLiteral("rice"));
    EXPECT_EQ(s.model()->index(0).data(RecordRowDelegate::BadgeTextRole).toString(), QStringLiteral("سالب"));
    // Milk with 5 already counts as low, while tea with 6 is available.
    EXPECT_EQ(s.model()->index(1).data(RecordRowDelegate::BadgeTextRole).toString(), QStringLiteral("منخفض"));
    EXPECT_EQ(s.model()->index(2).data(RecordRowDelegate::BadgeTextRole).toString(), QStringLiteral("متوفر"));
    EXPECT_EQ(s.model()->index(0).data(RecordRowDelegate::ActionIconRole).toString(),
              QStringLiteral("visibility"));
    EXPECT_TRUE(s.model()->index(0).data(RecordRowDelegate::ActionTonalRole).toBool());
    // The sum over the branch: 6 + 5 - 2 = 9, with the negative stock taken off.
    EXPECT_EQ(cardText(s.card(1)), QStringLiteral("9"));
    s.lowChip()->click();
    // Low takes in the negative stock as well, so milk and rice remain. The second switch narrows
    // that further to rice.
    EXPECT_EQ(s.model()->rowCount(), 2);
    s.negativeChip()->click();
    EXPECT_EQ(s.model()->rowCount(), 1);
    // The value follows the rows in sight: only rice is left, -2 * 1.
    EXPECT_EQ(cardText(s.card(2)), money(-2));
    // Both switches go off again, so the search below works on the full list.
    s.lowChip()->click();
    s.negativeChip()->click();
    search(s.searchEdit(), QStringLiteral("حليب"));
    EXPECT_EQ(s.model()->rowCount(), 1);
    EXPECT_EQ(container->read(productBalancesFiltersProvider).state().query, QStringLiteral("حليب"));
}

TEST_F(BalancesScreenTest, FollowsTheCatalogTheCategoriesAndTheMovements) {
    container->invalidate(productCatalogProvider);  // the catalog as stored now
    auto& s = open<ProductBalancesScreen>();
    ASSERT_EQ(s.model()->rowCount(), 3);
    // Looks a product up by its id, because a change in stock can move its row. An unknown id
    // gives an empty row, which lets the waits below go on asking until the product arrives.
    const auto rowOf = [&s](const QString& id) {
        for (int row = 0; row < s.model()->rowCount(); ++row) {
            if (s.model()->record(row).productId == id) return s.model()->record(row);
        }
        return ProductBalanceRow{};
    };
    // A product arriving by a sync.
    ProductCatalogController& catalog = container->read(productCatalogProvider);
    // replaceProducts() takes the whole list, so the new product is added to a copy of the present
    // ones.
    QList<Product> products = catalog.state().products;
    Product sugar;
    sugar.id = QStringLiteral("sugar");
    sugar.sku = QStringLiteral("SKU-SUGAR");
    sugar.barcode = QStringLiteral("777");
    sugar.nameAr = QStringLiteral("سكر");
    // This category is not in the catalog yet: the product has to be listed without it and pick up
    // the name when it arrives.
    sugar.categoryId = QStringLiteral("cat-sweet");
    sugar.stock = 40;
    products << sugar;
    catalog.replaceProducts(products);
    // The screen follows the catalog through the event loop, so the new row is waited for rather
    // than read straight away.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.model()->rowCount() == 4; }, 5000));
    EXPECT_EQ(rowOf(QStringLiteral("sugar")).stock, 40);
    EXPECT_EQ(cardText(s.card(0)), QStringLiteral("4"));
    // Its category arriving later names it.
    QList<ProductCategory> categories = catalog.state().categories;
    ProductCategory sweet;
    sweet.id = QStringLiteral("cat-sweet");
    sweet.nameAr = QStringLiteral("حلويات");
    categories << sweet;
    catalog.replaceCategories(categories);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return rowOf(QStringLiteral("sugar")).categoryName == QStringLiteral("حلويات"); }, 5000));
    // A movement recorded elsewhere counts on its row.
    container->read(stockMovementsProvider)
        .recordAdjustment(QStringLiteral("branch-main"), 12, 5, QStringLiteral("milk"), QStringLiteral("جرد"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowOf(QStringLiteral("milk")).movementCount == 1; }, 5000));
    // Its count reads in the form the number asks.
    const auto movementsShown = [&] {
        for (int row = 0; row < s.model()->rowCount(); ++row) {
            if (s.model()->record(row).productId != QStringLiteral("milk")) continue;
            return s.model()->index(row).data(RecordRowDelegate::ColumnsRole).toStringList().value(2);
        }
        return QString();
    };
    // Arabic has a singular, a dual and a plural for small numbers, so 1, 2 and 3 each take
    // another word.
    EXPECT_EQ(movementsShown(), QStringLiteral("1 حركة"));
    StockMovementsController& movements = container->read(stockMovementsProvider);
    movements.recordAdjustment(QStringLiteral("branch-main"), 5, 7, QStringLiteral("milk"), QStringLiteral("جرد"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return movementsShown() == QStringLiteral("2 حركتان"); }, 5000))
        << movementsShown().toStdString();
    movements.recordAdjustment(QStringLiteral("branch-main"), 7, 8, QStringLiteral("milk"), QStringLiteral("جرد"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return movementsShown() == QStringLiteral("3 حركات"); }, 5000))
        << movementsShown().toStdString();
}

TEST_F(BalancesScreenTest, TheEditDialogSetsTheStockAndRecordsOneMovement) {
    auto& s = open<ProductBalancesScreen>();
    ASSERT_EQ(s.model()->record(2).productId, QStringLiteral("tea"));
    // Negative stock is refused while the setting is off; a blank reason too.
    withDialog<QuickStockEditDialog>("quickStockEditDialog", [&] { s.openEdit(2); },
                                     [](QuickStockEditDialog& d) {
                                         // Both fields are wrong at once and both must show their
                                         // error, so the save may not stop at the first one.
                                         retype(d.quantityEdit(), QStringLiteral("-3"));
                                         retype(d.reasonEdit(), QStringLiteral("  "));
                                         d.save();
                                         EXPECT_TRUE(d.isVisible());
                                         EXPECT_EQ(d.quantityField()->errorText(),
                                                   QStringLiteral("البيع بالسالب غير مفعل حاليًا"));
                                         EXPECT_EQ(d.reasonField()->errorText(), QStringLiteral("الحقل مطلوب"));
                                     });
    EXPECT_EQ(movementsOf("tea"), 0);
    // The unchanged stock records nothing but still says it was saved.
    withDialog<QuickStockEditDialog>("quickStockEditDialog", [&] { s.openEdit(2); },
                                     [](QuickStockEditDialog& d) { d.save(); });
    EXPECT_EQ(movementsOf("tea"), 0);
    EXPECT_EQ(s.snackBar()->text(), QStringLiteral("تم حفظ تعديل الرصيد بنجاح."));
    withDialog<QuickStockEditDialog>("quickStockEditDialog", [&] { s.openEdit(2); },
                                     [](QuickStockEditDialog& d) {
                                         // The reason is left as the dialog filled it in. It has
                                         // to be a usable one, as a blank reason was refused
                                         // above.
                                         retype(d.quantityEdit(), QStringLiteral("20"));
                                         d.save();
                                     });
    EXPECT_EQ(movementsOf("tea"), 1);
    // Tea keeps row 2, since 20 is still the highest stock. Its row shows the new stock and the
    // movement without the screen being opened again.
    const ProductBalanceRow tea = s.model()->record(2);
    EXPECT_EQ(tea.productId, QStringLiteral("tea"));
    EXPECT_EQ(tea.stock, 20);
    EXPECT_EQ(tea.movementCount, 1);
}

// The new stock and its movement are stored together or not at all; a refusal is said and the
// list shows what is stored.
TEST_F(BalancesScreenTest, AStockEditThatCannotBeStoredWholeChangesNothing) {
    // Each table is refused in turn, so whichever of the two is written first, there is one case
    // in which it has to be taken back because the other fails.
    const struct {
        const char* refusedTable;
    } cases[] = {{"stock_movements"}, {"branch_stock"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusedTable);
        auto& s = open<ProductBalancesScreen>();
        ASSERT_EQ(s.model()->record(2).productId, QStringLiteral("tea"));
        // Refused only after the screen has opened, so the failure hits the save and not the
        // loading.
        refuseWritesTo(QString::fromLatin1(c.refusedTable));
        withDialog<QuickStockEditDialog>("quickStockEditDialog", [&] { s.openEdit(2); },
                                         [](QuickStockEditDialog& d) {
                                             retype(d.quantityEdit(), QStringLiteral("٢٠"));
                                             d.save();
                                         });
        EXPECT_EQ(s.snackBar()->text(),
                  QStringLiteral("تعذر حفظ تعديل الرصيد، ولم يتغير شيء. حاول مرة أخرى."));
        EXPECT_EQ(movementsOf("tea"), 0);
        EXPECT_EQ(storedBranchStock("tea"), 6);
        // The stock held in memory must not run ahead of the store: database, inventory and list
        // all have to stay at 6.
        EXPECT_EQ(container->read(productInventoryProvider).stockFor(
                      QStringLiteral("branch-main"), QStringLiteral("tea")),
                  6);
        EXPECT_EQ(s.model()->record(2).stock, 6);
        // Lifted before the next round, so that only one table is refused at a time and the last
        // save can go through.
        allowWritesTo(QString::fromLatin1(c.refusedTable));
    }
    // Stored whole once the store takes it; Arabic-Indic digits read as any other.
    auto& s = open<ProductBalancesScreen>();
    withDialog<QuickStockEditDialog>("quickStockEditDialog", [&] { s.openEdit(2); },
                                     [](QuickStockEditDialog& d) {
                                         retype(d.quantityEdit(), QStringLiteral("٢٠"));
                                         d.save();
                                     });
    EXPECT_EQ(s.snackBar()->text(), QStringLiteral("تم حفظ تعديل الرصيد بنجاح."));
    EXPECT_EQ(movementsOf("tea"), 1);
    EXPECT_EQ(storedBranchStock("tea"), 20);
}

TEST_F(ReportScreensTest, CustomerDebtsListsOwersAndShowsTheirStatementAndPayments) {
    addCustomer(QStringLiteral("ali"), QStringLiteral("علي"), 300);
    addCustomer(QStringLiteral("sara"), QStringLiteral("سارة"), 0);
    // More than a year old and so outside the month the period reports open on; the statement has
    // to show it all the same.
    addSale({.id = QStringLiteral("a-old"), .createdAt = QStringLiteral("2025-01-05T09:00:00.000"),
             .total = 200, .paid = 0, .customerId = QStringLiteral("ali")});
    addSale({.id = QStringLiteral("a-new"), .createdAt = QStringLiteral("2026-04-18T09:00:00.000"),
             .total = 100, .paid = 0, .customerId = QStringLiteral("ali"),
             .dueDate = QStringLiteral("2026-04-30T00:00:00.000")});
    // The sales report is filtered to another customer: the statement does not follow it.
    ReportFiltersState salesFilters = container->read(salesReportFiltersProvider).state();
    // If the statement took over this filter, Ali's sales would be missing from it.
    salesFilters.customerId = QStringLiteral("sara");
    container->read(salesReportFiltersProvider).set(salesFilters);

    auto& s = open<CustomerDebtsScreen>();
    ASSERT_EQ(s.model()->rowCount(), 1);
    EXPECT_EQ(cardText(s.card(1)), money(300));
    // The customer's type stands first, as an orange badge.
    EXPECT_EQ(s.model()->index(0).data(RecordRowDelegate::ColumnsRole).toStringList().value(0),
              QStringLiteral("عميل"));
    EXPECT_EQ(s.model()->index(0).data(RecordRowDelegate::ColumnBadgesRole).toList().value(0),
              QVariant(static_cast<int>(AppBadgeTone::Accent)));
    // Each row offers both its statement and a payment.
    EXPECT_EQ(s.model()->index(0).data(RecordRowDelegate::SecondActionTextRole).toString(),
              QStringLiteral("كشف"));
    EXPECT_EQ(s.model()->index(0).data(RecordRowDelegate::ActionTextRole).toString(),
              QStringLiteral("تسديد"));
    EXPECT_TRUE(s.payButton()->isEnabled());

    withDialog<CustomerStatementDialog>("customerStatementDialog", [&] { s.openStatement(0); },
                                        [](CustomerStatementDialog& d) {
                                            // Both unpaid sales are listed, 200 + 100 making up
                                            // the balance of 300, with the newest first and its
                                            // due date after it.
                                            ASSERT_EQ(d.salesList()->count(), 2);
                                            EXPECT_TRUE(d.salesList()->item(0)->text().startsWith(
                                                QStringLiteral("INV-a-new")));
                                            EXPECT_TRUE(d.salesList()->item(0)->text().contains(
                                                QStringLiteral(" - الاستحقاق 2026/04/30")));
                                            EXPECT_EQ(d.paymentsList()->count(), 0);
                                        });

    // Above the balance is refused; the whole balance is recorded and shown in the statement.
    withDialog<DebtSettlementDialog>("debtSettlementDialog",
                                     [&] { s.openSettlement(QStringLiteral("ali")); },
                                     [](DebtSettlementDialog& d) {
                                         // The dialog opens with the customer already chosen from
                                         // the id passed in.
                                         ASSERT_TRUE(d.customer());
                                         // One above the balance of 300. The refused save leaves
                                         // the dialog open, so the allowed amount is tried in the
                                         // same one.
                                         retype(d.amountEdit(), QStringLiteral("301"));
                                         d.save();
                                         EXPECT_EQ(d.amountField()->errorText(),
                                                   QStringLiteral("المبلغ أكبر من رصيد الدين الحالي"));
                                         retype(d.amountEdit(), QStringLiteral("300"));
                                         d.save();
                                     });
    EXPECT_EQ(s.model()->rowCount(), 1);  // its unpaid sales still owe 300
    withDialog<CustomerStatementDialog>("customerStatementDialog", [&] { s.openStatement(0); },
                                        [](CustomerStatementDialog& d) {
                                            ASSERT_EQ(d.paymentsList()->count(), 1);
                                            EXPECT_TRUE(d.paymentsList()->item(0)->text().endsWith(
                                                QStringLiteral("تسديد دين")));
                                        });
}

TEST_F(ReportScreensTest, CustomerDebtsSearchAndBalanceSwitch) {
    addCustomer(QStringLiteral("ali"), QStringLiteral("علي"), 300);
    addCustomer(QStringLiteral("sara"), QStringLiteral("سارة"), 0);
    auto& s = open<CustomerDebtsScreen>();
    EXPECT_EQ(s.model()->rowCount(), 1);
    search(s.searchEdit(), QStringLiteral("سارة"));
    EXPECT_EQ(s.model()->rowCount(), 0);  // found, but hidden while the switch is on
    // Turning the switch off lets customers without a balance through, and the search that is
    // still set leaves Sara alone.
    s.balanceChip()->click();
    ASSERT_EQ(s.model()->rowCount(), 1);
    EXPECT_EQ(s.model()->rows().first().customerId, QStringLiteral("sara"));
    EXPECT_EQ(cardText(s.card(0)), QStringLiteral("1"));

    // The switch is on again at the next opening, the search is kept.
    auto& again = open<CustomerDebtsScreen>();
    EXPECT_TRUE(again.balanceChip()->isChecked());
    EXPECT_EQ(again.searchEdit()->text(), QStringLiteral("سارة"));
}

TEST_F(ReportScreensTest, CustomerDebtsWithoutCustomersOffersNoPayment) {
    // Neither of the two can settle a debt here: one is the cash customer, the other a supplier,
    // whose balance of 50 must not appear in this list.
    addCustomer(QStringLiteral("walkin"), QStringLiteral("نقدي"), 0, CustomerType::cash);
    addCustomer(QStringLiteral("sup"), QStringLiteral("مورد"), 50, CustomerType::supplier);
    // Makes sure of the starting point: if an ordinary customer were present, a disabled button
    // would mean something else.
    for (const Customer& c : container->read(salesCustomersProvider).state()) {
        ASSERT_EQ(c.type, CustomerType::cash) << c.id.toStdString();
    }
    auto& s = open<CustomerDebtsScreen>();
    EXPECT_FALSE(s.payButton()->isEnabled());
    // The one entry left is the box's own and names no customer, so there is nobody to take a
    // payment from.
    EXPECT_EQ(s.customerBox()->count(), 1);
    EXPECT_EQ(s.model()->rowCount(), 0);
    EXPECT_TRUE(s.findChild<QWidget*>(QStringLiteral("customerDebtsEmpty"))->isVisible());
}

}  // namespace
}  // namespace dovrel::test
