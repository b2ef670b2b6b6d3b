/*
 * Runs the whole program in its real window over a seeded store and a fake server, opens screen
 * after screen at fixed window sizes, and measures widgets to see that texts, cells, rows and
 * buttons stand whole. The fixture seeds `db` through `container` and drops it; `start` then gives
 * the same `db` to the app's own container. From there `openAt` navigates, `rest` lets the page
 * come to rest, and checks such as `cutTexts` return lists of offenders to compare with an empty
 * one. Because `db` outlives each `start`, stored records carry over from one window size to the
 * next.
 */
#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "core/i18n/translator_provider.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/elided_label.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/branches/application/branches_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/daily_summary/application/daily_summary_providers.h"
#include "core/theme/app_colors.h"
#include "features/daily_summary/presentation/daily_summary_screen.h"
#include "shared/widgets/report_summary_card.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/header_nav_entry.h"
#include "features/dashboard/presentation/operational_header.h"
#include "features/previous_invoices/presentation/previous_invoices_screen.h"
#include "features/inventory_transfers/application/inventory_transfers_providers.h"
#include "features/pos/application/pos_providers.h"
#include "features/pos/presentation/cart_panel.h"
#include "features/pos/presentation/held_invoices_sheet.h"
#include "features/pos/presentation/pos_screen.h"
#include "features/pos/presentation/shift_required_panel.h"
#include "features/products/application/products_providers.h"
#include "features/products/presentation/products_list_model.h"
#include "features/products/presentation/products_screen.h"
#include "features/settings/domain/settings_sections.h"
#include "features/settings/presentation/settings_screen.h"
#include "features/shortages/application/shortages_providers.h"
#include "features/users/application/users_providers.h"
#include "features/shortages/presentation/shortage_card_delegate.h"
#include "features/shortages/presentation/shortage_list_model.h"
#include "features/shortages/presentation/shortages_screen.h"
#include "features/work_sessions/application/work_sessions_providers.h"
#include "features/work_sessions/presentation/open_work_shift_dialog.h"
#include "features/work_sessions/presentation/shift_dialog_buttons.h"
#include "features/purchases/application/purchases_providers.h"
#include "features/purchases/data/stored_purchases.h"
#include "features/purchases/presentation/purchase_line_row.h"
#include "features/quick_actions/application/quick_actions_providers.h"
#include "features/sales_invoice/application/sales_invoice_providers.h"
#include "features/sales_invoice/data/sale_rows.h"
#include "features/sales_invoice/domain/sale_ids.h"
#include "features/settings/domain/settings_sections.h"
#include "features/settings/presentation/settings_screen.h"
#include "features/vouchers/application/vouchers_providers.h"
#include "features/vouchers/data/voucher_rows.h"
#include "shared/navigation/app_sections.h"
#include "shared/widgets/form_field.h"
#include "shared/widgets/snack_bar.h"
#include "shared/widgets/text_fitted_columns.h"
#include "shell/app_router_provider.h"
#include "shell/dovrel_pos_app.h"
#include "support/fake_platform_server.h"
#include "support/looked_at.h"
#include "support/screen_setup.h"
#include "support/store_test.h"
#include "support/wheel_over.h"
#include "support/widget_driving.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QAbstractScrollArea>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <string>

namespace dovrel::test {
namespace {

using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;
using Answer = FakePlatformServer::Answer;

// The visible dialog on top of the app, with its captioned fields from top to bottom.
QDialog* shownDialog() {
    // Takes the first visible dialog in a list that has no promised order, so the answer is clear
    // only while a single dialog is open. The tests therefore reject each dialog before they open
    // the next. Null means none is shown yet, which lets callers poll this inside `qWaitFor`.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) return d;
    }
    return nullptr;
}

QStringList captionsTopDown(const QDialog* dialog) {
    // Collects plain widgets and narrows them with `dynamic_cast`, which works whether or not
    // `FormField` carries Qt's own type information. Hidden fields are left out, so the result
    // tells what the user sees, not what the dialog holds.
    QList<FormField*> fields;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (auto* f = dynamic_cast<FormField*>(w); f && f->isVisible()) fields << f;
    }
    // `findChildren` follows the object tree, not the layout, so the fields are sorted by height.
    // Each position is mapped to the dialog first, because a field's own `y()` counts from its
    // parent and two fields may have different parents. Fields at the same height come in no fixed
    // order, since `std::sort` is not stable.
    std::sort(fields.begin(), fields.end(), [dialog](FormField* a, FormField* b) {
        return a->mapTo(dialog, QPoint()).y() < b->mapTo(dialog, QPoint()).y();
    });
    QStringList captions;
    for (FormField* f : fields) {
        // The caption is the field's first label.
        if (auto* label = f->findChild<QLabel*>()) captions << label->text();
    }
    return captions;
}

// A store as a shop has it after some weeks: three branches, customers, suppliers, a month
// of sales of every type, vouchers, purchases, deliveries and manual income; then the program,
// signed in, as it starts with that store.
class QuickScreensInShellTest : public StoreTest {
protected:
    QuickScreensInShellTest() {
        // The session takes its base URL from the running server, so the server starts first, and
        // the answer for the signed-in user is registered before anything can ask for it. Signing
        // in comes before seeding.
        server.start();
        Json me = {{"user",
                    {{"id", 7},
                     {"username", "admin"},
                     {"name", "سارة"},
                     {"branch_id", "branch-main"},
                     {"branch_name", "الفرع الرئيسي"}}},
                   {"store", {{"id", 12}, {"uuid", "store-a"}, {"code", "S01"}, {"name", "متجر سارة"}}}};
        server.on(u"GET"_s, u"/api/v1/me"_s, Answer::json(200, me));
        AuthSession session = realStoreSession();
        session.baseUrl = server.baseUrl();
        signIn(session);
        seed();
        // Seeding is over, so the fixture's container goes and only `db` stays. A test that wants
        // to add more records calls `restart` before it touches `container` again.
        container.reset();
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    ~QuickScreensInShellTest() override {
        // The app goes first: it talks to the server and its container holds a bare pointer to
        // `db`. The layout direction belongs to the whole process, so it is set back for the tests
        // that run after this one.
        app.reset();
        server.stop();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void seed() {
        // `branch-main` is not added here: it is the signed-in user's branch in the server's
        // answer above. The sales, vouchers and transfers below refer to the three ids as plain
        // text, so a changed id has to be changed there too.
        for (const auto& [id, name] : {std::pair{u"branch-karkh"_s, u"فرع الكرخ"_s},
                                       std::pair{u"branch-rusafa"_s, u"فرع الرصافة"_s}}) {
            Branch b;
            b.id = id;
            b.name = name;
            container->read(branchesProvider).addBranch(b);
        }
        const QStringList people = {u"مريم عبد الله"_s, u"أحمد كريم الساعدي"_s, u"زينب حسن"_s,
                                    u"علي جبار"_s, u"نور الهدى فاضل"_s, u"مصطفى ناجي"_s};
        // Ids run from `cust-0` to `cust-5`, and the sales below build the same ids from their own
        // counter. Adding 100 keeps the end of the phone number at three digits: the third
        // customer, i = 2, gets 07701234102.
        for (qsizetype i = 0; i < people.size(); ++i) {
            Customer c;
            c.id = u"cust-%1"_s.arg(i);
            c.name = people.at(i);
            c.phone = u"07701234%1"_s.arg(100 + i);
            c.branchId = u"branch-main"_s;
            container->read(customersProvider).addCustomer(c);
        }
        for (const auto& [id, name] : {std::pair{u"sup-1"_s, u"شركة الرافدين للمواد الغذائية"_s},
                                       std::pair{u"sup-2"_s, u"مخازن دجلة"_s}}) {
            Customer s;
            s.id = id;
            s.name = name;
            // Suppliers are customers with another type and go through the same controller. The
            // last character of the id ends the phone number, so `sup-2` gets 07805552.
            s.phone = u"0780555"_s + id.right(1);
            s.type = CustomerType::supplier;
            container->read(customersProvider).addCustomer(s);
        }

        const QString branches[] = {u"branch-main"_s, u"branch-karkh"_s, u"branch-rusafa"_s};
        const SaleType types[] = {SaleType::cash, SaleType::dineIn, SaleType::delivery};
        const struct {
            const char16_t* name;
            double price;
        } goods[] = {{u"شاي كرك", 1500}, {u"برغر لحم مع جبن", 6500},
                     {u"عصير برتقال طازج", 3000}, {u"بيتزا خضار كبيرة", 12000}};
        std::int64_t position = 0;
        // Forty sales over the month to the morning of the 19th of April.
        for (int n = 0; n < 40; ++n) {
            // Four sales share a day, and each group of four steps one day back. Sale 5 falls on
            // day 19 - 5 / 4 = 18, at hour 10 - 5 % 4 = 9 and minute 35 % 60 = 35; the last, sale
            // 39, on the 10th at 7:33. A higher number is thus an earlier sale, and no two share a
            // time.
            Sale s;
            s.id = u"sale-%1"_s.arg(n);
            // Pads the number with zeros to five digits, so the first invoice reads
            // INV-2026-01040.
            s.invoiceNumber = u"INV-2026-%1"_s.arg(1040 + n, 5, 10, QChar(u'0'));
            s.createdAt = localTime(2026, 4, 19 - n / 4, 10 - n % 4, 7 * n % 60);
            // Branch and type both follow n % 3, so they go in step: among these forty sales the
            // main branch has cash sales, Karkh dine-in and Rusafa deliveries. A test that needs
            // another pairing has to add its own sale.
            s.branchId = branches[n % 3];
            s.type = types[n % 3];
            // Even sales go round the six customers: sale 14 gives 14 / 2 % 6 = 1, so `cust-1`.
            // Odd sales carry a display name and no customer id, which gives the lists both kinds.
            if (n % 2 == 0) {
                s.customerId = u"cust-%1"_s.arg(n / 2 % people.size());
                s.customerName = people.at(n / 2 % people.size());
            } else {
                s.customerName = u"زبون نقدي"_s;
            }
            // A sale has one to four lines, and k also indexes `goods`, so that array needs at
            // least four entries. Sale 3 has 1 + 3 % 4 = 4 lines and uses the whole array.
            for (int k = 0; k < 1 + n % 4; ++k) {
                SaleItem line;
                line.id = s.id + u"-"_s + QString::number(k);
                line.productId = u"prod-%1"_s.arg(k);
                line.productName = QString::fromUtf16(goods[k].name);
                line.unitName = u"قطعة"_s;
                line.quantity = 1 + (n + k) % 3;
                line.unitPrice = goods[k].price;
                // The discount sits on the second line of every fifth sale, so a sale of one line
                // gets none even when n divides by five, as with 0 and 20. Sale 5 has 3 x 1500 and
                // 1 x 6500, a subtotal of 11000; less 500 its total is 10500.
                line.discount = k == 1 && n % 5 == 0 ? 500 : 0;
                s.items << line;
                s.subtotal += line.quantity * line.unitPrice;
                s.discount += line.discount;
            }
            s.total = s.subtotal - s.discount;
            // Six of the forty sales, 3, 10, 17, 24, 31 and 38, are paid by half and the rest in
            // full. Sale 3 comes to 35500 and has 17750 paid, so there are open amounts for the
            // debts and reports to show.
            s.paidAmount = n % 7 == 3 ? s.total / 2 : s.total;
            s.paymentMethodId = u"cash"_s;
            s.paymentMethodName = u"نقدي"_s;
            s.isDraft = false;
            // Writes the row straight into the table, past the sales controller, so date, number
            // and paid amount stay as set here. `position` rises by one with each sale, from 1 to
            // 40. A failed write ends the seeding at this sale.
            ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase&) {
                db->upsertOperationalRow(salesTable, saleRow(s, ++position));
            }));
        }
        const struct {
            VoucherType type;
            const char16_t* description;
            double amount;
        } vouchers[] = {{VoucherType::payment, u"أجور عمال التنظيف", 45000},
                        {VoucherType::receipt, u"تسديد دين الزبون علي جبار", 30000},
                        {VoucherType::payment, u"فاتورة الكهرباء الشهرية", 120000},
                        {VoucherType::payment, u"شراء مواد تنظيف", 18500}};
        for (int n = 0; n < 4; ++n) {
            // The four vouchers are dated ten minutes apart, from 8:00 to 8:30. The branch index
            // wraps, so the fourth voucher belongs to the main branch again.
            Voucher v;
            v.id = u"voucher-%1"_s.arg(n);
            v.number = u"V-%1"_s.arg(300 + n);
            v.type = vouchers[n].type;
            v.date = localTime(2026, 4, 19, 8, 10 * n);
            v.branchId = branches[n % 3];
            v.description = QString::fromUtf16(vouchers[n].description);
            v.totalAmount = vouchers[n].amount;
            storeVoucher(v);
        }
        // This takes sequence 1, and `seedBackOffice` takes 2. The number becomes part of the
        // purchase's id, so a further purchase needs one that is not used yet.
        storePurchase(u"PUR-0091"_s, localTime(2026, 4, 19, 7, 45), u"مخازن دجلة"_s, 240000, 1);
        QuickDeliveryEntry d;
        d.id = u"quick-delivery-1"_s;
        d.customerName = u"حيدر سلمان"_s;
        d.phone = u"07809998877"_s;
        d.address = u"المنصور - شارع 14 رمضان"_s;
        d.driverName = u"كرار"_s;
        d.amount = 17500;
        d.branchId = u"branch-karkh"_s;
        d.createdAt = localTime(2026, 4, 19, 9, 20);
        ASSERT_TRUE(container->read(quickDeliveryProvider).addEntry(d));
        ManualIncomeController& manual = container->read(manualIncomeEntriesProvider);
        ManualIncomeEntry m;
        // The id comes from the controller, unlike those of the other seeded records, which are
        // spelled out so that tests can name them.
        m.id = manual.nextId();
        m.date = localTime(2026, 4, 19, 8, 30);
        m.branchId = u"branch-rusafa"_s;
        m.category = u"وارد يدوي"_s;
        m.amount = 25000;
        m.description = u"إيجار ركن العرض"_s;
        ASSERT_TRUE(manual.addEntry(m));
    }

    // The program's window, signed in, at the given size.
    void start(const QSize& size) {
        // The former window and its container are gone before a new one opens on the same
        // database. References that a test took from the old app's container end here, which is
        // why the tests read their controllers again after each `start`.
        app.reset();
        auto c = std::make_unique<ProviderContainer>();
        // The value that the container owns is only a pointer to the service, not the service
        // itself. When the container dies it frees that pointer, and the database stays open in
        // the fixture for the next `start`. Without the override the app would not be working on
        // the seeded store.
        c->overrideWith(localDatabaseProvider, [this](ProviderContainer&) {
            return std::make_unique<LocalDatabaseService*>(db.get());
        });
        // The container has to be prepared while it is still in hand: the next line moves it into
        // the app, and `c` is null from then on.
        prepareScreens(*c, translator);
        app = std::make_unique<DovrelPosApp>(std::move(c));
        app->resize(size);
        app->show();
    }
    bool openAt(const QString& path) {
        // Waits for the shell first, because the app starts on whatever page it shows before the
        // signed-in screens are up. After the route is accepted, the page and the shell are
        // fetched anew in each poll, as navigation may replace either. False covers a timeout as
        // well as a refused route.
        if (!QTest::qWaitFor([&] { return shell() != nullptr; }, 10000)) return false;
        if (!app->container().read(appRouterProvider).go(path)) return false;
        return QTest::qWaitFor(
            [&] {
                QWidget* page = app->currentPage();
                return page && page->isVisible() && shell() && shell()->path() == path;
            },
            10000);
    }
    DashboardShell* shell() const {
        // A dashboard page is recognised by its parent being the shell. Null is a normal answer
        // while the app is starting, so callers that use the result directly need an earlier wait
        // for the shell.
        QWidget* page = app->currentPage();
        return page ? dynamic_cast<DashboardShell*>(page->parentWidget()) : nullptr;
    }
    // Taps a header entry as a user does and waits for its dialog.
    QDialog* tapHeader(const QString& entry) {
        // Needs a shell on screen, so it comes after `openAt`. An entry that is missing or hidden
        // at this window size gives null, the same as a dialog that does not appear within five
        // seconds; a hidden entry is not clicked, since a user could not reach it.
        auto* button = shell()->header()->findChild<HeaderNavEntry*>(entry);
        if (!button || !button->isVisible()) return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        QDialog* dialog = nullptr;
        return QTest::qWaitFor([&] { return (dialog = shownDialog()) != nullptr; }, 5000) ? dialog
                                                                                        : nullptr;
    }
    // The window with the dialog over it, kept only when DOVREL_SCREEN_SHOTS names a folder.
    // The dialog stands in the middle of the window, where a window manager puts it.
    void keepPicture(const QString& name, QDialog* dialog = nullptr) {
        // Without the variable nothing is drawn or written, so calls to this may stand anywhere in
        // a test. The name carries the window's size, as in `quick_expense_1280x720.png`; a second
        // picture of the same name and size replaces the first.
        const QString folder = qEnvironmentVariable("DOVREL_SCREEN_SHOTS");
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        QPixmap shot = app->grab();
        if (dialog) {
            // The painter lives only in this block, so it has finished with the pixmap before the
            // pixmap is saved.
            QPainter painter(&shot);
            painter.fillRect(shot.rect(), QColor(0, 0, 0, 90));
            const QPixmap face = dialog->grab();
            painter.drawPixmap((shot.width() - face.width()) / 2,
                               (shot.height() - face.height()) / 2, face);
        }
        ASSERT_TRUE(shot.save(u"%1/%2_%3x%4.png"_s.arg(folder, name)
                                  .arg(app->width())
                                  .arg(app->height())));
    }
    // The window stays at the size it was given: a screen whose least size is larger pushes it
    // past the monitor. Put back for the next screen so that each is judged on its own (a
    // window cannot shrink below the least size of the screen it still shows).
    void expectWindowKept(const QSize& size, const QString& name) {
        // Compared as text so that a failure reads as two sizes, such as 1366x790 against
        // 1366x768. It is an expectation and not an assertion: the test goes on with the next
        // screen after the size is put back.
        EXPECT_EQ(sizeText(app->size()), sizeText(size)) << name.toStdString();
        if (app->size() == size) return;
        app->resize(size);
        settle();
    }
    static std::string sizeText(const QSize& size) {
        return std::to_string(size.width()) + "x" + std::to_string(size.height());
    }
    // What a user sees once the sidebar has scrolled to the section, the mouse resting on the
    // page's margin.
    void rest() {
        // A widget the pointer has left since it was laid out, though no pointer moved.
        for (QWidget* w : app->findChildren<QWidget*>()) {
            if (w->underMouse() && w->isVisible() && w->findChildren<QWidget*>().isEmpty()) {
                QTest::mouseMove(w);
            }
        }
        // The pointer is parked three pixels above the bottom edge, at (640, 717) in a window of
        // 1280x720, so no control is drawn as hovered. The wait gives running scrolls and
        // animations time to end; measuring earlier could catch a widget on its way. Call this
        // after each change of page or section.
        QTest::mouseMove(app.get(), QPoint(app->width() / 2, app->height() - 3));
        QTest::qWait(400);
        settle();
    }

    void storeVoucher(const Voucher& v) {
        // Goes past the voucher controllers and needs no `container`, so it also works after the
        // fixture has dropped its own. The journal vouchers of the seeds go through
        // `recordVoucher` instead, because the tests need the entry it returns.
        ASSERT_TRUE(db->runInOperationalTransaction(
            [&](SqliteDatabase&) { db->upsertOperationalRow(vouchersTable, voucherRow(v)); }));
    }
    // A purchase of the main branch, the `sequence`th of the store.
    void storePurchase(const QString& number, TimePoint at, const QString& supplier, double total,
                       std::int64_t sequence) {
        // The purchase has a supplier's name and a sum but no lines, so subtotal and total are the
        // same figure.
        Purchase p;
        p.id = u"purchase-%1"_s.arg(sequence);
        p.number = number;
        p.createdAt = at;
        p.branchId = u"branch-main"_s;
        p.supplierName = supplier;
        p.subtotal = p.total = total;
        p.isDraft = false;
        ASSERT_TRUE(db->runInOperationalTransaction(
            [&](SqliteDatabase& sql) { insertPurchase(sql, p, sequence); }));
    }

    // The back office of the store: a dozen products in three categories, two transfers, a
    // branch with every detail, a cash box of a long name with entries on it, a voucher of two
    // lines, a purchase numbered as the program numbers them and three shortages.
    void seedBackOffice() {
        // The constructor dropped `container`, so it is made again here and dropped again at the
        // end. Call this before `start`, and once per test: the ids are fixed, so a second call
        // would bring the same ones again.
        restart();
        ProductCatalogController& catalog = container->read(productCatalogProvider);
        QList<ProductCategory> categories;
        for (const auto& [id, name] : {std::pair{u"cat-drinks"_s, u"مشروبات"_s},
                                       std::pair{u"cat-snacks"_s, u"وجبات خفيفة"_s},
                                       std::pair{u"cat-clean"_s, u"منظفات"_s}}) {
            ProductCategory c;
            c.id = id;
            c.nameAr = name;
            c.nameEn = id;
            categories << c;
        }
        catalog.replaceCategories(categories);
        // Product i gets the id `prod-(i + 1)`, the next of the three categories in turn, and a
        // price that stays above its cost. For i = 2 that is `prod-3`, price 1500, cost 1150 and
        // stock 6. Stock wraps at 17, so `prod-1` has 0 and `prod-7` has 18 % 17 = 1.
        for (qsizetype i = 0; i < catalogNames.size(); ++i) {
            Product p;
            p.id = u"prod-%1"_s.arg(i + 1);
            p.sku = u"SKU-%1"_s.arg(1001 + i);
            p.barcode = u"62%1"_s.arg(1000000 + i * 7919);
            p.nameAr = catalogNames.at(i);
            p.categoryId = categories.at(i % 3).id;
            p.price = 1000 + 250 * static_cast<double>(i);
            p.cost = 750 + 200 * static_cast<double>(i);
            p.stock = static_cast<int>(i * 3 % 17);
            catalog.createProduct(p, u"branch-main"_s);
        }
        // Two transfers, one with a long note, and three shortages of each kind.
        InventoryTransfersController& transfers = container->read(inventoryTransfersProvider);
        // Here a result that counts as true stops the seeding, the reverse of the add calls, which
        // have to return true. The quantities stay within the seeded stock: `prod-2` holds 3 and
        // sends 2, `prod-5` holds 12 and sends 1, `prod-8` holds 4 and sends 3. Keep this in mind
        // when changing the stock formula.
        ASSERT_FALSE(transfers.createTransfer(u"branch-main"_s,
                                              {{u"prod-2"_s, catalogNames.at(1), 2}, {u"prod-5"_s, catalogNames.at(4), 1}},
                                              u"نقل بضاعة إلى فرع الكرخ لتغطية طلبات نهاية الأسبوع والعروض الخاصة بالمشروبات"_s,
                                              u"branch-karkh"_s));
        ASSERT_FALSE(transfers.createTransfer(u"branch-main"_s, {{u"prod-8"_s, catalogNames.at(7), 3}}, QString(),
                                              u"branch-rusafa"_s));
        // A branch with every detail filled, a cash box of a long name and a few entries on it.
        Branch detailed;
        detailed.id = u"branch-mansour"_s;
        detailed.name = u"فرع المنصور التجاري"_s;
        detailed.code = u"BR-004"_s;
        detailed.phone = u"07701234567"_s;
        detailed.managerName = u"عبد الرحمن الجبوري"_s;
        detailed.address = u"بغداد - المنصور - شارع الأميرات قرب ساحة اللقاء"_s;
        container->read(branchesProvider).addBranch(detailed);
        Account cash;
        // Tests select this account by its id to fill the statement page, and the vouchers below
        // post to it. It is placed under `acc-cash`, which has to exist already for the parent to
        // mean anything.
        cash.id = u"acc-cash-long"_s;
        cash.code = u"1119"_s;
        cash.name = u"صندوق الكاش الرئيسي"_s;
        cash.parentId = u"acc-cash"_s;
        ASSERT_TRUE(container->read(accountsProvider).addAccount(cash));
        for (int n = 0; n < 3; ++n) {
            // Debit and credit carry the same sum, so each voucher balances: 1250000, 2500000 and
            // 3750000. The large figures and the long description are what put the columns of the
            // statement and movement tables under pressure.
            Voucher v;
            v.id = u"journal-long-%1"_s.arg(n);
            v.number = u"JRV-20260419-000%1"_s.arg(n + 1);
            v.type = VoucherType::journal;
            v.date = localTime(2026, 4, 19, 9, 10 * n);
            v.branchId = u"branch-main"_s;
            v.description = u"إيداع مبيعات الوردية الصباحية في الصندوق"_s;
            v.lines = {VoucherLine{cash.id, cash.name, 1250000.0 * (n + 1), VoucherLineDirection::debit, {}},
                       VoucherLine{u"acc-capital"_s, u"رأس المال"_s, 1250000.0 * (n + 1),
                                   VoucherLineDirection::credit, {}}};
            v.totalAmount = 1250000.0 * (n + 1);
            const std::optional<JournalEntry> entry =
                container->read(journalEntriesProvider).recordVoucher(v);
            ASSERT_TRUE(entry);
            // Overwritten in each round, so it ends as the id of the last entry, the one of
            // 3750000. A test builds the route of the entry's details page from it, which works
            // only after this seeding has run.
            cashEntryId = entry->id;
        }
        // A receipt of two lines and a purchase of the morning, numbered as the program does.
        Voucher receipt;
        // The fixed id `voucher-lines` is part of the route that opens this voucher's details. One
        // line has a note and the other has none, so the table shows both a filled and an empty
        // cell.
        receipt.id = u"voucher-lines"_s;
        receipt.number = u"RCV-20260419-0007"_s;
        receipt.type = VoucherType::receipt;
        receipt.date = localTime(2026, 4, 19, 11, 5);
        receipt.branchId = u"branch-main"_s;
        receipt.description = u"تسديد دفعة من حساب شركة الرافدين"_s;
        receipt.lines = {VoucherLine{cash.id, cash.name, 1750000, VoucherLineDirection::debit,
                                     u"نقداً في الصندوق"_s},
                         VoucherLine{u"acc-capital"_s, u"رأس المال"_s, 1750000,
                                     VoucherLineDirection::credit, {}}};
        receipt.totalAmount = 1750000;
        storeVoucher(receipt);
        storePurchase(u"PUR-20260419-0012"_s, localTime(2026, 4, 19, 11, 30),
                      u"شركة الرافدين للمواد الغذائية"_s, 1485000, 2);
        ShortagesController& shortages = container->read(shortagesProvider);
        for (int n = 0; n < 3; ++n) {
            // Each shortage differs in kind: the first has a supplier and a note, the second
            // belongs to another branch, the third is typed in by hand and has no product id.
            // Their number matters, since the card check expects exactly three rows.
            ShortageEntry e;
            e.id = u"shortage-%1"_s.arg(n + 1);
            e.entryNumber = u"SHR-20260419-%1"_s.arg(n + 1, 4, 10, QChar(u'0'));
            e.itemName = n == 2 ? u"أكياس نايلون كبيرة"_s : catalogNames.at(n);
            e.productId = n == 2 ? std::nullopt : std::optional<QString>(u"prod-%1"_s.arg(n + 1));
            e.isManualItem = n == 2;
            e.quantity = 5 + n;
            e.branchId = n == 1 ? u"branch-karkh"_s : u"branch-main"_s;
            if (n == 0) {
                e.supplierId = u"sup-1"_s;
                e.supplierName = u"شركة الرافدين للمواد الغذائية"_s;
            }
            e.notes = n == 0 ? u"مطلوب قبل يوم الخميس"_s : QString();
            e.createdAt = localTime(2026, 4, 19, 9, 10 * n);
            ASSERT_TRUE(shortages.addEntry(e));
        }
        // Leaves the fixture as the constructor did, with the records in `db` and no container of
        // its own, so `start` may follow at once. Tests with more to add call `restart` first.
        container.reset();
    }

    // The order is part of the tests: the name at index i belongs to `prod-(i + 1)`, and they look
    // names up that way, `prod-5` at index 4. Inserting a name in the middle would give later
    // products other names, prices and stock. Index 7 is also the name sought among the counter's
    // tiles.
    const QStringList catalogNames = {u"شاي كرك"_s, u"عصير برتقال طازج"_s, u"مياه معدنية 500 مل"_s,
                                      u"رقائق بطاطا بالملح"_s, u"بسكويت بالشوكولاتة"_s, u"مكسرات مشكلة"_s,
                                      u"سائل غسيل الصحون"_s, u"مسحوق غسيل أوتوماتيك"_s, u"معطر جو"_s,
                                      u"قهوة عربية"_s, u"كعك بالسمسم"_s, u"مناديل ورقية"_s};
    // A journal entry of the cash box of a long name.
    QString cashEntryId;
    FakePlatformServer server;
    Translator translator{env.path(u"lang.ini"_s)};
    // Declared after the server and the translator, so that it would be destroyed before them even
    // without the explicit reset in the destructor.
    std::unique_ptr<DovrelPosApp> app;
};

// The order counts: the counter part of the back-office test starts at the first size and then
// grows to the second.
const QSize kSizes[] = {{1280, 720}, {1366, 768}};

TEST_F(QuickScreensInShellTest, TheTwoScreensShowEveryTextWholeInTheShell) {
    for (const QSize& size : kSizes) {
        SCOPED_TRACE(size.width());
        start(size);
        // The previous invoices have to stay last in this list, because the checks after the loop
        // take the current page to be that screen.
        for (const auto& [path, name] : {std::pair{u"/dashboard/daily-summary"_s, u"daily_summary"_s},
                                         std::pair{u"/dashboard/previous-invoices"_s,
                                                   u"previous_invoices"_s}}) {
            ASSERT_TRUE(openAt(path)) << path.toStdString();
            rest();
            EXPECT_EQ(cutTexts(app.get()), QStringList()) << name.toStdString();
            keepPicture(name);
            if (auto* summary = dynamic_cast<DailySummaryScreen*>(app->currentPage())) {
                // Its lines keep their figures whole; only the statement gives way.
                EXPECT_EQ(cutInTables(app.get()), QStringList());
                // The figures keep their colours once the screen stands in the shell.
                const QColor expected[] = {AppColors::green(), AppColors::errorRed(),
                                           AppColors::errorRed(), AppColors::blue()};
                // The colours belong to the cards by position: green, red, red, blue. Comparing
                // `name()` sets the colours side by side as text when one fails, and leaves their
                // transparency out.
                for (int i = 0; i < 4; ++i) {
                    auto* value = summary->cards().at(i)->findChild<QLabel*>(u"figureValue"_s);
                    ASSERT_TRUE(value);
                    EXPECT_EQ(value->palette().color(QPalette::WindowText).name(), expected[i].name()) << i;
                }
                // Its lines and branches, at the foot of the page.
                auto* page = summary->findChild<QScrollArea*>(u"dailySummaryScroll"_s);
                ASSERT_TRUE(page);
                // The foot of the page is not on view when it opens, so it is scrolled to its end,
                // and `settle` lets the new position be painted before the picture.
                page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
                settle();
                keepPicture(name + u"_foot"_s);
            }
        }
        // The list's titles run from the right in the order of the row's parts.
        auto* screen = dynamic_cast<PreviousInvoicesScreen*>(app->currentPage());
        ASSERT_TRUE(screen);
        QList<QLabel*> titles = screen->findChild<QWidget*>(u"invoiceListHeader"_s)->findChildren<QLabel*>();
        // Qt's x grows to the right in either layout direction, so sorting from large to small
        // gives the order in which a reader of Arabic meets the titles.
        std::sort(titles.begin(), titles.end(), [](QLabel* a, QLabel* b) { return a->x() > b->x(); });
        QStringList order;
        for (QLabel* t : titles) order << t->text();
        EXPECT_EQ(order, (QStringList{u"الفاتورة"_s, u"العميل"_s, u"الفرع"_s, u"النوع"_s,
                                      u"التاريخ"_s, u"الإجمالي"_s}));
        // The details of an invoice of four lines, over the list.
        screen->openDetails(3);
        // Sale n has 1 + n % 4 lines, so with the newest first, row 3 is sale 3 with its four
        // lines. A change to the seeded dates or line counts would put another invoice here.
        QDialog* details = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (details = shownDialog()) != nullptr; }, 5000));
        settle();
        EXPECT_LE(details->width(), 940);
        EXPECT_EQ(cutTexts(details), QStringList());
        keepPicture(u"previous_invoice_details"_s, details);
        details->reject();
        settle();
    }
}

TEST_F(QuickScreensInShellTest, EachHeaderActionOpensItsDialogWithItsFieldsInOrderAndWhole) {
    // One row per header entry: the button's object name, the picture's name, the dialog's exact
    // width and its captions from top to bottom. A width of 0 switches off both the width and the
    // caption check for that row, which is why its captions are empty.
    const struct {
        QString entry;
        QString picture;
        int width;  // 0: the shortage dialog keeps its own width
        QStringList captions;
    } actions[] = {
        {u"headerExpense"_s, u"quick_expense"_s, 420, {u"المبلغ"_s, u"البيان"_s, u"الحساب"_s}},
        {u"headerSuppliers"_s, u"quick_supplier"_s, 420, {u"المورد"_s, u"المبلغ"_s, u"النوع"_s}},
        {u"headerCustomers"_s, u"quick_customer"_s, 380, {u"الاسم"_s, u"رقم الهاتف"_s}},
        {u"headerDelivery"_s,
         u"quick_delivery"_s,
         460,
         {u"اسم العميل"_s, u"الهاتف"_s, u"العنوان"_s, u"السائق"_s, u"المبلغ"_s}},
        {u"headerShortages"_s, u"quick_shortage"_s, 0, {}},
    };
    for (const QSize& size : kSizes) {
        SCOPED_TRACE(size.width());
        start(size);
        ASSERT_TRUE(openAt(u"/dashboard/daily-summary"_s));
        rest();
        for (const auto& a : actions) {
            SCOPED_TRACE(a.entry.toStdString());
            QDialog* dialog = tapHeader(a.entry);
            ASSERT_TRUE(dialog);
            settle();
            if (a.width > 0) {
                EXPECT_EQ(dialog->width(), a.width);
                EXPECT_EQ(captionsTopDown(dialog), a.captions);
            }
            EXPECT_LE(dialog->height(), size.height());
            EXPECT_EQ(cutTexts(dialog), QStringList());
            keepPicture(a.picture, dialog);
            // Saved empty, every message stands under its field and the dialog still fits.
            QPushButton* save = nullptr;
            // The button is found by its caption, since the dialogs are handled alike here without
            // knowing their object names. Hidden buttons with the same caption do not count, and
            // of several visible ones the last is taken.
            for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
                if (b->text() == u"حفظ"_s && b->isVisible()) save = b;
            }
            ASSERT_TRUE(save);
            QTest::mouseClick(save, Qt::LeftButton);
            settle();
            // Still being open is the sign that the empty form was refused. It has to be settled
            // before the next lines measure the dialog again, now with its messages in it.
            ASSERT_TRUE(dialog->isVisible());
            EXPECT_LE(dialog->height(), size.height());
            EXPECT_EQ(cutTexts(dialog), QStringList());
            keepPicture(a.picture + u"_checked"_s, dialog);
            // Closed before the next entry is tapped; otherwise `shownDialog` could return this
            // one again.
            dialog->reject();
            settle();
        }
    }
}

// The screens that show figures, badges, detail buttons and switch rows, as a shop sees them in
// the program's window: every text whole at both window sizes.
TEST_F(QuickScreensInShellTest, TheScreensOfFiguresAndSwitchesShowEveryTextWhole) {
    for (const QSize& size : kSizes) {
        SCOPED_TRACE(size.width());
        start(size);
        // The entries below are written through the app's own container, so the test waits for the
        // signed-in shell before it touches it. `openAt` would wait as well, but it comes later.
        ASSERT_TRUE(QTest::qWaitFor([&] { return shell() != nullptr; }, 10000));
        // A few posted entries for the movements list.
        QString entryId;
        for (int n = 0; n < 3; ++n) {
            // Both lines of a voucher hold the same sum, 15000, 30000 and 45000 in turn, so each
            // one balances. The id gives names such as `journal-1280-0` and `journal-1366-0`.
            Voucher v;
            // The store is kept from one window size to the next: new ids each time.
            v.id = u"journal-%1-%2"_s.arg(size.width()).arg(n);
            v.number = u"JRV-20260419-000%1"_s.arg(n + 1);
            v.type = VoucherType::journal;
            v.date = localTime(2026, 4, 19, 9, 10 * n);
            v.branchId = u"branch-main"_s;
            v.description = u"قيد تسوية الصندوق الشهري"_s;
            v.lines = {VoucherLine{u"acc-cash-main"_s, u"الصندوق الرئيسي"_s, 15000.0 * (n + 1),
                                   VoucherLineDirection::debit, {}},
                       VoucherLine{u"acc-capital"_s, u"رأس المال"_s, 15000.0 * (n + 1),
                                   VoucherLineDirection::credit, {}}};
            v.totalAmount = 15000.0 * (n + 1);
            const std::optional<JournalEntry> entry =
                app->container().read(journalEntriesProvider).recordVoucher(v);
            ASSERT_TRUE(entry);
            // The last id wins and goes into the route of the details page below, so this loop has
            // to run before the list of routes is built.
            entryId = entry->id;
        }
        for (const auto& [path, name] :
             {std::pair{u"/dashboard/sales-reports"_s, u"sales_report"_s},
              std::pair{u"/dashboard/purchase-reports"_s, u"purchases_report"_s},
              std::pair{u"/dashboard/product-balances"_s, u"product_balances"_s},
              std::pair{u"/dashboard/customer-debts"_s, u"customer_debts"_s},
              std::pair{u"/dashboard/vouchers"_s, u"vouchers"_s},
              std::pair{u"/dashboard/movements"_s, u"movements"_s},
              std::pair{u"/dashboard/movements/"_s + entryId, u"movement_details"_s},
              std::pair{u"/dashboard/accounts"_s, u"accounts"_s}}) {
            ASSERT_TRUE(openAt(path)) << path.toStdString();
            rest();
            EXPECT_EQ(cutTexts(app.get()), QStringList()) << name.toStdString();
            keepPicture(name);
            // Comes after the picture, so the picture shows the size that the screen really forced
            // on the window, and before the next screen, so that one does not inherit it.
            expectWindowKept(size, name);
            // Found only on pages that scroll as a report; the others get null and are done after
            // their first picture.
            if (auto* page = app->currentPage()->findChild<QScrollArea*>(u"reportPageScroll"_s)) {
                page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
                settle();
                keepPicture(name + u"_foot"_s);
            }
        }
        ASSERT_TRUE(openAt(u"/dashboard/settings"_s));
        auto* settings = dynamic_cast<SettingsScreen*>(app->currentPage());
        ASSERT_TRUE(settings);
        for (const auto& [section, name] :
             {std::pair{SettingsSection::pos, u"settings_pos"_s},
              std::pair{SettingsSection::system, u"settings_system"_s},
              std::pair{SettingsSection::updates, u"settings_updates"_s},
              std::pair{SettingsSection::printers, u"settings_printers"_s}}) {
            // The section's enum value serves as its index in the screen. The screen object stays
            // the same while sections change, so the pointer is taken once, and `rest` is needed
            // again because the content is new.
            settings->select(static_cast<int>(section));
            rest();
            EXPECT_EQ(cutTexts(app.get()), QStringList()) << name.toStdString();
            keepPicture(name);
            expectWindowKept(size, name);
        }
    }
}

// The back-office screens in the program's window, with a catalog of a dozen products in three
// categories: every text is whole, and each is kept as a picture when asked.
TEST_F(QuickScreensInShellTest, TheBackOfficeScreensShowEveryTextWholeInTheShell) {
    // Stands outside the loop over sizes, because the ids are fixed and the records stay in the
    // database from one start to the next.
    seedBackOffice();

    for (const QSize& size : kSizes) {
        SCOPED_TRACE(size.width());
        start(size);
        for (const auto& [path, name] :
             {std::pair{u"/dashboard/users"_s, u"users"_s},
              std::pair{u"/dashboard/branches"_s, u"branches"_s},
              std::pair{u"/dashboard/accounts"_s, u"accounts"_s},
              std::pair{u"/dashboard/statements"_s, u"statement"_s},
              std::pair{u"/dashboard/sales-invoice"_s, u"sales_invoice"_s},
              std::pair{u"/dashboard/vouchers/new"_s, u"voucher_editor"_s},
              std::pair{u"/dashboard/work-sessions"_s, u"work_sessions"_s},
              std::pair{u"/dashboard/product-categories"_s, u"product_categories"_s},
              std::pair{u"/dashboard/products"_s, u"products"_s},
              std::pair{u"/dashboard/inventory-transfer"_s, u"inventory_transfer"_s},
              std::pair{u"/dashboard/shortages"_s, u"shortages"_s},
              std::pair{u"/dashboard/purchases"_s, u"purchases"_s},
              std::pair{u"/dashboard/barcode-print"_s, u"barcode_print"_s},
              std::pair{u"/dashboard/product-balances"_s, u"product_balances"_s},
              std::pair{u"/dashboard/settings"_s, u"settings"_s}}) {
            SCOPED_TRACE(name.toStdString());
            // Both cases prepare state before the page opens: the statement needs a chosen account
            // to have rows, and the invoice needs lines. They write to the app's container ahead
            // of `openAt`, so each waits for the shell itself.
            if (name == u"statement"_s) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return shell() != nullptr; }, 10000));
                app->container().read(selectedAccountProvider).set(u"acc-cash-long"_s);
            } else if (name == u"sales_invoice"_s) {
                // Two lines, so that the table and its line actions show.
                ASSERT_TRUE(QTest::qWaitFor([&] { return shell() != nullptr; }, 10000));
                for (const QString& id : {u"prod-2"_s, u"prod-5"_s}) {
                    Product product;
                    product.id = id;
                    // Takes the last digit of the id as the position in the name list, 5 - 1 = 4
                    // for `prod-5`. That holds for ids of one digit; `prod-12` would be read as 2.
                    product.nameAr = catalogNames.at(id.right(1).toInt() - 1);
                    product.price = 2750;
                    app->container().read(salesProvider).addProduct(product);
                }
            }
            ASSERT_TRUE(openAt(path)) << path.toStdString();
            rest();
            EXPECT_EQ(cutTexts(app.get()), QStringList());
            // Tables narrower than their columns keep their figures and actions in sight.
            if (QStringList{u"branches"_s, u"accounts"_s, u"statement"_s, u"sales_invoice"_s,
                            u"inventory_transfer"_s}
                    .contains(name)) {
                EXPECT_EQ(cutInTables(app.get()), QStringList());
            }
            keepPicture(name);
            expectWindowKept(size, name);
            QWidget* page = app->currentPage();
            if (name == u"users"_s) {
                if (auto* tabs = page->findChild<QTabWidget*>()) {
                    // The second tab is looked at with the same checks, and the first is shown
                    // again before the test looks for the add button.
                    tabs->setCurrentIndex(1);  // the roles and their pills
                    rest();
                    EXPECT_EQ(cutTexts(app.get()), QStringList());
                    keepPicture(u"users_roles"_s);
                    tabs->setCurrentIndex(0);
                    settle();
                }
                auto* add = page->findChild<QPushButton*>(u"addUser"_s);
                ASSERT_TRUE(add);
                QTest::mouseClick(add, Qt::LeftButton);
                QDialog* editor = nullptr;
                ASSERT_TRUE(QTest::qWaitFor([&] { return (editor = shownDialog()) != nullptr; }, 5000));
                settle();
                EXPECT_LE(editor->height(), size.height());
                EXPECT_EQ(cutTexts(editor), QStringList());
                keepPicture(u"users_add"_s, editor);
                editor->reject();
                settle();
            } else if (name == u"branches"_s) {
                auto* add = page->findChild<QPushButton*>(u"addBranch"_s);
                ASSERT_TRUE(add);
                QTest::mouseClick(add, Qt::LeftButton);
                QDialog* dialog = nullptr;
                ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = shownDialog()) != nullptr; }, 5000));
                settle();
                EXPECT_EQ(cutTexts(dialog), QStringList());
                keepPicture(u"branch_dialog"_s, dialog);
                dialog->reject();
                settle();
            } else if (auto* products = dynamic_cast<ProductsScreen*>(page)) {
                QTest::mouseClick(products->button("listMode"), Qt::LeftButton);
                rest();
                EXPECT_EQ(cutTexts(app.get()), QStringList());
                // The list shows a useful number of rows under its header.
                QListView* list = products->findChild<QListView*>(u"productsList"_s);
                ASSERT_TRUE(list);
                // The height of a row is measured from the first item, so the list has to be laid
                // out by then, which the `rest` above sees to. A height of 0 would make the next
                // check pass with nothing to show, so it is ruled out first.
                const QRect first = list->visualRect(products->model()->index(0, 0));
                ASSERT_GT(first.height(), 0);
                // At least four and a half rows: the header once left three and a half.
                EXPECT_GE(2 * list->viewport()->height(), 9 * first.height())
                    << list->viewport()->height();
                keepPicture(u"products_list"_s);
                QTest::mouseClick(products->button("gridMode"), Qt::LeftButton);
                // Back in the grid, one product is ticked before the bulk dialog opens, so that
                // the dialog has something to act on.
                products->toggleSelection(u"prod-1"_s, true);
                products->showBulkActions();
                QDialog* bulk = nullptr;
                ASSERT_TRUE(QTest::qWaitFor([&] { return (bulk = shownDialog()) != nullptr; }, 5000));
                settle();
                EXPECT_EQ(cutTexts(bulk), QStringList());
                keepPicture(u"products_bulk_actions"_s, bulk);
                bulk->reject();
                settle();
                products->openEditor(std::nullopt);
                QDialog* editor = nullptr;
                ASSERT_TRUE(QTest::qWaitFor([&] { return (editor = shownDialog()) != nullptr; }, 5000));
                settle();
                EXPECT_LE(editor->height(), size.height());
                keepPicture(u"product_editor"_s, editor);
                editor->reject();
                settle();
            } else if (auto* shortagesPage = dynamic_cast<ShortagesScreen*>(page)) {
                // The cards' pills are painted, so the widget check above does not see them.
                QListView* list = shortagesPage->list();
                const auto* cards = dynamic_cast<ShortageCardDelegate*>(list->itemDelegate());
                ASSERT_TRUE(cards);
                // The three seeded shortages lie in two branches, so this also shows that the list
                // is not narrowed to one of them. With fewer rows the loop below would check less
                // than it seems to.
                ASSERT_EQ(shortagesPage->listModel()->rowCount(), 3);
                for (int row = 0; row < 3; ++row) {
                    // The option is filled by hand with what the view would pass when painting:
                    // the item's rectangle, the reading direction and the widget. `pills` works
                    // out the badges' places from it, so a wrong direction here would test a
                    // layout that nobody sees.
                    QStyleOptionViewItem option;
                    option.rect = list->visualRect(shortagesPage->listModel()->index(row));
                    option.direction = list->layoutDirection();
                    option.widget = list;
                    // The card is four pixels shorter than its row at the top and at the bottom: a
                    // row of 100 px holds a card of 92. A pill has to stay inside the card, not
                    // merely inside the row, and the character 0x2026 in its text would show that
                    // it was cut.
                    const QRect card = option.rect.adjusted(0, 4, 0, -4);
                    for (const auto& pill : cards->pills(option, shortagesPage->listModel()->index(row))) {
                        EXPECT_FALSE(pill.text.contains(QChar(0x2026))) << pill.text.toStdString();
                        EXPECT_TRUE(card.contains(pill.rect)) << pill.text.toStdString();
                    }
                }
            } else if (auto* settings = dynamic_cast<SettingsScreen*>(page)) {
                for (const auto& [section, picture] :
                     {std::pair{SettingsSection::invoice, u"settings_invoice_design"_s},
                      std::pair{SettingsSection::label, u"settings_label_design"_s}}) {
                    settings->select(static_cast<int>(section));
                    rest();
                    EXPECT_EQ(cutTexts(app.get()), QStringList());
                    keepPicture(picture);
                    expectWindowKept(size, picture);
                }
            }
        }
    }

    // The counter: a shift opened there is said in a snack, which a change of the window's size
    // does not end; the held invoices stand over a dimmed page.
    start(kSizes[0]);
    // A fresh start leaves no dialog or page from the walk behind. The seeds open no shift in this
    // test, so the counter shows the panel that asks for one.
    ASSERT_TRUE(openAt(u"/dashboard/pos"_s));
    rest();
    auto* pos = dynamic_cast<PosScreen*>(app->currentPage());
    ASSERT_TRUE(pos);
    ASSERT_TRUE(pos->shiftPanel()->isVisible());
    QTest::mouseClick(pos->shiftPanel()->openButton(), Qt::LeftButton);
    OpenWorkShiftDialog* opening = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Looked up by type below the window, because the test needs the dialog's own buttons.
            // The dialog may exist before it is shown, so being found is not enough.
            opening = app->findChild<OpenWorkShiftDialog*>();
            return opening && opening->isVisible();
        },
        5000));
    QTest::mouseClick(opening->buttons()->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pos->snackBar()->isVisible(); }, 5000));
    settle();
    EXPECT_EQ(cutTexts(app.get()), QStringList());
    keepPicture(u"pos_shift_opened"_s);
    app->resize(kSizes[1]);
    settle();
    EXPECT_TRUE(pos->snackBar()->isVisible());
    // Still in the middle of the counter's foot.
    const QRect snack = pos->snackBar()->geometry();
    // Twice the centre is compared with the width, which avoids halves. A snack 400 px wide in a
    // counter of 1000 runs from 300 to 699, its centre is 499 and the sum gives 998 + 1 - 1000 =
    // -1. The limit of 2 leaves about one pixel for rounding.
    EXPECT_LE(std::abs(snack.center().x() * 2 + 1 - pos->width()), 2) << snack.x();
    // `bottom()` names the last row of pixels inside the rectangle, one less than its edge, hence
    // the added 1. In a counter 700 px high the snack has to end at 676.
    EXPECT_EQ(snack.bottom() + 1, pos->height() - 24);
    EXPECT_EQ(cutTexts(app.get()), QStringList());
    keepPicture(u"pos_shift_opened"_s);

    PosController& counter = app->container().read(posControllerProvider);
    // A product goes into the cart and the cart is then put on hold, so the sheet opened below has
    // an invoice to list. The catalog was seeded, so `first()` has something to return.
    ASSERT_TRUE(counter.addProduct(app->container().read(productCatalogProvider).state().products.first()));
    ASSERT_TRUE(counter.holdCurrentInvoice(u"علي"_s));
    // The window already stands at the larger size, so the first round leaves it as it is and the
    // second shrinks it. The sheet is thus opened at both sizes within one run of the app.
    for (const QSize& size : {kSizes[1], kSizes[0]}) {
        app->resize(size);
        rest();
        QTest::mouseClick(pos->cartPanel()->heldButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return pos->cartPanel()->heldSheet() && pos->cartPanel()->heldSheet()->isVisible(); },
            5000));
        settle();
        HeldInvoicesSheet* sheet = pos->cartPanel()->heldSheet();
        EXPECT_EQ(cutTexts(sheet), QStringList());
        // The window as it is, its own backdrop included, with the sheet where it stands.
        if (const QString folder = qEnvironmentVariable("DOVREL_SCREEN_SHOTS"); !folder.isEmpty()) {
            QPixmap shot = app->grab();
            QPainter painter(&shot);
            painter.drawPixmap(app->mapFromGlobal(sheet->mapToGlobal(QPoint(0, 0))), sheet->grab());
            // The painter is still in scope when the pixmap is saved, so it is ended by hand
            // first.
            painter.end();
            EXPECT_TRUE(shot.save(u"%1/pos_held_invoices_%2x%3.png"_s.arg(folder)
                                      .arg(app->width())
                                      .arg(app->height())));
        }
        // Escape has to close the sheet before the next round; one that stayed open would meet the
        // wait above at once and be measured without having been opened at the new size.
        QTest::keyClick(pos->cartPanel()->heldSheet(), Qt::Key_Escape);
        settle();
    }
}


// Every screen with a table, its rows filled, at both window sizes: each heading and each cell of
// a column that does not give way is whole and in sight, pinned end columns included.
TEST_F(QuickScreensInShellTest, EveryTableScreenShowsItsRowsWholeAtBothSizes) {
    seedBackOffice();
    for (const QSize& size : kSizes) {
        SCOPED_TRACE(size.width());
        start(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shell() != nullptr; }, 10000));
        // The statement and the invoice would open without rows, so the account and two invoice
        // lines are set before any page is visited. This has to be done after each `start`,
        // because the app's container is new.
        app->container().read(selectedAccountProvider).set(u"acc-cash-long"_s);
        for (const QString& id : {u"prod-2"_s, u"prod-5"_s}) {
            Product product;
            product.id = id;
            product.nameAr = catalogNames.at(id.right(1).toInt() - 1);
            product.price = 2750;
            app->container().read(salesProvider).addProduct(product);
        }
        for (const auto& [path, name] :
             {std::pair{u"/dashboard/users"_s, u"users"_s},
              std::pair{u"/dashboard/branches"_s, u"branches"_s},
              std::pair{u"/dashboard/customers"_s, u"customers"_s},
              std::pair{u"/dashboard/accounts"_s, u"accounts"_s},
              std::pair{u"/dashboard/cash-boxes"_s, u"cash_boxes"_s},
              std::pair{u"/dashboard/statements"_s, u"statement"_s},
              std::pair{u"/dashboard/movements/"_s + cashEntryId, u"movement_details"_s},
              std::pair{u"/dashboard/vouchers/voucher-lines"_s, u"voucher_details"_s},
              std::pair{u"/dashboard/sales-invoice"_s, u"sales_invoice"_s},
              std::pair{u"/dashboard/inventory-transfer"_s, u"inventory_transfer"_s},
              std::pair{u"/dashboard/daily-summary"_s, u"daily_summary"_s},
              std::pair{u"/dashboard/sales-reports"_s, u"sales_report"_s},
              std::pair{u"/dashboard/purchase-reports"_s, u"purchases_report"_s}}) {
            SCOPED_TRACE(name.toStdString());
            ASSERT_TRUE(openAt(path)) << path.toStdString();
            rest();
            // A report's page scrolls down to its table.
            if (auto* page = app->currentPage()->findChild<QScrollArea*>(u"reportPageScroll"_s)) {
                page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
                settle();
            }
            // Counts the tables that are on view and hold rows. An empty table has no cells to
            // cut, so without this count a screen that failed to load its rows would pass the
            // check below.
            int filled = 0;
            for (QTableView* table : app->currentPage()->findChildren<QTableView*>()) {
                if (shownUnder(table, app.get()) && table->model() && table->model()->rowCount() > 0) {
                    ++filled;
                }
            }
            EXPECT_GT(filled, 0);
            // Joined into one line, so that a failure names the cut cells themselves.
            EXPECT_EQ(cutInTables(app.get()).join(u" | "_s).toStdString(), "");
            keepPicture(name + u"_rows"_s);
            expectWindowKept(size, name);
        }
    }
}

// A journal voucher's lines at both window sizes: each heading and field of its two starting lines
// stands whole inside its card, the note too, with room for a short note and the choices whole.
TEST_F(QuickScreensInShellTest, JournalVoucherLinesStandWholeInTheirCardAtBothSizes) {
    seedBackOffice();
    const QString note = u"تسديد فاتورة الكهرباء"_s;
    for (const QSize& size : kSizes) {
        SCOPED_TRACE(size.width());
        start(size);
        ASSERT_TRUE(openAt(u"/dashboard/vouchers/new"_s));
        VoucherFormController& form = app->container().read(voucherFormProvider);
        form.setType(VoucherType::journal);
        form.updateLineAmount(0, 1250000);
        form.updateLineNote(1, note);
        rest();
        auto* table = app->currentPage()->findChild<QTableWidget*>(u"voucherLines"_s);
        ASSERT_TRUE(table && table->isVisible());
        ASSERT_EQ(table->rowCount(), 2);
        // Climbs from the table to the nearest surrounding surface, which is the card the lines
        // have to stay inside. If there is none the walk ends at null and the assertion stops the
        // test.
        QWidget* card = table;
        while (card && !dynamic_cast<AppSurface*>(card)) card = card->parentWidget();
        ASSERT_TRUE(card);
        // Takes a rectangle in the widget's own coordinates and moves it into the card's; the size
        // stays as it is. In a card 600 px wide, a field that starts at 580 and is 40 wide ends at
        // 619 and fails.
        const auto inCard = [&](const QWidget* w, const QRect& r) {
            return card->rect().contains(QRect(w->mapTo(card, r.topLeft()), r.size()));
        };
        const QHeaderView* header = table->horizontalHeader();
        for (int column = 0; column < table->columnCount(); ++column) {
            const QString caption = table->horizontalHeaderItem(column)->text();
            SCOPED_TRACE(caption.toStdString());
            // The section's position counts from the header's viewport and includes any sideways
            // scroll, so it is mapped from the viewport and not from the header. A column scrolled
            // out of sight gets a place outside the card and fails.
            EXPECT_TRUE(inCard(header->viewport(), QRect(header->sectionViewportPosition(column), 0,
                                                         header->sectionSize(column), header->height())));
            // A text has to fit with room to spare: 8 px in a heading, 32 in a drop-down and 16 in
            // a line edit. A choice 100 px wide therefore needs a box of at least 132.
            EXPECT_LE(header->fontMetrics().horizontalAdvance(caption) + 8, header->sectionSize(column));
            for (int row = 0; row < table->rowCount(); ++row) {
                QWidget* field = table->cellWidget(row, column);
                ASSERT_TRUE(field);
                EXPECT_TRUE(inCard(field, field->rect())) << row;
                if (auto* box = qobject_cast<QComboBox*>(field)) {
                    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->currentText()) + 32, box->width())
                        << box->currentText().toStdString();
                } else if (auto* edit = qobject_cast<QLineEdit*>(field); edit && !edit->text().isEmpty()) {
                    EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()) + 16, edit->width())
                        << edit->text().toStdString();
                }
            }
        }
        // Row 1, column 3 is the note's field. Reading it back shows that the note given to the
        // controller reached the widget, so the widths above were measured with the note in place
        // and not on an empty field.
        auto* shownNote = qobject_cast<QLineEdit*>(table->cellWidget(1, 3));
        ASSERT_TRUE(shownNote);
        EXPECT_EQ(shownNote->text(), note);
        keepPicture(u"journal_voucher"_s);
    }
}

// Whether all of `w` is in sight in the window: inside every scrolled view it stands in.
bool wholeInSight(QWidget* w, QWidget* window, const QRect& part) {
    // `part` is given in the coordinates of `w`, so a caller may ask about the whole widget or a
    // single row. The result says nothing about visibility: a hidden widget also has a place, so
    // callers check `isVisible` themselves.
    QRect at(w->mapTo(window, part.topLeft()), part.size());
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        // A scroll area cuts off only what lies inside its viewport, so a widget that merely sits
        // beside it, such as a header, is not held against it. With nested views each one has to
        // contain the part: a row inside a table may still be scrolled out of the page around the
        // table.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p); area && area->viewport()->isAncestorOf(w)) {
            if (!QRect(area->viewport()->mapTo(window, QPoint()), area->viewport()->size()).contains(at)) {
                return false;
            }
        }
    }
    return window->rect().contains(at);
}

// The program's window at its least size, which a 1280x720 screen holds under a 32 px title bar
// above a 48 px taskbar: every screen of the dashboard stands whole in it, the counter's pay
// button, the sales invoice's totals and its four buttons too, and three lines of the invoice in
// every mode.
TEST_F(QuickScreensInShellTest, EveryScreenIsWholeInTheWindowAtItsLeastSize) {
    // What is left of the 720 px is 720 - 48 - 32 = 640, so the least height may not be more than
    // that. Whoever raises `kLeastSize` meets these two lines first.
    const QSize least = DovrelPosApp::kLeastSize;
    EXPECT_LE(least.width(), 1280);
    EXPECT_LE(least.height(), 720 - 48 - 32);
    start(least);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell() != nullptr; }, 10000));
    EXPECT_EQ(sizeText(app->minimumSize()), sizeText(least));
    // With a shift open the counter shows its grid and cart.
    ASSERT_TRUE(app->container().read(workSessionsProvider).openShift(std::nullopt, 0));
    // The routes come from the list of sections, so a new section is walked without a change here.
    // The voucher editor's route is added by hand.
    QStringList paths;
    for (const AppSection section : AppSections::all()) paths << AppSections::route(section);
    paths << u"/dashboard/vouchers/new"_s;
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(openAt(path));
        rest();
        // Asks the layout how small it could get with this screen in it. A need beyond the least
        // size would push the window wider or higher, and the figure says by how much, where the
        // window's size shows only that it grew.
        const QSize need = app->layout()->totalMinimumSize();
        EXPECT_LE(need.width(), least.width());
        EXPECT_LE(need.height(), least.height());
        EXPECT_EQ(cutTexts(app.get()), QStringList());
        EXPECT_EQ(cutInTables(app.get()).join(u" | "_s).toStdString(), "");
        keepPicture(u"least_"_s + AppSections::slug(AppSections::fromLocation(path)));
        expectWindowKept(least, path);
    }

    ASSERT_TRUE(openAt(u"/dashboard/sales-invoice"_s));
    rest();
    for (const char* name : {"footerTotal", "invoiceNew", "invoiceHold", "invoiceSave",
                             "invoiceSaveAndPrint"}) {
        auto* shown = app->currentPage()->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(shown && shown->isVisible()) << name;
        // A button may be in sight and still be squeezed, so its width is held against the width
        // it asks for.
        EXPECT_GE(shown->width(), shown->sizeHint().width()) << name;
        EXPECT_TRUE(app->rect().contains(QRect(shown->mapTo(app.get(), QPoint()), shown->size())))
            << name;
    }

    // Three lines, for a customer who owes from before: the credit sale shows its due date and
    // the warning, and the lines stay in sight with the page at its top.
    Customer debtor;
    debtor.id = u"cust-debtor"_s;
    debtor.name = u"شركة الرافدين للمواد الغذائية"_s;
    debtor.balance = 45000;
    debtor.branchId = u"branch-main"_s;
    ASSERT_TRUE(app->container().read(customersProvider).addCustomer(debtor));
    SalesController& sales = app->container().read(salesProvider);
    // Different ids, so that each product takes a line of its own instead of raising the quantity
    // of one. The loop below relies on three lines.
    for (int n = 0; n < 3; ++n) {
        Product product;
        product.id = u"prod-line-%1"_s.arg(n);
        product.nameAr = u"مسحوق غسيل أوتوماتيك %1"_s.arg(n + 1);
        product.price = 2750;
        sales.addProduct(product);
    }
    sales.setCustomer(debtor);
    auto* table = app->currentPage()->findChild<QTableWidget*>(u"invoiceLines"_s);
    ASSERT_TRUE(table);
    const struct {
        const char16_t* id;
        const char16_t* label;
    } payments[] = {{u"cash", u"نقدي"}, {u"card", u"بطاقة"}, {u"transfer", u"تحويل"}, {u"credit", u"آجل"}};
    // Four payments and three sale types make twelve modes, all set on the same draft while the
    // page stays open. The payment and the type decide which extra fields appear above or below
    // the lines, so each pairing is laid out and measured by itself.
    for (const auto& payment : payments) {
        for (const SaleType type : {SaleType::cash, SaleType::dineIn, SaleType::delivery}) {
            const QString mode = QString::fromUtf16(payment.id) + u"/"_s + QString::number(static_cast<int>(type));
            SCOPED_TRACE(mode.toStdString());
            sales.setPaymentMethod(QString::fromUtf16(payment.id), QString::fromUtf16(payment.label));
            sales.setSaleType(type);
            rest();
            ASSERT_EQ(table->rowCount(), 3);
            for (int row = 0; row < 3; ++row) {
                // A row has no widget of its own, so its place is built from the table: the full
                // width of the viewport at the row's current height in it.
                const QRect line(0, table->rowViewportPosition(row), table->viewport()->width(),
                                 table->rowHeight(row));
                EXPECT_TRUE(wholeInSight(table->viewport(), app.get(), line)) << row;
            }
            for (const char* name : {"footerTotal", "invoiceSave", "invoiceSaveAndPrint", "invoiceDueDate",
                                     "invoiceDebtWarning"}) {
                auto* shown = app->currentPage()->findChild<QWidget*>(QString::fromLatin1(name));
                ASSERT_TRUE(shown) << name;
                // The due date and the warning may be hidden under other payments, and a hidden
                // widget is skipped there. When the payment is `creditPaymentId` the expectation
                // fails for any hidden one, so under credit the five names have to be visible.
                if (!shown->isVisible()) {
                    EXPECT_NE(QString::fromUtf16(payment.id), SaleIds::creditPaymentId) << name;
                    continue;
                }
                EXPECT_TRUE(wholeInSight(shown, app.get(), shown->rect())) << name;
            }
            EXPECT_EQ(cutTexts(app.get()), QStringList());
            // The file name holds the payment but not the sale type, so a picture for each type
            // would overwrite the one before; only the cash sale's is kept.
            if (type == SaleType::cash) keepPicture(u"least_sales_invoice_"_s + QString::fromUtf16(payment.id));
        }
    }

    // The counter with a long cart: the lines scroll, the total and the pay button stay in sight.
    PosController& counter = app->container().read(posControllerProvider);
    // Eight different ids are meant to give eight lines, more than the cart can show at the least
    // size. The products are made here and are not in the catalog, so they carry their own stock
    // of 50.
    for (int n = 0; n < 8; ++n) {
        Product product;
        product.id = u"prod-cart-%1"_s.arg(n);
        product.nameAr = u"عصير برتقال طازج %1"_s.arg(n + 1);
        product.price = 1500;
        product.stock = 50;
        ASSERT_TRUE(counter.addProduct(product, PosController::QuantityFocus::keep));
    }
    ASSERT_TRUE(openAt(u"/dashboard/pos"_s));
    rest();
    for (const char* name : {"payNowButton", "saveSaleButton", "cartTotal"}) {
        auto* shown = app->currentPage()->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(shown && shown->isVisible()) << name;
        EXPECT_GE(shown->width(), shown->sizeHint().width()) << name;
        // The height is checked as well as the width: with a long cart it is the height that runs
        // short, and a button pressed flat would still count as visible.
        EXPECT_GE(shown->height(), shown->sizeHint().height()) << name;
        EXPECT_TRUE(wholeInSight(shown, app.get(), shown->rect())) << name;
    }
    EXPECT_EQ(cutTexts(app.get()), QStringList());
    keepPicture(u"least_pos_cart"_s);
}


// Every screen of the dashboard at the window's least size: a wheel over any drop-down, number
// box or date field the user is not in leaves it as it was, and the page or list around it
// scrolls where it scrolls.
TEST_F(QuickScreensInShellTest, TheWheelChangesNoFieldTheUserIsNotInOnAnyScreen) {
    start(DovrelPosApp::kLeastSize);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell() != nullptr; }, 10000));
    ASSERT_TRUE(app->container().read(workSessionsProvider).openShift(std::nullopt, 0));
    QStringList paths;
    for (const AppSection section : AppSections::all()) paths << AppSections::route(section);
    paths << u"/dashboard/vouchers/new"_s;
    // Adds up what the walk met on each screen, and `withFields` keeps the routes where it found
    // at least one field. Both are there for the checks after the loop, which make sure that the
    // walk really tried something.
    WheelPassed passed;
    QStringList withFields;
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(openAt(path));
        rest();
        const WheelPassed here = wheelOverEveryField(app.get());
        if (here.fields > 0) withFields << path;
        passed.fields += here.fields;
        passed.scrolled += here.scrolled;
    }
    // These four are known to have fields, so an empty result on one of them means that the search
    // missed them, not that the wheel left them alone. The sums that follow guard the walk as a
    // whole: more than twenty fields, and at least one place where the page moved.
    for (const AppSection section : {AppSection::salesInvoice, AppSection::salesReports,
                                     AppSection::purchaseReports, AppSection::customerDebts}) {
        EXPECT_TRUE(withFields.contains(AppSections::route(section)))
            << AppSections::route(section).toStdString();
    }
    EXPECT_GT(passed.fields, 20);
    EXPECT_GT(passed.scrolled, 0);
}

// The walk's own tries: on the sales invoice three notches over "الدفع" and one over "العميل"
// while the page scrolls; on the sales report one over "العميل" and one over "الفرع". Nothing
// changes, the sale stays a cash sale of nobody, the report keeps its figures; in a drop-down the
// user has entered, the wheel picks as usual.
TEST_F(QuickScreensInShellTest, TheWheelOverTheInvoicesAndTheReportsDropDownsLeavesThemAsTheyWere) {
    Customer debtor;
    debtor.id = u"cust-abu-ali"_s;
    debtor.name = u"أبو علي"_s;
    debtor.balance = 10000;
    debtor.branchId = u"branch-main"_s;
    start(DovrelPosApp::kLeastSize);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell() != nullptr; }, 10000));
    // Added before the invoice opens, so the customer list has someone the wheel could have
    // picked. With his balance of 10000, a credit sale to him would also bring up the warning that
    // is checked below.
    ASSERT_TRUE(app->container().read(customersProvider).addCustomer(debtor));
    ASSERT_TRUE(openAt(AppSections::route(AppSection::salesInvoice)));
    rest();
    QWidget* invoice = app->currentPage();
    auto* payment = invoice->findChild<QComboBox*>(u"invoicePayment"_s);
    auto* customer = invoice->findChild<QComboBox*>(u"invoiceCustomer"_s);
    auto* warning = invoice->findChild<QWidget*>(u"invoiceDebtWarning"_s);
    ASSERT_TRUE(payment && customer && warning);
    ASSERT_EQ(payment->currentText(), u"نقدي"_s);
    // The text for no customer is taken from the box itself, so the test does not depend on its
    // wording.
    const QString nobody = customer->currentText();
    // A reference and not a copy, so the checks after the wheel read the draft as it is then.
    const SalesController& sales = app->container().read(salesProvider);
    // Null when nothing around the box scrolls at this size; the scroll check is then left out.
    // The position is read before the wheel turns, since only the difference tells whether the
    // page took it.
    QScrollBar* page = barThatScrolls(payment, 1);
    const int pageAt = page ? page->value() : 0;
    wheelOver(payment, 3);
    wheelOver(customer, 1);
    EXPECT_EQ(payment->currentText(), u"نقدي"_s);
    EXPECT_EQ(customer->currentText(), nobody);
    // The draft is checked besides the boxes, because a box could show its old text while the sale
    // behind it had changed.
    EXPECT_NE(sales.state().draft.paymentMethodId, SaleIds::creditPaymentId);
    EXPECT_FALSE(sales.state().draft.customerId.has_value());
    EXPECT_FALSE(warning->isVisible());
    if (page) {
        EXPECT_GT(page->value(), pageAt);
    }

    ASSERT_TRUE(openAt(AppSections::route(AppSection::salesReports)));
    rest();
    QWidget* report = app->currentPage();
    auto* party = report->findChild<QComboBox*>(u"reportParty"_s);
    auto* branch = report->findChild<QComboBox*>(u"reportBranch"_s);
    ASSERT_TRUE(party && branch);
    ASSERT_EQ(party->currentText(), u"كل العملاء"_s);
    ASSERT_EQ(branch->currentText(), u"كل الفروع"_s);
    // With a single entry the wheel would have nothing to move to, and an unchanged box would
    // prove nothing. The same goes for the branches on the next line.
    ASSERT_GT(party->count(), 1);
    ASSERT_GT(branch->count(), 1);
    // The texts of the labels on view, in the order of the object tree, stand for the report's
    // figures. They are gathered the same way after the wheel, so a report that was worked out
    // again for another customer or branch would differ.
    QStringList figures;
    for (QLabel* label : report->findChildren<QLabel*>()) {
        if (shownUnder(label, report)) figures << label->text();
    }
    QScrollBar* reportPage = barThatScrolls(branch, 1);
    const int reportAt = reportPage ? reportPage->value() : 0;
    wheelOver(party, 1);
    wheelOver(branch, 1);
    // Gives a report that did react the time to show it; without this the figures could be read
    // before they changed.
    settle();
    EXPECT_EQ(party->currentText(), u"كل العملاء"_s);
    EXPECT_EQ(branch->currentText(), u"كل الفروع"_s);
    QStringList figuresAfter;
    for (QLabel* label : report->findChildren<QLabel*>()) {
        if (shownUnder(label, report)) figuresAfter << label->text();
    }
    EXPECT_EQ(figuresAfter, figures);
    if (reportPage) {
        EXPECT_GT(reportPage->value(), reportAt);
    }

    // Entered, by the tab key as a user does, the drop-down takes the wheel.
    app->activateWindow();
    // A widget has the focus only in an active window, so the window is brought forward and waited
    // for first. The focus is then given with the tab key's reason, as a reason may decide how a
    // box treats the wheel.
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.get()));
    party->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(party->hasFocus());
    wheelOver(party, 1);
    // One notch moves from the first entry to the second. This is the other half of the rule: a
    // box that ignored the wheel in any state would pass the checks above and fail here.
    EXPECT_EQ(party->currentIndex(), 1);
    EXPECT_NE(party->currentText(), u"كل العملاء"_s);
}

// The least size and the free areas of 1280x720 and 1366x768 screens under a title bar and a
// 48 px taskbar.
const QSize kSmallSizes[] = {{1250, 640}, {1280, 653}, {1366, 701}};

// At the smallest sizes the users' list shows three whole rows, its page scrolling to give them
// room where the window is short.
TEST_F(QuickScreensInShellTest, TheUsersListShowsThreeRowsAtTheSmallestSizes) {
    seedBackOffice();
    // The back-office seeding dropped its container, so another is made for the users added here
    // and is dropped again before the first `start`.
    restart();
    UsersController& users = container->read(usersProvider);
    for (const auto& [id, name] : {std::pair{u"user-2"_s, u"مريم الكعبي"_s},
                                   std::pair{u"user-3"_s, u"حسين علي الموسوي"_s},
                                   std::pair{u"user-4"_s, u"زهراء كاظم"_s}}) {
        SystemUser user;
        user.id = id;
        user.name = name;
        user.username = id;
        user.email = id + u"@dovrel.pos.local"_s;
        users.addUser(user);
    }
    container.reset();
    for (const QSize& size : kSmallSizes) {
        SCOPED_TRACE(sizeText(size));
        start(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shell() != nullptr; }, 10000));
        ASSERT_TRUE(openAt(u"/dashboard/users"_s));
        rest();
        auto* table = app->currentPage()->findChild<QTableView*>(u"usersTable"_s);
        ASSERT_TRUE(table && table->isVisible());
        // At least three rows are needed before the next line can say anything about three rows
        // being shown.
        ASSERT_GE(table->model()->rowCount(), 3);
        EXPECT_EQ(shortLists(app.get()), QStringList());
        keepPicture(u"small_users"_s);
        expectWindowKept(size, u"users"_s);
    }
}

// At the smallest sizes every list of every screen, its records seeded, shows three whole rows
// (its page scrolling to give them room where the window is short), and each line of a table
// whose cells are fields stands whole with its fields as tall as they ask.
TEST_F(QuickScreensInShellTest, EveryListShowsThreeRowsAtTheSmallestSizes) {
    seedBackOffice();
    restart();
    // Opened once through the fixture's container, ahead of the loop, and not anew for each window
    // size.
    ASSERT_TRUE(container->read(workSessionsProvider).openShift(std::nullopt, 0));
    container.reset();
    QStringList paths;
    for (const AppSection section : AppSections::all()) paths << AppSections::route(section);
    paths << u"/dashboard/vouchers/new"_s;
    for (const QSize& size : kSmallSizes) {
        SCOPED_TRACE(sizeText(size));
        start(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shell() != nullptr; }, 10000));
        SalesController& sales = app->container().read(salesProvider);
        // Starts from the number of lines that the draft already has, so it ends at three however
        // many were there: with one line it adds `prod-2` and `prod-3`, with three it adds
        // nothing.
        for (qsizetype n = sales.state().draft.items.size(); n < 3; ++n) {
            Product product;
            product.id = u"prod-%1"_s.arg(n + 1);
            product.nameAr = catalogNames.at(n);
            product.price = 2750;
            sales.addProduct(product);
        }
        // The form lives in the container, so its type can be chosen before the page is visited. A
        // journal voucher gives the lines table more than one row, which the check in the loop
        // asks for.
        app->container().read(voucherFormProvider).setType(VoucherType::journal);
        for (const QString& path : paths) {
            SCOPED_TRACE(path.toStdString());
            ASSERT_TRUE(openAt(path));
            rest();
            EXPECT_EQ(shortLists(app.get()), QStringList());
            // Only two tables have fields as cells. On other pages the search returns null and the
            // check is skipped; where one is on view, it has to have several lines, so that more
            // than the first is measured.
            for (const char* name : {"invoiceLines", "voucherLines"}) {
                auto* table = app->currentPage()->findChild<QTableView*>(QString::fromLatin1(name));
                if (table && shownUnder(table, app.get())) {
                    EXPECT_GT(table->model()->rowCount(), 1) << name;
                    EXPECT_EQ(tableLinesCut(table), QStringList()) << name;
                }
            }
            // Pictures are kept at the middle size alone, while the checks run at the three.
            if (size == kSmallSizes[1]) {
                keepPicture(u"small_"_s + AppSections::slug(AppSections::fromLocation(path)));
            }
            expectWindowKept(size, path);
        }
    }
}

// At the smallest sizes each line of a lines panel stands whole: the purchase's lines and a
// journal voucher's.
TEST_F(QuickScreensInShellTest, EachLineOfALinesPanelStandsWholeAtTheSmallestSizes) {
    seedBackOffice();
    for (const QSize& size : kSmallSizes) {
        SCOPED_TRACE(sizeText(size));
        start(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shell() != nullptr; }, 10000));
        ProviderContainer& c = app->container();
        // Three products per size, `prod-6` to `prod-8`. The names sit one position lower than the
        // ids, at index 5 to 7. They go into the purchase as well as the sale, and need a cost for
        // the one and a price for the other.
        for (int n = 0; n < 3; ++n) {
            Product product;
            product.id = u"prod-%1"_s.arg(n + 6);
            product.nameAr = catalogNames.at(n + 5);
            product.cost = 1250;
            product.price = 2750;
            c.read(purchaseProvider).addProduct(product);
            c.read(salesProvider).addProduct(product);
        }

        ASSERT_TRUE(openAt(u"/dashboard/purchases"_s));
        rest();
        auto* panel = app->currentPage()->findChild<QScrollArea*>(u"purchasesLines"_s);
        ASSERT_TRUE(panel && panel->isVisible());
        QList<QWidget*> lines;
        // Only direct children of the panel's content are taken, and only those of the row type,
        // so the fields inside a row are not counted as rows. The count is then asserted, because
        // an empty list would have no cut line to report.
        for (QWidget* w : panel->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (dynamic_cast<PurchaseLineRow*>(w) && w->isVisible()) lines << w;
        }
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(linesCut(panel, lines), QStringList());
        keepPicture(u"small_purchases"_s);
        expectWindowKept(size, u"purchases"_s);

        ASSERT_TRUE(openAt(u"/dashboard/vouchers/new"_s));
        // Set after the page is open, so the lines table is rebuilt in view; `rest` has to come
        // after it and before the table is looked up and measured.
        c.read(voucherFormProvider).setType(VoucherType::journal);
        rest();
        auto* voucher = app->currentPage()->findChild<QTableWidget*>(u"voucherLines"_s);
        ASSERT_TRUE(voucher && voucher->isVisible());
        EXPECT_EQ(tableLinesCut(voucher), QStringList());
        expectWindowKept(size, u"voucher"_s);
    }
}

// At the smallest sizes the sales invoice's save notice covers none of its buttons ("جديد" stood
// under it), and a counter tile's long name reads whole in its tip.
TEST_F(QuickScreensInShellTest, TheSaveNoticeCoversNoControlAtTheSmallestSizes) {
    seedBackOffice();
    restart();
    ASSERT_TRUE(container->read(workSessionsProvider).openShift(std::nullopt, 0));
    container.reset();
    for (const QSize& size : kSmallSizes) {
        SCOPED_TRACE(sizeText(size));
        start(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shell() != nullptr; }, 10000));
        // The invoice gets one line, so that the save has something to work on.
        Product product;
        product.id = u"prod-8"_s;
        product.nameAr = u"مسحوق غسيل أوتوماتيك"_s;
        product.price = 2750;
        app->container().read(salesProvider).addProduct(product);
        ASSERT_TRUE(openAt(u"/dashboard/sales-invoice"_s));
        rest();
        auto* save = app->currentPage()->findChild<QPushButton*>(u"invoiceSave"_s);
        ASSERT_TRUE(save && save->isVisible());
        QTest::mouseClick(save, Qt::LeftButton);
        auto* notice = app->currentPage()->findChild<SnackBar*>(u"invoiceSnackBar"_s);
        ASSERT_TRUE(notice);
        // The notice is part of the page before it is shown, so finding it is not enough and its
        // appearance is waited for. Measured earlier, it would have no final place and might cover
        // nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return notice->isVisible(); }, 3000));
        EXPECT_FALSE(notice->text().isEmpty());  // whatever the save says, it stands clear
        EXPECT_EQ(controlsCovered(notice, app.get()), QStringList());
        keepPicture(u"small_invoice_saved"_s);
        expectWindowKept(size, u"sales invoice"_s);
    }

    ASSERT_TRUE(openAt(u"/dashboard/pos"_s));
    rest();
    auto* grid = app->currentPage()->findChild<QListView*>(u"posGrid"_s);
    ASSERT_TRUE(grid);
    // The app is still the one of the last size in the loop. The grid may be filled after the page
    // has come up, so its rows are waited for before the search.
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->model()->rowCount() > 0; }, 5000));
    bool found = false;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const QModelIndex tile = grid->model()->index(row, 0);
        if (tile.data().toString() != u"مسحوق غسيل أوتوماتيك"_s) continue;
        // Rows of other names are passed over, so `found` has to show that the tile was there at
        // all. The name is index 7 of `catalogNames`, seeded as `prod-8`.
        found = true;
        EXPECT_EQ(tile.data(Qt::ToolTipRole).toString(), u"مسحوق غسيل أوتوماتيك"_s);
    }
    EXPECT_TRUE(found);
    keepPicture(u"small_pos"_s);
}


// At the smallest sizes each back-office list shows three whole rows of what it holds, its page
// scrolling to give them room where the window is short, with the page's main action in sight as
// it opens: the chart of accounts on both its routes, an account's statement, the journal's
// movements, the vouchers, the customers' debts and the products' balances.
TEST_F(QuickScreensInShellTest, TheBackOfficeListsShowThreeRowsAtTheSmallestSizes) {
    seedBackOffice();
    restart();
    // Three customers who owe, so that the debts list holds three rows whatever the sales left.
    for (int n = 0; n < 3; ++n) {
        // The balances are 25000, 50000 and 75000. They are set directly on the customers, so
        // these rows do not depend on the half-paid sales of the seeds.
        Customer debtor;
        debtor.id = u"cust-debtor-%1"_s.arg(n);
        debtor.name = u"مدين رقم %1"_s.arg(n + 1);
        debtor.phone = u"07711112%1"_s.arg(100 + n);
        debtor.balance = 25000.0 * (n + 1);
        debtor.branchId = u"branch-main"_s;
        ASSERT_TRUE(container->read(customersProvider).addCustomer(debtor));
    }
    container.reset();
    // Each row names a route, the list it has to show and the button that has to be reachable.
    // Accounts and cash boxes share the same names for both, so only the route tells them apart.
    const struct {
        QString path;
        QString list;
        QString action;  // in sight as the page opens
    } screens[] = {{u"/dashboard/accounts"_s, u"accountsTable"_s, u"addAccount"_s},
                   {u"/dashboard/cash-boxes"_s, u"accountsTable"_s, u"addAccount"_s},
                   {u"/dashboard/statements"_s, u"statementTable"_s, u"statementCsv"_s},
                   {u"/dashboard/movements"_s, u"movementsList"_s, u"movementsCsv"_s},
                   {u"/dashboard/vouchers"_s, u"vouchersList"_s, u"newVoucherButton"_s},
                   {u"/dashboard/customer-debts"_s, u"customerDebtsList"_s, u"debtsPayButton"_s},
                   {u"/dashboard/product-balances"_s, u"productBalancesList"_s, u"balancesCsvButton"_s}};
    for (const QSize& size : kSmallSizes) {
        SCOPED_TRACE(sizeText(size));
        start(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shell() != nullptr; }, 10000));
        app->container().read(selectedAccountProvider).set(u"acc-cash-long"_s);
        for (const auto& screen : screens) {
            SCOPED_TRACE(screen.path.toStdString());
            ASSERT_TRUE(openAt(screen.path));
            rest();
            auto* list = app->currentPage()->findChild<QAbstractItemView*>(screen.list);
            ASSERT_TRUE(list && list->isVisible());
            ASSERT_GE(list->model()->rowCount(), 3);
            EXPECT_EQ(shortLists(app.get()), QStringList());
            EXPECT_EQ(cutTexts(app.get()), QStringList());
            auto* action = app->currentPage()->findChild<QWidget*>(screen.action);
            ASSERT_TRUE(action && action->isVisible());
            // Nothing on the page has been scrolled by the test at this point, so this is the
            // place where the button stands when the user arrives. A button further down a
            // scrolling page would count as visible and still fail here.
            EXPECT_TRUE(wholeInSight(action, app.get(), action->rect()));
            keepPicture(u"small_"_s + AppSections::slug(AppSections::fromLocation(screen.path)));
            expectWindowKept(size, screen.path);
        }
    }
}

// The cells of the table's other columns that its pinned end columns lie over, in the rows in
// sight: the part of each cell inside the table's view, against the pinned view.
QStringList coveredByPinned(const QTableView* table) {
    // An empty result has two meanings: no cell is covered, or there is no pinned view on show to
    // cover any. Callers that need the first meaning make sure beforehand that the pinned view is
    // visible.
    QStringList covered;
    const PinnedEndColumns* pinned = PinnedEndColumns::of(table);
    if (!pinned || !pinned->view()->isVisible() || !table->model()) return covered;
    const QRect area = table->viewport()->geometry();
    const QRect over = pinned->view()->geometry();
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        // Stops before the first pinned column. The table keeps the pinned columns as well,
        // underneath their own view, so counting them would report each as covered.
        for (int column = 0; column < pinned->firstPinned(); ++column) {
            const QModelIndex cell = table->model()->index(row, column);
            // `visualRect` counts from the viewport and the pinned view's place from the table, so
            // the cell is shifted by the viewport's corner before the two are compared. With a
            // viewport starting at y = 30, a cell at y = 0 lies at 30 in the table. The part
            // outside the viewport is then cut away, since nobody sees it.
            const QRect shown = table->visualRect(cell).translated(area.topLeft()) & area;
            // Touching is not covering: a cell whose last pixel is 419 beside a pinned view that
            // starts at 420 shares no pixel with it, and one pixel more would be reported.
            if (!shown.isEmpty() && shown.intersects(over)) {
                covered << u"%1/%2: %3"_s.arg(row).arg(column).arg(cell.data().toString());
            }
        }
    }
    return covered;
}

// At the smallest sizes the daily summary's pinned figure and kind stand beside its lines, never
// over the statement: the lines scroll sideways to it, and scrolled to their end each statement
// is whole in sight, or cut with "…" and whole in its tip.
TEST_F(QuickScreensInShellTest, TheDailySummaryStatementsLieUnderNoPinnedColumnAtTheSmallestSizes) {
    // Stored straight into `db`, so no container is needed. The description is long on purpose for
    // the checks below: it has to be wider than the statement column can easily give.
    Voucher wages;
    wages.id = u"voucher-wages"_s;
    wages.number = u"V-0310"_s;
    wages.type = VoucherType::payment;
    wages.date = localTime(2026, 4, 19, 9, 40);
    wages.branchId = u"branch-main"_s;
    wages.description = u"أجور عمال التنظيف والحراسة الليلية لشهر نيسان في الفرع الرئيسي"_s;
    wages.totalAmount = 95000;
    storeVoucher(wages);
    for (const QSize& size : kSmallSizes) {
        SCOPED_TRACE(sizeText(size));
        start(size);
        ASSERT_TRUE(openAt(u"/dashboard/daily-summary"_s));
        rest();
        auto* table = app->currentPage()->findChild<QTableView*>(u"dailyIncomeTable"_s);
        ASSERT_TRUE(table && table->isVisible());
        const PinnedEndColumns* pinned = PinnedEndColumns::of(table);
        // `coveredByPinned` returns an empty list for a table without a pinned view, so both its
        // existence and its visibility are asserted before its answer is relied on.
        ASSERT_TRUE(pinned);
        // Narrower than its lines at each of these sizes: the figure and kind are pinned.
        ASSERT_TRUE(pinned->view()->isVisible());
        // The position of the statement column in the table. A column put in before it would make
        // the checks below read another one; the two assertions on the statements would then fail.
        constexpr int statement = 4;
        QStringList statements;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            statements << table->model()->index(row, statement).data().toString();
        }
        // Makes sure that the rows under test are there: `filter` looks for a part of the text and
        // finds the counter's sales, while `contains` wants the whole text of the wages voucher
        // with its kind in front.
        ASSERT_FALSE(statements.filter(u"مبيعات نقطة البيع • "_s).isEmpty());
        ASSERT_TRUE(statements.contains(u"سند صرف • "_s + wages.description));
        auto* page = app->currentPage()->findChild<QScrollArea*>(u"dailySummaryScroll"_s);
        ASSERT_TRUE(page);
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
        settle();
        EXPECT_EQ(coveredByPinned(table), QStringList());
        keepPicture(u"small_daily_summary"_s);

        // The start of the sideways scroll was checked just before; here follow the middle and the
        // end. With a range of 240 these are 120 and 240. The loop leaves the table at its end,
        // and the checks after it rely on that.
        QScrollBar* sideways = table->horizontalScrollBar();
        for (const int at : {sideways->maximum() / 2, sideways->maximum()}) {
            sideways->setValue(at);
            settle();
            EXPECT_EQ(coveredByPinned(table), QStringList()) << at;
        }
        // At the end the statement column stands whole between the reference and the figure.
        const QRect area = table->viewport()->geometry();
        // The first row stands for the whole column, as left and right are the same in each. The
        // shift into the table's coordinates is the one used in `coveredByPinned`.
        const QRect column = table->visualRect(table->model()->index(0, statement)).translated(area.topLeft());
        EXPECT_GE(column.left(), area.left());
        EXPECT_LE(column.right(), area.right());
        const QFontMetrics metrics(table->font());
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const QModelIndex cell = table->model()->index(row, statement);
            // A text that fits with its margin needs no tip and is passed over. One of 180 px in a
            // column of 200 fits only if `textRoom` is 20 or less; otherwise the cell is cut, and
            // its tip has to give the full statement.
            if (metrics.horizontalAdvance(statements.at(row)) + TextFittedColumns::textRoom <= column.width()) {
                continue;
            }
            EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), statements.at(row)) << row;
        }
        keepPicture(u"small_daily_summary_end"_s);
        expectWindowKept(size, u"daily summary"_s);
    }
}

// Every other table with pinned end columns, at the free area of a 1280x720 screen: no pinned
// column lies over another column's cells, at the start of the sideways scroll or at its end.
TEST_F(QuickScreensInShellTest, NoPinnedColumnLiesOverAnotherColumnInAnyTable) {
    seedBackOffice();
    const QSize size(1280, 653);
    start(size);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell() != nullptr; }, 10000));
    // Counts the tables whose pinned view was really looked at. Tables without one are skipped
    // without a failure, so the loop alone could pass after checking nothing.
    int pinnedSeen = 0;
    for (const auto& [path, name] : {std::pair{u"/dashboard/users"_s, u"users"_s},
                                     std::pair{u"/dashboard/branches"_s, u"branches"_s},
                                     std::pair{u"/dashboard/inventory-transfer"_s, u"inventory_transfer"_s},
                                     std::pair{u"/dashboard/sales-reports"_s, u"sales_report"_s},
                                     std::pair{u"/dashboard/purchase-reports"_s, u"purchases_report"_s}}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(openAt(path)) << path.toStdString();
        rest();
        for (QTableView* table : app->currentPage()->findChildren<QTableView*>()) {
            const PinnedEndColumns* pinned = PinnedEndColumns::of(table);
            // The pinned view shows itself only when a table is too narrow for its columns, so a
            // wide enough table is left out here and not counted as an error.
            if (!pinned || !shownUnder(table, app.get()) || !pinned->view()->isVisible()) continue;
            ++pinnedSeen;
            QScrollBar* sideways = table->horizontalScrollBar();
            for (const int at : {0, sideways->maximum()}) {
                sideways->setValue(at);
                settle();
                EXPECT_EQ(coveredByPinned(table), QStringList()) << at;
            }
            // Puts the table back to the start of its scroll, so the window is measured with the
            // page as it opened.
            sideways->setValue(0);
        }
        expectWindowKept(size, name);
    }
    // The users, the branches and the transfers are narrower than their columns at this size.
    EXPECT_GE(pinnedSeen, 3);
}

}  // namespace
}  // namespace dovrel::test
