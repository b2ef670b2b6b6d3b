#include "features/sync/sync_fixture.h"

#include "core/database/sqlite_database.h"
#include "core/theme/app_theme.h"
#include "features/customers/application/customers_providers.h"
#include "features/daily_summary/presentation/manual_income_dialog.h"
#include "features/products/application/products_providers.h"
#include "features/purchases/application/purchases_providers.h"
#include "features/purchases/presentation/purchases_screen.h"
#include "features/sales_invoice/application/sales_invoice_providers.h"
#include "features/sales_invoice/presentation/sales_invoice_screen.h"
#include "features/sync/data/offline_sales_queue.h"
#include "features/vouchers/application/vouchers_providers.h"
#include "features/vouchers/presentation/voucher_form_screen.h"
#include "features/work_sessions/application/work_sessions_providers.h"
#include "shared/widgets/page_widgets.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace dovrel::test {
namespace {

// A shop as its server gives it: two branches, tea, a customer and a supplier.
Json shopDownload() {
    return Json::parse(R"({
        "branches": [{"id": "branch-1", "name": "فرع السوق"},
                     {"id": "branch-2", "name": "فرع الكرادة"}],
        "categories": [{"id": "cat-1", "name_ar": "مواد غذائية"}],
        "products": [{"id": "prod-1", "name_ar": "شاي", "category_id": "cat-1", "price": 1000,
                      "cost": 750, "stock": 50}],
        "customers": [{"id": "cust-1", "name": "أبو علي", "phone": "07701112233",
                       "type": "customer", "balance": 0},
                      {"id": "sup-1", "name": "شركة النور", "phone": "07801112233",
                       "type": "supplier", "balance": 0}],
        "sync_cursor": "cursor-0"
    })");
}

// A form made late in the evening and filled the next morning.
const TimePoint evening = localTime(2026, 4, 20, 23, 50);
constexpr auto overnight = std::chrono::hours(8) + std::chrono::minutes(20);

class DocumentTimeTest : public SyncTest {
protected:
    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        env.clock().set(evening - std::chrono::hours(24));
        signIn();
        answerBootstrap(shopDownload());
        answerPull(Json::object());
        awaitTask(sync().bootstrap());
        ASSERT_EQ(sync().state().status, SyncRuntimeStatus::ready);
        ASSERT_TRUE(app().read(workSessionsProvider).openShift(std::nullopt, 0));
    }

    Product tea() { return app().read(productCatalogProvider).state().products.first(); }

    struct Stored {
        QString id;
        QString createdAt;
        QString number;
    };
    // The newest document of the table; a stored draft is none.
    Stored newest(const QString& table) {
        Stored row;
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            const auto found = sql.queryFirst(
                u"SELECT id, created_at, %1 AS number FROM %2 WHERE id NOT LIKE 'draft-%' "
                "ORDER BY rowid DESC LIMIT 1"_s.arg(
                    table == u"manual_income_entries"_s ? u"''"_s : u"number"_s, table));
            if (!found) return;
            row = {found->requiredText(u"id"_s), found->requiredText(u"created_at"_s),
                   found->requiredText(u"number"_s)};
        });
        return row;
    }
    std::optional<QString> journalTime(const QString& entryId) {
        std::optional<QString> time;
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            if (const auto found = sql.queryFirst(
                    u"SELECT created_at FROM journal_entries WHERE id = ?"_s, {entryId})) {
                time = found->requiredText(u"created_at"_s);
            }
        });
        return time;
    }
    static void settle() { QCoreApplication::processEvents(); }
};

// Each document's blank form is made in the evening (on opening its screen, or when the one
// before it was saved) and filled and recorded the next morning: the document, its journal entry
// and what the push sends carry the morning; the number keeps the rule it has.
TEST_F(DocumentTimeTest, EveryDocumentMadeFromADraftIsDatedWhenItIsRecorded) {
    struct Case {
        const char* kind;
        QString table;
        QString journalPrefix;  // empty: it posts no entry
        std::function<void()> makeForm;
        std::function<bool()> record;
        // The day its number names, from the evening or the morning.
        bool numberedWhenMade;
    };
    SalesController& sales = app().read(salesProvider);
    PurchaseController& purchases = app().read(purchaseProvider);
    VoucherFormController& voucher = app().read(voucherFormProvider);
    std::unique_ptr<ManualIncomeDialog> income;
    const auto simpleVoucher = [&](VoucherType type, const char* counterparty) {
        return [&voucher, type, counterparty] {
            voucher.setType(type);
            voucher.setSimpleCounterpartyAccount(QString::fromLatin1(counterparty));
            voucher.setSimpleAmount(1000);
            return voucher.saveVoucher();
        };
    };
    const Case cases[] = {
        {"sales invoice", u"sales"_s, u"journal-sale-"_s, [&] { sales.startNewInvoice(); },
         [&] {
             sales.addProduct(tea());
             return sales.saveCurrentSaleAndReturn().has_value();
         },
         true},
        {"purchase", u"purchases"_s, u"journal-purchase-"_s, [&] { purchases.startNewPurchase(); },
         [&] {
             purchases.addProduct(tea());
             return purchases.saveCurrentPurchase() == PurchaseSaveOutcome::saved;
         },
         true},
        {"receipt voucher", u"vouchers"_s, u"journal-voucher-"_s, [&] { voucher.reset(); },
         simpleVoucher(VoucherType::receipt, "acc-customers"), false},
        {"payment voucher", u"vouchers"_s, u"journal-voucher-"_s, [&] { voucher.reset(); },
         simpleVoucher(VoucherType::payment, "acc-operating-expenses"), false},
        {"journal voucher", u"vouchers"_s, u"journal-voucher-"_s, [&] { voucher.reset(); },
         [&] {
             voucher.setType(VoucherType::journal);
             while (voucher.state().lines.size() < 2) voucher.addLine();
             voucher.updateLineAccount(0, u"acc-operating-expenses"_s);
             voucher.updateLineAccount(1, u"acc-bank"_s);
             voucher.updateLineDirection(1, VoucherLineDirection::credit);
             voucher.updateLineAmount(0, 500);
             voucher.updateLineAmount(1, 500);
             return voucher.saveVoucher();
         },
         false},
        {"manual income", u"manual_income_entries"_s, QString(),
         [&] { income = std::make_unique<ManualIncomeDialog>(app(), nullptr); },
         [&] {
             income->amountField()->setText(u"2500"_s);
             income->descriptionField()->setText(u"إيجار"_s);
             income->submit();
             return income->result() == QDialog::Accepted;
         },
         false},
    };
    int days = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // One evening after another: the clock never goes back.
        const TimePoint made = evening + std::chrono::days(days++);
        env.clock().set(made);
        c.makeForm();
        env.clock().advance(overnight);
        const TimePoint recorded = env.clock().now();
        ASSERT_TRUE(c.record());

        const Stored stored = newest(c.table);
        EXPECT_EQ(stored.createdAt, toIsoLocal(recorded));
        if (!c.journalPrefix.isEmpty()) {
            EXPECT_EQ(journalTime(c.journalPrefix + stored.id), toIsoLocal(recorded));
        }
        if (c.table != u"manual_income_entries"_s) {
            const QString day = formatFixed(c.numberedWhenMade ? made : recorded, u"yyyyMMdd"_s);
            EXPECT_TRUE(stored.number.contains(u'-' + day + u'-')) << stored.number.toStdString();
        }
    }
    // The sale the server is sent carries the morning too.
    const Stored sale = newest(u"sales"_s);
    const QList<OfflineSyncJob> jobs = fetchJobs(*db);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs.first().referenceId, sale.id);
    EXPECT_EQ(jobs.first().payload.value("createdAt", std::string()), sale.createdAt.toStdString());
}

// A day picked on the voucher's calendar stays its date; one not picked is the day it is saved.
TEST_F(DocumentTimeTest, AVoucherKeepsThePickedDayAndOtherwiseTakesTheDayItIsSaved) {
    VoucherFormController& voucher = app().read(voucherFormProvider);
    int days = 0;
    for (const bool picked : {true, false}) {
        SCOPED_TRACE(picked ? "picked" : "not picked");
        env.clock().set(evening + std::chrono::days(days++));
        voucher.reset();
        if (picked) voucher.setDate(localTime(2026, 4, 15));
        env.clock().advance(overnight);
        const TimePoint recorded = env.clock().now();
        voucher.setSimpleCounterpartyAccount(u"acc-customers"_s);
        voucher.setSimpleAmount(1000);
        ASSERT_TRUE(voucher.saveVoucher());
        const TimePoint dated = picked ? localTime(2026, 4, 15) : recorded;
        const Stored stored = newest(u"vouchers"_s);
        EXPECT_EQ(stored.createdAt, toIsoLocal(dated));
        EXPECT_TRUE(stored.number.contains(u'-' + formatFixed(dated, u"yyyyMMdd"_s) + u'-'))
            << stored.number.toStdString();
    }
}

// An open form shows the time its document will carry, not the time of the save before it, and
// keeps it current while it stands open.
TEST_F(DocumentTimeTest, OpenFormsShowTheTimeItIsNow) {
    env.clock().set(evening);
    SalesInvoiceScreen invoice(app());
    PurchasesScreen purchases(app());
    VoucherFormScreen voucher(app());
    for (QWidget* screen : std::initializer_list<QWidget*>{&invoice, &purchases, &voucher}) {
        screen->resize(1280, 720);
        screen->show();
    }
    // Each saved once in the evening: its next blank form is made then.
    app().read(salesProvider).addProduct(tea());
    ASSERT_TRUE(app().read(salesProvider).saveCurrentSaleAndReturn());
    app().read(purchaseProvider).addProduct(tea());
    ASSERT_EQ(app().read(purchaseProvider).saveCurrentPurchase(), PurchaseSaveOutcome::saved);
    settle();

    env.clock().advance(overnight);
    // Half a minute passes with the forms open.
    for (QWidget* screen : std::initializer_list<QWidget*>{&invoice, &purchases, &voucher}) {
        const QList<QTimer*> tickers = screen->findChildren<QTimer*>(u"halfMinuteTicker"_s);
        ASSERT_EQ(tickers.size(), 1) << screen->objectName().toStdString();
        tickers.first()->start(0);
    }
    settle();
    EXPECT_EQ(invoice.findChild<QLabel*>(u"invoiceCreatedAt"_s)->text(), dateTimeText(evening + overnight));
    EXPECT_EQ(purchases.dateLabel()->text(), dateTimeText(evening + overnight));
    EXPECT_EQ(voucher.findChild<QPushButton*>(u"voucherDate"_s)->text(), u"2026/04/21"_s);

    // A change of the draft shows it too, without waiting for the tick.
    env.clock().advance(std::chrono::minutes(5));
    app().read(salesProvider).addProduct(tea());
    EXPECT_EQ(invoice.findChild<QLabel*>(u"invoiceCreatedAt"_s)->text(),
              dateTimeText(evening + overnight + std::chrono::minutes(5)));
}

}  // namespace
}  // namespace dovrel::test
