/*
 * Opens the program's dialogs one after another, filled with long names, long notes and many rows,
 * and checks that they fit the smallest screens a shop uses. everyDialog() holds a recipe for each
 * dialog; forEveryDialog() runs the recipes over a window on both shop screens and hands each
 * opened dialog to a test's check. The two tests that measure need those exact screens, so where
 * the platform lacks them they run themselves again in a child process with a configured offscreen
 * platform. The wheel test needs no particular screen and walks the recipes itself. The recipes
 * share one container, so what one writes to the store is there for the next.
 */
#include "core/i18n/translator_provider.h"
#include "core/platform/pdf_preview_dialog.h"
#include "core/widgets/dialog_fit.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/presentation/account_dialog.h"
#include "features/audit_log/presentation/audit_entry_details_dialog.h"
#include "features/auth/presentation/forgot_password_dialog.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/presentation/branch_dialog.h"
#include "features/customers/application/customers_providers.h"
#include "features/customers/presentation/customer_details_dialog.h"
#include "features/customers/presentation/customer_dialog.h"
#include "features/customers/presentation/debt_payment_dialog.h"
#include "features/daily_summary/presentation/manual_income_dialog.h"
#include "features/excel_import/presentation/excel_import_dialog.h"
#include "features/inventory_transfers/presentation/transfer_details_dialog.h"
#include "features/pos/presentation/held_invoices_sheet.h"
#include "features/pos/presentation/quick_add_product_dialog.h"
#include "features/previous_invoices/presentation/previous_invoice_details_dialog.h"
#include "features/products/presentation/bulk_actions_dialog.h"
#include "features/products/presentation/category_form_dialog.h"
#include "features/products/presentation/category_picker_dialog.h"
#include "features/products/presentation/product_details_dialog.h"
#include "features/products/presentation/product_editor_dialog.h"
#include "features/products/presentation/stock_adjust_dialog.h"
#include "features/quick_actions/presentation/header_quick_customer_dialog.h"
#include "features/quick_actions/presentation/quick_delivery_dialog.h"
#include "features/quick_actions/presentation/quick_expense_dialog.h"
#include "features/quick_actions/presentation/quick_supplier_dialog.h"
#include "features/reports/presentation/customer_statement_dialog.h"
#include "features/reports/presentation/debt_settlement_dialog.h"
#include "features/reports/presentation/quick_stock_edit_dialog.h"
#include "features/sales_invoice/presentation/quick_customer_dialog.h"
#include "features/sales_invoice/presentation/quick_product_dialog.h"
#include "features/sales_invoice/presentation/sales_invoice_screen.h"
#include "features/settings/presentation/printer_choice_dialog.h"
#include "features/shortages/application/shortages_providers.h"
#include "features/shortages/presentation/shortage_details_dialog.h"
#include "features/shortages/presentation/shortage_entry_dialog.h"
#include "features/shortages/presentation/shortages_screen.h"
#include "features/users/application/users_providers.h"
#include "features/work_sessions/application/work_sessions_providers.h"
#include "features/users/presentation/user_dialogs.h"
#include "features/vouchers/presentation/voucher_form_screen.h"
#include "features/work_sessions/presentation/close_work_shift_dialog.h"
#include "features/work_sessions/presentation/open_work_shift_dialog.h"
#include "features/work_sessions/presentation/work_shift_details_dialog.h"
#include "shared/widgets/confirm_dialog.h"
#include "shared/widgets/date_picker_dialog.h"
#include "shared/widgets/product_picker_dialog.h"
#include "support/looked_at.h"
#include "support/screen_setup.h"
#include "support/store_test.h"
#include "support/wheel_over.h"
#include "support/widget_driving.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QMap>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QBuffer>
#include <QTest>

#include <functional>

namespace dovrel::test {
namespace {

using namespace Qt::StringLiterals;

// Written with no decimals and no grouping: 125000 gives "125000" and the currency. The 'f' format
// matters for large sums, as the default one would turn 1250000 into "1.25e+06". Some dialogs get
// this function itself as their formatter, others a text already made with it.
QString money(double value) { return QString::number(value, 'f', 0) + u" د.ع"_s; }

// The busy day every sample record is of.
TimePoint onTheDay(int hour, int minute = 0) { return localTime(2026, 4, 19, hour, minute); }

// A note of several lines, as a shop writes one at the end of a long day.
QString longNote() {
    // Three lines parted by two line breaks. Callers that want one long line replace the breaks by
    // spaces, so a note without breaks would no longer test both shapes.
    return u"تم عد النقد مرتين بحضور مدير الفرع، وظهر فرق بسيط بسبب فكة ناقصة.\n"
           "سلمت المبالغ الزائدة إلى الصندوق الرئيسي.\nيرجى مراجعة فواتير التوصيل المتأخرة."_s;
}

// Notes of about a page, as a shop keeps them on a record it goes back to.
QString pageOfNotes() {
    // Seven numbered lines, each the whole note with its breaks turned into spaces. The text has
    // just six breaks of its own, so most of its height comes from wrapping and grows as the
    // dialog gets narrower.
    QStringList lines;
    for (int n = 1; n <= 7; ++n) lines << u"%1. "_s.arg(n) + longNote().replace(u'\n', u' ');
    return lines.join(u'\n');
}

// The screens a shop's computer has, side by side: the least one of 1280x720 and a common one of
// 1366x768. Each window stands maximised on one, its title bar in its height.
const QSize kShopScreens[] = {{1280, 720}, {1366, 768}};
// A desktop's title bar with its border at 96 dpi, and a taskbar at the screen's foot; the
// offscreen platform draws neither.
constexpr int kTitleBar = 32;
// Together with the title bar it comes off the screen's height: 720 - 32 - 48 leaves a window of
// 640, and 768 - 32 - 48 leaves one of 688.
constexpr int kTaskbar = 48;

// Finds a screen by its exact size and gives null when there is none. The measuring tests take
// that null as the sign to run again in a child process, so they must ask for both sizes before
// forEveryDialog() uses the screens.
QScreen* shopScreen(const QSize& size) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->size() == size) return screen;
    }
    return nullptr;
}

// Runs the current test again in a program of its own whose offscreen platform has the shop's
// screens, its output shown here.
void runOnShopScreens(const QString& configPath) {
    // Writes the screens as the JSON the offscreen platform reads at its start. A running program
    // cannot change its platform's screens, hence the second process. The sizes come from
    // kShopScreens, the same list shopScreen() is asked for, so the child finds both and goes on
    // to measure instead of starting a child of its own.
    QJsonArray screens;
    int x = 0;
    for (const QSize& size : kShopScreens) {
        // With a pixel ratio of 1 and equal logical and base dpi nothing is scaled, so the size
        // QScreen reports is the size written here and shopScreen() can match it.
        screens.append(QJsonObject{{u"name"_s, u"shop-%1"_s.arg(size.width())},
                                   {u"x"_s, x},
                                   {u"y"_s, 0},
                                   {u"width"_s, size.width()},
                                   {u"height"_s, size.height()},
                                   {u"logicalDpi"_s, 96},
                                   {u"logicalBaseDpi"_s, 96},
                                   {u"dpr"_s, 1}});
        // Moves the next screen to the right of this one: the first starts at x = 0, the second at
        // x = 1280, and they do not overlap.
        x += size.width();
    }
    QFile config(configPath);
    // A failed ASSERT leaves this function alone. The failure is still recorded for the running
    // test, and both callers return straight after the call.
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QJsonDocument(QJsonObject{{u"screens"_s, screens}}).toJson());
    // Closed before the child starts, so the whole text is on disk when the child's platform reads
    // it.
    config.close();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // A copy of the surrounding environment with one variable replaced: the child still finds its
    // libraries and other settings as this process did.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen:configfile="_s + config.fileName());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    // The filter names this very test by suite and name, so the child runs the one test and
    // nothing else of the program. The names come from gtest, and a renamed test needs no change
    // here.
    program.start(QCoreApplication::applicationFilePath(),
                  {u"--gtest_filter=%1.%2"_s.arg(QString::fromLatin1(test->test_suite_name()),
                                                 QString::fromLatin1(test->name()))});
    // The limit is 280 seconds, well over QProcess's default of 30, because the child opens all
    // the dialogs on two screens. It also gives false when the program could not be started.
    ASSERT_TRUE(program.waitForFinished(280000));
    // Checked apart from the exit code, which means something just when the process ended
    // normally. A crash shows here; a failed check in the child shows as a code other than 0.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// A PDF of one page, for the preview.
QByteArray onePagePdf() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the painter first and then the writer, in the reverse order of their
        // declaration. The end of the document is written when painting ends, so returning `bytes`
        // from inside the block would give an unfinished PDF.
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(100, 100, u"Receipt"_s);
    }
    return bytes;
}

// Signs in and prepares the screens before a test body runs, so recipes can read users, accounts
// and branches from the container. `translator` is a member and is therefore built before the
// constructor's body hands it to prepareScreens().
class DialogsFitWindowTest : public StoreTest {
protected:
    DialogsFitWindowTest() {
        signIn();
        prepareScreens(*container, translator);
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    // The direction is the application's, not the fixture's, so it is put back for whatever test
    // runs next in this process.
    ~DialogsFitWindowTest() override { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }

    Translator translator{env.path(u"lang.ini"_s)};
};

// A recipe for one dialog. The name ends up in failure traces and picture names, and some tests
// look cases up by it, so it has to stay unique and stable.
struct DialogCase {
    const char* name;
    // Builds the dialog with the given widget as parent and gives it back for the caller to open,
    // reject and delete. It is called afresh for each showing, so it must work more than once on
    // the same container. Null means the dialog could not be had, and the caller stops there.
    std::function<QDialog*(ProviderContainer&, const Translator&, QWidget*)> open;
    // A list left by choosing one of its lines, with no buttons of its own.
    bool leftByChoosing = false;
};

// The number keeps ids, codes and figures apart: 1 gives "prod-1", "SKU-1001", barcode
// "6291100001", price 4501 and stock 41. The long Arabic name and the note of several lines are
// what press on a dialog's width and height.
Product sampleProduct(int n) {
    Product p;
    p.id = u"prod-%1"_s.arg(n);
    p.sku = u"SKU-%1"_s.arg(1000 + n);
    p.barcode = u"6291%1"_s.arg(100000 + n);
    p.nameAr = u"مسحوق غسيل أوتوماتيك للملابس الملونة %1"_s.arg(n);
    p.nameEn = u"Detergent %1"_s.arg(n);
    p.categoryId = u"cat-clean"_s;
    p.price = 4500 + n;
    p.cost = 3250;
    p.stock = 40 + n;
    p.notes = longNote();
    return p;
}

// Fourteen entries, "cat-0" to "cat-13", so that lists and choosers have more to show than a
// handful of lines. The category form takes the first, so the list must not become empty.
QList<ProductCategory> sampleCategories() {
    QList<ProductCategory> list;
    for (int n = 0; n < 14; ++n) {
        ProductCategory c;
        c.id = u"cat-%1"_s.arg(n);
        c.nameAr = u"منظفات ومواد تنظيف منزلية %1"_s.arg(n);
        c.nameEn = u"Cleaning %1"_s.arg(n);
        list << c;
    }
    return list;
}

// A shift already closed, open from 8:00 to 23:40 on the same day, so the details dialog has both
// times to show.
WorkShift sampleShift() {
    WorkShift s;
    s.id = u"shift-1"_s;
    s.shiftNumber = u"SHF-20260419-0003"_s;
    s.userName = u"أحمد كريم الساعدي"_s;
    s.branchId = u"branch-main"_s;
    s.openedAt = onTheDay(8);
    s.closedAt = onTheDay(23, 40);
    s.status = WorkShiftStatus::closed;
    // A cashier's note typed as one long line.
    s.notes = (longNote().replace(u'\n', u' ') + u" "_s).repeated(3);
    return s;
}

// Thirty lines and a page of notes in one record, so the table and the text compete for the same
// height. The two branch ids are the keys the transfer details recipe gives names for; change them
// together.
InventoryTransfer sampleTransfer() {
    InventoryTransfer t;
    t.id = u"transfer-1"_s;
    t.number = u"TRN-20260419-0001"_s;
    t.fromBranchId = u"branch-main"_s;
    t.toBranchId = u"branch-karkh"_s;
    t.createdAt = onTheDay(9);
    t.notes = pageOfNotes();
    for (int n = 0; n < 30; ++n) t.items << InventoryTransferItem{u"prod-%1"_s.arg(n), sampleProduct(n).nameAr, 3};
    return t;
}

// The id is fixed on purpose: the delete recipe looks the entry up by it and adds it just once to
// the shared store.
ShortageEntry sampleShortage() {
    ShortageEntry e;
    e.id = u"shortage-1"_s;
    e.entryNumber = u"SHR-20260419-0001"_s;
    e.itemName = u"مسحوق غسيل أوتوماتيك للملابس الملونة"_s;
    e.quantity = 12;
    e.branchId = u"branch-main"_s;
    e.supplierName = u"شركة الرافدين للمواد الغذائية"_s;
    e.notes = longNote();
    e.createdAt = onTheDay(9);
    e.createdBy = u"سارة"_s;
    return e;
}

// A dialog a screen builds and opens itself: the screen stands in `host`, `act` makes it open
// the dialog, found then by its name.
template <typename Screen>
QDialog* openedByScreen(ProviderContainer& container, QWidget* host, const QString& name,
                        const std::function<void(Screen&)>& act) {
    // The screen is a child of `host`, so it and the dialog opened from it go when the caller's
    // host is destroyed. It is sized and shown before `act`, because the clicks are meant for a
    // screen that is already laid out.
    auto* screen = new Screen(container, host);
    screen->resize(host->size());
    screen->show();
    act(*screen);
    // An EXPECT and not an ASSERT, since ASSERT cannot be used in a function that returns a value.
    // A dialog that was not found goes back as null and stops the walk at the caller's own ASSERT.
    QDialog* dialog = openDialog<QDialog>(screen, name);
    EXPECT_TRUE(dialog) << name.toStdString();
    return dialog;
}

// Looks for a QPushButton by object name, so a button of another class with that name is not
// found. A missing one fails here with its name; the caller goes on, and the dialog it would have
// opened is then reported missing too.
void clickNamed(QWidget& screen, const QString& name) {
    auto* button = screen.findChild<QPushButton*>(name);
    ASSERT_TRUE(button) << name.toStdString();
    button->click();
}

// One record serves the customer, supplier, debt and statement dialogs. Its balance of 125000 is
// repeated as money(125000) in the recipes that pass the balance as text, so change both together.
Customer sampleCustomer() {
    Customer c;
    c.id = u"cust-1"_s;
    c.name = u"شركة الرافدين للمواد الغذائية"_s;
    c.phone = u"07701234567"_s;
    c.whatsapp = u"07701234567"_s;
    c.address = u"بغداد - المنصور - شارع 14 رمضان - قرب ساحة الرواد"_s;
    c.notes = longNote();
    c.balance = 125000;
    c.type = CustomerType::supplier;
    c.branchId = u"branch-main"_s;
    return c;
}

// Every dialog of the program, each filled as a busy shop fills it.
std::vector<DialogCase> everyDialog() {
    using C = ProviderContainer;
    using T = const Translator;
    // Nothing is built here beyond the list; a dialog comes into being when its `open` is called.
    // The recipes are run in this order, and again for the next screen, on one container. A recipe
    // that needs a record in the store must therefore check whether an earlier run already left it
    // there.
    return {
        {"confirm",
         [](C&, T&, QWidget* w) -> QDialog* {
             return new ConfirmDialog(u"حذف المنتج"_s,
                                      u"هل تريد حذف المنتج \"مسحوق غسيل أوتوماتيك\"؟ لا يمكن التراجع عن هذا الإجراء."_s,
                                      u"حذف"_s, w);
         }},
        {"datePicker",
         [](C&, T&, QWidget* w) -> QDialog* {
             return new DatePickerDialog(QDate(2026, 4, 19), QDate(2024, 1, 1), QDate(2030, 12, 31), w);
         }},
        {"productPicker",
         [](C&, T& t, QWidget* w) -> QDialog* {
             // Sixty products, far more rows than a picker shows at once, so its list has to
             // scroll while the buttons stay in place.
             QList<Product> products;
             for (int n = 0; n < 60; ++n) products << sampleProduct(n);
             return new ProductPickerDialog(products, t, w);
         }},
        {"openWorkShift",
         [](C& c, T&, QWidget* w) -> QDialog* { return new OpenWorkShiftDialog(c, w); }},
        {"closeWorkShift",
         [](C& c, T&, QWidget* w) -> QDialog* {
             // The close dialog needs an open shift. The shift opened on the first screen is still
             // open when the recipe runs for the second, hence the check before opening one.
             if (!c.read(activeWorkShiftProvider).state()) {
                 EXPECT_TRUE(c.read(workSessionsProvider).openShift(longNote(), 250000));
             }
             return new CloseWorkShiftDialog(c, w);
         }},
        {"workShiftDetails",
         [](C&, T&, QWidget* w) -> QDialog* {
             return new WorkShiftDetailsDialog(sampleShift(), u"الفرع الرئيسي"_s, money, w);
         }},
        {"userEditor",
         [](C& c, T&, QWidget* w) -> QDialog* { return new UserEditorDialog(c, std::nullopt, w); }},
        {"password",
         [](C& c, T&, QWidget* w) -> QDialog* {
             // first() needs a list with something in it, so the signed-in store must hold at
             // least one user. The bulk role and permissions recipes rest on the same condition.
             return new PasswordDialog(c, c.read(usersProvider).state().first(), w);
         }},
        {"bulkRole",
         [](C& c, T&, QWidget* w) -> QDialog* {
             return new BulkRoleDialog(c, {c.read(usersProvider).state().first().id}, w);
         }},
        {"userPermissions",
         [](C& c, T&, QWidget* w) -> QDialog* {
             return new UserPermissionsDialog(c, c.read(usersProvider).state().first(), w);
         }},
        {"roleEditor",
         [](C& c, T&, QWidget* w) -> QDialog* { return new RoleEditorDialog(c, std::nullopt, w); }},
        {"forgotPassword",
         [](C&, T& t, QWidget* w) -> QDialog* { return new ForgotPasswordDialog(t, w); }},
        {"excelImport",
         [](C& c, T&, QWidget* w) -> QDialog* { return new ExcelImportDialog(c, w); }},
        {"shortageDetails",
         [](C&, T&, QWidget* w) -> QDialog* {
             return new ShortageDetailsDialog(sampleShortage(), u"الفرع الرئيسي"_s, w);
         }},
        {"shortageEntry",
         [](C& c, T&, QWidget* w) -> QDialog* {
             return new ShortageEntryDialog(c, std::nullopt, std::nullopt, w);
         }},
        {"transferDetails",
         [](C&, T&, QWidget* w) -> QDialog* {
             // The dialog is given the branch names as a map from id to name; the keys have to
             // match the two ids sampleTransfer() sets.
             return new TransferDetailsDialog(
                 sampleTransfer(),
                 {{u"branch-main"_s, u"الفرع الرئيسي"_s}, {u"branch-karkh"_s, u"فرع الكرخ"_s}}, w);
         }},
        {"customer",
         [](C& c, T& t, QWidget* w) -> QDialog* {
             return new CustomerDialog(sampleCustomer(), c, 0, t, w);
         }},
        {"debtPayment",
         [](C&, T&, QWidget* w) -> QDialog* {
             return new DebtPaymentDialog(sampleCustomer(), money(125000), w);
         }},
        {"customerDetails",
         [](C&, T&, QWidget* w) -> QDialog* {
             return new CustomerDetailsDialog(sampleCustomer(), u"الفرع الرئيسي"_s, u"مورد"_s,
                                              money(125000), w);
         }},
        {"quickExpense",
         [](C& c, T&, QWidget* w) -> QDialog* {
             return new QuickExpenseDialog(c.read(accountsProvider).state(), w);
         }},
        {"headerQuickCustomer",
         [](C&, T&, QWidget* w) -> QDialog* { return new HeaderQuickCustomerDialog(w); }},
        {"quickDelivery", [](C&, T&, QWidget* w) -> QDialog* { return new QuickDeliveryDialog(w); }},
        {"quickSupplier",
         [](C&, T&, QWidget* w) -> QDialog* { return new QuickSupplierDialog({sampleCustomer()}, w); }},
        {"invoiceQuickCustomer",
         [](C&, T&, QWidget* w) -> QDialog* { return new QuickCustomerDialog(w); }},
        {"invoiceQuickProduct",
         [](C& c, T&, QWidget* w) -> QDialog* { return new QuickProductDialog(c, u"6291000001"_s, w); }},
        {"printerChoice",
         [](C&, T&, QWidget* w) -> QDialog* {
             QList<PrinterInfo> printers;
             // Twelve printers with distinct names and addresses, the last value true for the
             // first of them and false for the rest.
             for (int n = 0; n < 12; ++n) {
                 printers << PrinterInfo{u"طابعة الفواتير الحرارية %1"_s.arg(n), u"ipp://printer-%1"_s.arg(n), n == 0};
             }
             return new PrinterChoiceDialog(printers, w);
         },
         true},
        {"auditEntryDetails",
         [](C&, T&, QWidget* w) -> QDialog* {
             AuditLogEntry e;
             e.id = u"audit-1"_s;
             e.module = u"products"_s;
             e.actor = u"سارة"_s;
             e.branchId = u"branch-main"_s;
             e.entityId = u"prod-1"_s;
             e.entityLabel = u"مسحوق غسيل أوتوماتيك"_s;
             e.description = longNote();
             e.createdAt = onTheDay(9);
             // An ordered object keeps the fields as they were added, field0, field1, field2 and
             // so on; the plain json type would sort them by name and put field10 before field2.
             nlohmann::ordered_json before = nlohmann::ordered_json::object();
             // Thirty fields, used below for the state before and the state after alike, so both
             // sides of the entry are long at once.
             for (int n = 0; n < 30; ++n) before["field" + std::to_string(n)] = "قيمة قديمة " + std::to_string(n);
             e.before = before;
             e.after = before;
             return new AuditEntryDetailsDialog(e, w);
         }},
        {"previousInvoiceDetails",
         [](C& c, T&, QWidget* w) -> QDialog* {
             Sale s;
             s.id = u"sale-1"_s;
             s.invoiceNumber = u"INV-2026-01040"_s;
             s.createdAt = onTheDay(9);
             s.customerName = u"شركة الرافدين للمواد الغذائية"_s;
             s.branchId = u"branch-main"_s;
             s.note = longNote();
             s.isDraft = false;
             QStringList names;
             // Each line is 2 pieces at 4500, the 9000 added to the subtotal at the end of the
             // pass. Twenty-five lines add 225000, so a change of quantity or price has to be
             // carried into that figure.
             for (int n = 0; n < 25; ++n) {
                 SaleItem line;
                 line.id = u"line-%1"_s.arg(n);
                 line.productId = u"prod-%1"_s.arg(n);
                 line.productName = sampleProduct(n).nameAr;
                 line.unitName = u"قطعة"_s;
                 line.quantity = 2;
                 line.unitPrice = 4500;
                 s.items << line;
                 // Kept in step with the items, one name per line in the same order, since the
                 // dialog receives the names as a list of their own.
                 names << line.productName;
                 s.subtotal += 9000;
             }
             // Total and paid amount both take the subtotal, so the invoice is paid in full and
             // carries no discount or rest.
             s.total = s.paidAmount = s.subtotal;
             return new PreviousInvoiceDetailsDialog(c, s, s.customerName, u"الفرع الرئيسي"_s,
                                                     u"نقدي"_s, names, w);
         }},
        {"bulkActions", [](C&, T&, QWidget* w) -> QDialog* { return new BulkActionsDialog(w); }},
        {"categoryForm",
         [](C&, T&, QWidget* w) -> QDialog* { return new CategoryFormDialog(sampleCategories().first(), w); }},
        {"productDetails",
         [](C&, T&, QWidget* w) -> QDialog* {
             // The notes of a few lines are exchanged for a page of them, to see the dialog hold
             // its height when the text alone would fill the window.
             Product p = sampleProduct(1);
             p.notes = pageOfNotes();
             return new ProductDetailsDialog(p, sampleCategories(), u"ar"_s, w);
         }},
        {"stockAdjust",
         [](C&, T&, QWidget* w) -> QDialog* {
             return new StockAdjustDialog(sampleProduct(1), u"الفرع الرئيسي"_s, w);
         }},
        {"categoryPicker",
         [](C&, T&, QWidget* w) -> QDialog* { return new CategoryPickerDialog(sampleCategories(), u"ar"_s, w); }},
        {"productEditor",
         [](C& c, T&, QWidget* w) -> QDialog* {
             return new ProductEditorDialog(c, sampleProduct(1), sampleCategories(), w);
         }},
        {"branch",
         [](C&, T&, QWidget* w) -> QDialog* {
             Branch b;
             b.id = u"branch-karkh"_s;
             b.name = u"فرع الكرخ"_s;
             b.notes = longNote();
             return new BranchDialog(b, u"branch-2"_s, w);
         }},
        {"customerStatement",
         [](C&, T&, QWidget* w) -> QDialog* {
             QList<SalesReportRow> sales;
             for (int n = 0; n < 40; ++n) {
                 SalesReportRow r;
                 r.id = u"sale-%1"_s.arg(n);
                 r.number = u"INV-2026-%1"_s.arg(1000 + n);
                 r.customerName = sampleCustomer().name;
                 // The remainder keeps the days between 1 and 18: row 17 falls on 18 April and row
                 // 18 on the 1st again. Forty rows thus stay in one month and before the sample
                 // day.
                 r.createdAt = localTime(2026, 4, 1 + n % 18, 9);
                 r.total = 45000;
                 r.paidAmount = 20000;
                 sales << r;
             }
             return new CustomerStatementDialog(sampleCustomer().name, sales, {}, money, w);
         }},
        {"quickStockEdit",
         [](C&, T&, QWidget* w) -> QDialog* {
             ProductBalanceRow r;
             r.productId = u"prod-1"_s;
             r.nameAr = sampleProduct(1).nameAr;
             r.barcode = sampleProduct(1).barcode;
             r.categoryName = u"منظفات"_s;
             r.stock = 12;
             return new QuickStockEditDialog(r, u"الفرع الرئيسي"_s, false, w);
         }},
        {"debtSettlement",
         [](C&, T&, QWidget* w) -> QDialog* {
             // The customer whose id is passed as the chosen one is also the one in the list; both
             // come from sampleCustomer(), so they cannot drift apart.
             return new DebtSettlementDialog({sampleCustomer()}, sampleCustomer().id, 0, money, w);
         }},
        {"account",
         [](C& c, T&, QWidget* w) -> QDialog* {
             return new AccountDialog(std::nullopt, AccountForm{}, c.read(accountsProvider).state(), c, w);
         }},
        {"manualIncome",
         [](C& c, T&, QWidget* w) -> QDialog* { return new ManualIncomeDialog(c, w); }},
        {"counterQuickAddProduct",
         [](C& c, T&, QWidget* w) -> QDialog* {
             return new QuickAddProductDialog(c, u"6291000001"_s, w);
         }},
        {"heldInvoices",
         [](C& c, T&, QWidget* w) -> QDialog* {
             // The callback does nothing: the sheet is opened to be measured here, and no held
             // invoice is taken from it.
             return new HeldInvoicesSheet(c, [](const QString&) {}, w);
         }},
        {"pdfPreview",
         [](C&, T&, QWidget* w) -> QDialog* {
             return new PdfPreviewDialog(onePagePdf(), u"معاينة الإيصال"_s, w);
         }},
        // Dialogs the screens build themselves.
        {"shortagesDatePicker",
         [](C& c, T&, QWidget* w) -> QDialog* {
             return openedByScreen<ShortagesScreen>(c, w, u"shortagesDatePicker"_s, [](ShortagesScreen& s) {
                 clickNamed(s, u"shortagesFrom"_s);
             });
         }},
        {"shortageDelete",
         [](C& c, T&, QWidget* w) -> QDialog* {
             // Row 0 of the screen's list needs an entry to open a menu on. It is added on the
             // first run and found again on the second screen, where adding it once more is
             // skipped.
             if (!c.read(shortagesProvider).entry(sampleShortage().id)) {
                 EXPECT_TRUE(c.read(shortagesProvider).addEntry(sampleShortage()));
             }
             return openedByScreen<ShortagesScreen>(c, w, u"shortageDeleteDialog"_s, [](ShortagesScreen& s) {
                 QMenu* menu = s.openActionsMenu(0);
                 ASSERT_TRUE(menu);
                 // The action is found by its Arabic text, so a changed wording leaves nothing
                 // triggered and the dialog is reported missing. The menu is closed by hand
                 // afterwards, because trigger() does not close it as a click on the item would.
                 for (QAction* action : menu->actions()) {
                     if (action->text() == u"حذف"_s) action->trigger();
                 }
                 menu->close();
             });
         }},
        {"voucherDatePicker",
         [](C& c, T&, QWidget* w) -> QDialog* {
             return openedByScreen<VoucherFormScreen>(c, w, u"voucherDatePicker"_s, [](VoucherFormScreen& s) {
                 clickNamed(s, u"voucherDate"_s);
             });
         }},
        {"invoiceDueDatePicker",
         [](C& c, T&, QWidget* w) -> QDialog* {
             return openedByScreen<SalesInvoiceScreen>(c, w, u"invoiceDueDatePicker"_s, [](SalesInvoiceScreen& s) {
                 clickNamed(s, u"invoiceDueDate"_s);
             });
         }},
    };
}

// Opens every dialog in turn on each shop screen, over the program's window there (its title bar
// at the screen's top, `taskbar` pixels left at its foot), and hands it over opened and settled.
void forEveryDialog(ProviderContainer& container, const Translator& translator, int taskbar,
                    const std::function<void(const DialogCase&, QDialog&, QSize, QScreen*)>& check) {
    for (const QSize size : kShopScreens) {
        // Not null as long as the caller has asked for both sizes first, as both callers do; the
        // next lines use it without a check.
        QScreen* screen = shopScreen(size);
        QWidget window;
        window.setScreen(screen);
        // Positions count over all screens together, so on the second one the window starts at
        // (1280, 32). With a taskbar of 48 it is 1366x688 there, with none 1366x736. The 32 at the
        // top stay free for the title bar that the offscreen platform does not draw.
        window.setGeometry(QRect(screen->geometry().topLeft() + QPoint(0, kTitleBar),
                                 size - QSize(0, kTitleBar + taskbar)));
        window.show();
        for (const DialogCase& c : everyDialog()) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size.width()));
            // What a case leaves in the window (a screen that opened the dialog) goes with it.
            QWidget host(&window);
            // The host takes the whole screen size, more than the window's own height, so a screen
            // inside it is laid out at 1280x720 or 1366x768.
            host.resize(size);
            host.show();
            // A dialog may delete itself once it is closed. The guarded pointer then turns null,
            // and the delete further down does nothing instead of freeing it twice.
            QPointer<QDialog> dialog = c.open(container, translator, &host);
            ASSERT_TRUE(dialog);
            // open() returns at once, where exec() would wait for the user. A dialog that a screen
            // opened by itself goes through the same call, so `check` meets them all in the same
            // state.
            dialog->open();
            settle();
            check(c, *dialog, size, screen);
            // Left as by a cancel, then deleted while the host still stands, so nothing of this
            // dialog is on the screen when the next one is measured.
            dialog->reject();
            delete dialog.data();
            settle();
        }
    }
}

TEST_F(DialogsFitWindowTest, EveryDialogStandsInsideTheWindowWithItsButtonsInSight) {
    // In a normal run the platform has no such screens, and the test's verdict is the child's. In
    // the child both are found and the measuring below runs.
    if (!shopScreen(kShopScreens[0]) || !shopScreen(kShopScreens[1])) {
        runOnShopScreens(env.path(u"shop_screens.json"_s));
        return;
    }
    // The program's window, maximised: its title bar takes the top of the screen and the taskbar
    // its foot.
    forEveryDialog(*container, translator, kTaskbar,
                   [](const DialogCase& c, QDialog& dialog, QSize size, QScreen* screen) {
        // The dialog with its title bar stands on the window's screen, inside the window.
        EXPECT_EQ(dialog.screen(), screen);
        // Popups and frameless dialogs get no title bar from a desktop, so none is added to their
        // height.
        const bool titled = dialog.windowType() != Qt::Popup &&
                            !dialog.windowFlags().testFlag(Qt::FramelessWindowHint);
        // Adds the missing title bar by moving the top edge up: a titled dialog 600 high at y = 50
        // counts as 632 high from y = 18.
        const QRect frame = dialog.frameGeometry().adjusted(0, titled ? -kTitleBar : 0, 0, 0);
        // At 720 the frame may be 672 high, which leaves a titled dialog 640 for itself.
        EXPECT_LE(frame.height(), size.height() - kTaskbar);
        EXPECT_LE(frame.width(), size.width());
        // No taller than the room the window leaves it: a taller one is placed over the window's
        // title bar, or over the screen's edge where no window frame is told.
        EXPECT_LE(dialog.height(), dialogRoom(&dialog));
        // Nothing of it lies outside it unless scrolled there, no wrapped text is squeezed, and
        // it has buttons to leave by. (A long note on one line is cut by design.)
        const QStringList squeezed =
            cutTexts(&dialog).filter(QRegularExpression(u"out of the window|wrapped label"_s));
        // The texts are joined and compared with an empty string, so a failure prints which ones
        // are cut and not merely how many.
        EXPECT_EQ(squeezed.join(u" | "_s).toStdString(), "");
        // Counts the buttons that are in view without scrolling. One that lies inside a scrolled
        // part does not count, since the user might not know it is there.
        int buttons = 0;
        for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) {
            if (shownUnder(b, &dialog) && !scrolled(b, &dialog)) ++buttons;
        }
        // What scrolls, scrolls up and down only: nothing hides at its side.
        for (QScrollArea* area : dialog.findChildren<QScrollArea*>()) {
            // Left out are areas out of sight, areas with no widget, and those allowed a
            // horizontal bar. In the remaining ones the bar is switched off, so content wider than
            // the viewport could not be reached.
            if (!shownUnder(area, &dialog) || !area->widget() ||
                area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
                continue;
            }
            EXPECT_LE(area->widget()->width(), area->viewport()->width())
                << area->objectName().toStdString();
        }
        if (!c.leftByChoosing) {
            // The printer list is the one recipe excused from this, as choosing a line closes it.
            EXPECT_GT(buttons, 0);
        }
        // Every day number and weekday name of a calendar shows whole.
        for (QCalendarWidget* calendar : dialog.findChildren<QCalendarWidget*>()) {
            EXPECT_EQ(cutCells(calendar->findChild<QTableView*>()).join(u" | "_s).toStdString(), "");
        }
        // The picture is named after the case and the width, such as "confirm-in-1280", so the two
        // screens do not overwrite each other's.
        keepPicture(dialog, u"%1-in-%2"_s.arg(QString::fromLatin1(c.name)).arg(size.width()));
    });
}

// Every table of a dialog, filled as a busy shop fills it, shows each cell whole on both screens:
// figures as wide as their texts, names in the width the figures leave.
TEST_F(DialogsFitWindowTest, EveryTableInADialogShowsItsCellsWhole) {
    if (!shopScreen(kShopScreens[0]) || !shopScreen(kShopScreens[1])) {
        runOnShopScreens(env.path(u"shop_screens.json"_s));
        return;
    }
    // Names of the tables that were really measured, kept by screen width. This works because the
    // two screens differ in width.
    QMap<int, QStringList> tables;
    // No taskbar here, so the windows are 688 and 736 high. This test is about the cells, not
    // about the height left at the foot.
    forEveryDialog(*container, translator, 0,
                   [&tables](const DialogCase&, QDialog& dialog, QSize size, QScreen*) {
        for (QTableView* table : dialog.findChildren<QTableView*>()) {
            // A hidden or empty table has no cells to judge. Skipping it silently is why the names
            // are collected and looked at after the walk.
            if (!shownUnder(table, &dialog) || !table->model() || table->model()->rowCount() == 0) {
                continue;
            }
            tables[size.width()] << table->objectName();
            EXPECT_EQ(cutCells(table).join(u" | "_s).toStdString(), "")
                << table->objectName().toStdString();
        }
    });
    // Guards against a pass with nothing measured: these two tables must have been shown with rows
    // on both screens. A width without any entry gives an empty list from the map, so it fails
    // here as a missing table.
    for (const QSize size : kShopScreens) {
        EXPECT_TRUE(tables[size.width()].contains(u"invoiceLines"_s)) << size.width();
        EXPECT_TRUE(tables[size.width()].contains(u"transferDetailsItems"_s)) << size.width();
    }
}

// Every dialog, opened over the program's window: a wheel over any of its drop-downs, number
// boxes and date fields that the user is not in leaves it as it was, and where the dialog
// scrolls, it scrolls.
TEST_F(DialogsFitWindowTest, TheWheelChangesNoFieldTheUserIsNotInOnAnyDialog) {
    QWidget window;
    // A window of 1280x640 on whatever screen the platform has. Only its size matters to this
    // test, so it needs neither the shop's screens nor a child process.
    window.resize(kShopScreens[0] - QSize(0, kTitleBar + kTaskbar));
    window.show();
    WheelPassed passed;
    QStringList withFields;
    for (const DialogCase& c : everyDialog()) {
        SCOPED_TRACE(c.name);
        QWidget host(&window);
        host.resize(window.size());
        host.show();
        QPointer<QDialog> dialog = c.open(*container, translator, &host);
        ASSERT_TRUE(dialog);
        dialog->open();
        settle();
        // The helper moves over the dialog's fields and gives back how many it met, which is all
        // this loop adds up. It needs the dialog open and settled, as fields not yet shown have no
        // place to point at.
        const WheelPassed here = wheelOverEveryField(dialog);
        // Remembers the dialogs in which fields were met, for the check by name after the loop.
        if (here.fields > 0) withFields << QString::fromLatin1(c.name);
        passed.fields += here.fields;
        passed.scrolled += here.scrolled;
        dialog->reject();
        delete dialog.data();
        settle();
    }
    // The dialogs that choose a branch, a type or a customer are among them.
    for (const char* name : {"customer", "account", "userEditor", "debtSettlement", "quickExpense"}) {
        // A dialog whose fields were not found would otherwise pass without a single one tried.
        // These five must have had at least one; the names are those of the recipes in
        // everyDialog().
        EXPECT_TRUE(withFields.contains(QString::fromLatin1(name))) << name;
    }
    // The sum over all dialogs, so at least 11 fields must have been tried for the test to count.
    EXPECT_GT(passed.fields, 10);
}

}  // namespace
}  // namespace dovrel::test
