/*
 * Feeds one fixed time, 14:05 on 19 April 2026, to the places that show times and checks how each
 * writes it. Every place is a small function that builds its model, dialog or screen and returns
 * the texts found in it. Models are read role by role and widgets through their labels and
 * buttons. A single test then picks out the texts holding the time and checks their date, digits
 * and Arabic day period. A place that returns nothing counts as a failure, so the builders give an
 * empty list when something they need is not found.
 */
#include "core/database/local_database_service.h"
#include "core/widgets/elided_label.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/presentation/journal_entry_details_screen.h"
#include "features/customers/presentation/customer_details_dialog.h"
#include "features/inventory_transfers/data/stored_inventory_transfers.h"
#include "features/inventory_transfers/presentation/transfer_details_dialog.h"
#include "features/inventory_transfers/presentation/transfers_table_model.h"
#include "features/previous_invoices/data/previous_invoices_query.h"
#include "features/previous_invoices/presentation/previous_invoice_details_dialog.h"
#include "features/previous_invoices/presentation/previous_invoice_list_model.h"
#include "features/printing/domain/printed_text.h"
#include "features/purchases/data/stored_purchases.h"
#include "features/purchases/presentation/purchases_screen.h"
#include "features/purchases/presentation/recent_purchases_model.h"
#include "features/reports/presentation/purchases_report_table_model.h"
#include "features/reports/presentation/sales_report_table_model.h"
#include "features/sales_invoice/presentation/sales_invoice_screen.h"
#include "features/vouchers/data/voucher_rows.h"
#include "features/vouchers/presentation/voucher_details_screen.h"
#include "features/work_sessions/presentation/work_shift_details_dialog.h"
#include "features/work_sessions/presentation/work_shift_list_model.h"
#include "support/listed_branches.h"
#include "support/screen_setup.h"
#include "support/store_test.h"
#include "support/widget_driving.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>

#include <functional>
#include <memory>

namespace dovrel::test {
namespace {

using namespace Qt::StringLiterals;

// Every time a case shows is of this afternoon.
TimePoint afternoon() { return localTime(2026, 4, 19, 14, 5); }

// Plain formatter handed to the models and dialogs that ask for one; 1000 becomes "1000 د.ع" with
// no decimals.
QString money(double value) { return QString::number(value, 'f', 0) + u" د.ع"_s; }

// The texts a model gives for its first row: every column's display text and every text or list
// of texts its own roles hold.
QStringList rowTexts(const QAbstractItemModel& model) {
    // Reads through the model's roles, so a time that only a delegate would paint is found without
    // drawing anything.
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column) {
        const QModelIndex index = model.index(0, column);
        // Starts at DisplayRole, jumps to UserRole and then goes up one at a time to UserRole +
        // 140, skipping the built-in roles between. A model whose time sits in a role above that
        // range would look as if it showed none.
        for (int role = Qt::DisplayRole; role <= Qt::UserRole + 140;
             role = role == Qt::DisplayRole ? Qt::UserRole : role + 1) {
            const QVariant value = index.data(role);
            if (value.typeId() == QMetaType::QString) texts << value.toString();
            if (value.typeId() == QMetaType::QStringList) texts << value.toStringList();
        }
    }
    return texts;
}

// The texts of the labels and buttons under `root`.
QStringList widgetTexts(const QWidget& root) {
    // The search goes down through all levels and does not ask whether a widget is visible, so a
    // dialog can be read without being shown.
    QStringList texts;
    for (const QLabel* label : root.findChildren<QLabel*>()) texts << label->text();
    for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) texts << button->text();
    // The cast goes by C++ type, so it finds elided labels even if that class declares no
    // meta-object of its own. A text collected twice does no harm, since the test checks each text
    // by itself.
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        if (const auto* elided = dynamic_cast<const ElidedLabel*>(w)) texts << elided->text();
    }
    return texts;
}

// Shared by the invoice list and the invoice details, so both are given the same sale and the same
// time.
Sale afternoonSale() {
    Sale s;
    s.id = u"sale-1"_s;
    s.invoiceNumber = u"INV-2026-01040"_s;
    s.createdAt = afternoon();
    s.customerName = u"شركة الرافدين"_s;
    s.branchId = u"branch-1"_s;
    s.isDraft = false;
    return s;
}

class ShownTimesTest : public StoreTest {
protected:
    // Signing in and listing the branch come before any screen is built, since the screens read
    // from this container.
    ShownTimesTest() {
        signIn();
        listServerBranch(*container);
        prepareScreens(*container, translator);
        // Some places show the current time and are fed no record, such as the purchase date chip
        // and the header of a new invoice. Setting the clock makes them show 14:05 too.
        env.clock().set(afternoon());
    }

    // Initialised before the constructor body runs, so it is ready when prepareScreens receives
    // it.
    Translator translator{env.path(u"lang.ini"_s)};
};

struct Place {
    const char* name;
    // Returns every text the place shows, not just the time, so a failure message can print what
    // was there. The container and database are for places that read stored records.
    std::function<QStringList(ProviderContainer&, LocalDatabaseService&)> shown;
};

// Every place of the program that shows a time with its day period, each fed one of 14:05.
std::vector<Place> everyPlace() {
    using C = ProviderContainer;
    using D = LocalDatabaseService;
    // To cover another place, add an entry that feeds it afternoon() and returns its texts; the
    // test needs no change.
    return {
        {"previous invoices list",
         [](C&, D&) {
             PreviousInvoiceListModel model([](const Sale&) { return u"عميل"_s; },
                                            [](const Sale&) { return u"فرع"_s; },
                                            [](SaleType) { return u"نقدي"_s; }, money);
             // The loader ignores the cursor and the page size and returns one row with no next
             // cursor, so the list is complete after one page. The other list models below are
             // filled the same way.
             model.reload([](const std::optional<PreviousInvoicesCursor>&, int) {
                 return PreviousInvoicesPage{{afternoonSale()}, std::nullopt};
             });
             return rowTexts(model);
         }},
        {"previous invoice details",
         [](C& c, D&) {
             PreviousInvoiceDetailsDialog dialog(c, afternoonSale(), u"شركة الرافدين"_s,
                                                 u"الفرع الأول"_s, u"نقدي"_s, {}, nullptr);
             return widgetTexts(dialog);
         }},
        {"sales report",
         [](C&, D&) {
             SalesReportTableModel model(money);
             SalesReportRow row;
             row.number = u"INV-1"_s;
             row.type = u"cash"_s;
             row.createdAt = afternoon();
             // The row is captured by value, so the loader keeps its own copy whenever the model
             // calls it.
             model.reload([row](const std::optional<ReportRowKey>&, int) {
                 return SalesReportPage{{row}, std::nullopt};
             });
             return rowTexts(model);
         }},
        {"purchases report",
         [](C&, D&) {
             PurchasesReportTableModel model(money);
             PurchasesReportRow row;
             row.number = u"PUR-1"_s;
             row.createdAt = afternoon();
             model.reload([row](const std::optional<ReportRowKey>&, int) {
                 return PurchasesReportPage{{row}, std::nullopt};
             });
             return rowTexts(model);
         }},
        {"purchase date chip",
         [](C& c, D&) {
             PurchasesScreen screen(c);
             auto* date = screen.findChild<QLabel*>(u"purchasesDate"_s);
             // A missing label gives an empty list, which the test reports under this place's name
             // instead of crashing on a null pointer.
             return date ? QStringList{date->text()} : QStringList{};
         }},
        {"recent purchases",
         [](C&, D&) {
             Purchase p;
             p.id = u"purchase-1"_s;
             p.number = u"PUR-1"_s;
             p.createdAt = afternoon();
             RecentPurchasesModel model;
             model.reload([p](std::optional<std::int64_t>, int) { return PurchasePage{{p}, std::nullopt}; },
                          money);
             return rowTexts(model);
         }},
        {"invoice header",
         [](C& c, D&) {
             SalesInvoiceScreen screen(c);
             auto* at = screen.findChild<QLabel*>(u"invoiceCreatedAt"_s);
             // If no label has this name, the texts of the whole screen are returned and the time
             // is looked for among them.
             return at ? QStringList{at->text()} : widgetTexts(screen);
         }},
        {"transfers list and details",
         [](C&, D&) {
             InventoryTransfer t;
             t.id = u"transfer-1"_s;
             t.number = u"TRN-1"_s;
             t.fromBranchId = u"branch-1"_s;
             t.toBranchId = u"branch-2"_s;
             t.createdAt = afternoon();
             TransfersTableModel model;
             model.reload([t](std::optional<std::int64_t>, int) {
                 return InventoryTransferPage{{t}, std::nullopt};
             }, {});
             TransferDetailsDialog dialog(t, {}, nullptr);
             // One entry can return one list, so the model is tested first: if its row lacks 02:05
             // the result is empty and the test fails, otherwise the dialog's texts go on to the
             // full checks.
             QStringList texts = rowTexts(model);
             // Both must show it: the list first, then the dialog.
             return texts.filter(u"02:05"_s).isEmpty() ? QStringList{} : widgetTexts(dialog);
         }},
        {"work shifts list and details",
         [](C&, D&) {
             WorkShift s;
             s.id = u"shift-1"_s;
             s.shiftNumber = u"SHF-1"_s;
             // Opening and closing share the same time, so whichever of the two a text shows, the
             // same expected date and time apply.
             s.openedAt = afternoon();
             s.closedAt = afternoon();
             s.status = WorkShiftStatus::closed;
             WorkShiftListModel model([](const QString&) { return u"فرع"_s; }, money);
             model.reload([s](std::optional<std::int64_t>, int) {
                 return WorkShiftListModel::Page{{s}, std::nullopt};
             });
             WorkShiftDetailsDialog dialog(s, u"فرع"_s, money, nullptr);
             const QStringList list = rowTexts(model);
             // Works as for transfers: the list has to show the time before the dialog's texts are
             // returned.
             return list.filter(u"02:05"_s).isEmpty() ? QStringList{} : widgetTexts(dialog);
         }},
        {"customer details",
         [](C&, D&) {
             Customer customer;
             customer.id = u"cust-1"_s;
             customer.name = u"شركة الرافدين"_s;
             // The only time this customer is given, so a 02:05 in the dialog comes from the last
             // transaction.
             customer.lastTransactionAt = afternoon();
             CustomerDetailsDialog dialog(customer, u"فرع"_s, u"عميل"_s, money(0), nullptr);
             return widgetTexts(dialog);
         }},
        {"voucher details",
         [](C& c, D& db) {
             Voucher v;
             v.id = u"voucher-1"_s;
             v.number = u"RCV-1"_s;
             v.type = VoucherType::receipt;
             v.date = afternoon();
             v.branchId = u"branch-1"_s;
             v.description = u"تسديد"_s;
             v.totalAmount = 1000;
             // The screen below is given just an id, so the voucher has to be in the store before
             // it is built.
             EXPECT_TRUE(db.runInOperationalTransaction(
                 [&](SqliteDatabase&) { db.upsertOperationalRow(vouchersTable, voucherRow(v)); }));
             VoucherDetailsScreen screen(c, v.id);
             return widgetTexts(screen);
         }},
        {"journal entry details",
         [](C& c, D&) {
             Voucher v;
             v.id = u"journal-1"_s;
             v.number = u"JRV-1"_s;
             v.type = VoucherType::journal;
             v.date = afternoon();
             v.branchId = u"branch-1"_s;
             v.description = u"إيداع"_s;
             // A debit of 1000 against a credit of 1000, so the two sides balance and match the
             // total.
             v.lines = {VoucherLine{u"acc-cash"_s, u"الصندوق"_s, 1000, VoucherLineDirection::debit, {}},
                        VoucherLine{u"acc-capital"_s, u"رأس المال"_s, 1000, VoucherLineDirection::credit, {}}};
             v.totalAmount = 1000;
             // The screen needs the id of the recorded entry, not the voucher's. If nothing is
             // recorded, the empty list makes the test fail for this place.
             const std::optional<JournalEntry> entry = c.read(journalEntriesProvider).recordVoucher(v);
             if (!entry) return QStringList{};
             JournalEntryDetailsScreen screen(c, entry->id);
             return widgetTexts(screen);
         }},
        {"printed sale documents",
         [](C&, D&) { return QStringList{PrintedText::dateTime(afternoon())}; }},
    };
}

// A time shown to a person writes its day period in Arabic, never the C locale's "PM" or "pm",
// with Latin digits, on a store downloaded from the server.
TEST_F(ShownTimesTest, EveryPlaceWritesTheDayPeriodInArabic) {
    // Word boundaries keep the pattern to a marker standing alone, so letters inside a longer word
    // or number prefix do not count.
    const QRegularExpression latinMarker(u"\\b(AM|PM|am|pm)\\b"_s);
    for (const Place& place : everyPlace()) {
        SCOPED_TRACE(place.name);
        const QStringList texts = place.shown(*container, *db);
        // 14:05 on a twelve-hour clock is 02:05. A place that wrote 14:05, or used Arabic-Indic
        // digits, would leave this list empty and fail at the next line, which prints all the
        // texts it did show.
        const QStringList withTime = texts.filter(u"02:05"_s);
        EXPECT_FALSE(withTime.isEmpty()) << texts.join(u" | "_s).toStdString();
        for (const QString& text : withTime) {
            // Date, time and day period must stand in the same text. Each match is checked, so one
            // correct label does not hide a wrong one beside it.
            EXPECT_TRUE(text.contains(u"2026/04/19"_s)) << text.toStdString();
            EXPECT_TRUE(text.contains(u"02:05 م"_s)) << text.toStdString();
            EXPECT_FALSE(text.contains(latinMarker)) << text.toStdString();
        }
    }
}

}  // namespace
}  // namespace dovrel::test
