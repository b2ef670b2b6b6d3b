/*
 * Gives report tests a signed-in store and short helpers for filling it. Branches and customers go
 * in through their controllers, while sales, purchases, payments, products and stock movements are
 * inserted with SQL, so a test fixes the exact times and amounts a report will read. A test first
 * seeds rows with the add helpers, then passes a query to inStore, which runs it on the same db
 * and hands back its result. The db and container members come from StoreTest.
 */
#pragma once

#include "core/database/sqlite_database.h"
#include "features/branches/application/branches_providers.h"
#include "features/customers/application/customers_providers.h"
#include "support/store_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace dovrel::test {

// A signed-in real store (main branch "branch-main") with a second branch, and helpers that
// store report rows as the features write them.
class ReportsStoreTest : public StoreTest {
protected:
    // Signing in comes first, then each branch is added only if the controller's state lacks its
    // id. A branch that sign-in already brought, such as branch-main, is therefore left as it is
    // and not added twice.
    ReportsStoreTest() {
        signIn();
        for (const auto& [id, name] :
             {std::pair{QStringLiteral("branch-main"), QStringLiteral("الفرع الرئيسي")},
              std::pair{QStringLiteral("branch-east"), QStringLiteral("فرع الشرق")}}) {
            BranchesController& branches = container->read(branchesProvider);
            const bool known = std::any_of(branches.state().cbegin(), branches.state().cend(),
                                           [&](const Branch& b) { return b.id == id; });
            if (known) continue;
            Branch branch;
            branch.id = id;
            branch.name = name;
            branches.addBranch(branch);
        }
    }

    // Tests fill this with designated initializers, which C++ accepts only in declaration order,
    // so moving a field breaks the callers that name it. The amounts are independent: total is not
    // worked out from subtotal, discount and tax, and whatever a test leaves out is stored as 0.
    struct SaleSeed {
        QString id{};
        QString createdAt{};  // ISO local text
        double total = 0;
        double paid = 0;
        QString customerId = QStringLiteral("cust-ali");
        QString customerName = QStringLiteral("علي");
        QString branchId = QStringLiteral("branch-main");
        QString type = QStringLiteral("cash");
        QString payment = QStringLiteral("نقدي");
        double subtotal = 0;
        double discount = 0;
        double tax = 0;
        double gross = 0;
        QString dueDate{};  // empty: none
        bool draft = false;
    };
    // Stores one sale under the number "INV-" plus its id, so s1 becomes INV-s1. An empty dueDate
    // is written as SQL NULL. The values are bound by position and must follow the column list,
    // with data skipped because it is the literal '{}'. A failed ASSERT_TRUE leaves only this
    // helper; the calling test carries on.
    void addSale(const SaleSeed& s) {
        ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& d) {
            d.execute(QStringLiteral(
                          "INSERT INTO sales (id, number, created_at, branch_id, customer_id, type, "
                          "is_draft, data, subtotal, discount, tax, total, paid_amount, "
                          "lines_gross, due_date, customer_name, payment_method_name) VALUES (?, "
                          "?, ?, ?, ?, ?, ?, '{}', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {s.id, QStringLiteral("INV-") + s.id, s.createdAt, s.branchId, s.customerId,
                       s.type, static_cast<std::int64_t>(s.draft ? 1 : 0), s.subtotal, s.discount,
                       s.tax, s.total, s.paid, s.gross,
                       s.dueDate.isEmpty() ? SqlValue() : SqlValue(s.dueDate), s.customerName,
                       s.payment});
        }));
    }

    struct PurchaseSeed {
        QString id{};
        QString createdAt{};
        double total = 0;
        std::int64_t quantity = 0;
        // Stored exactly as given, so the test itself has to supply lower-case names.
        QString itemNames{};  // lower-cased, one a line
        QString supplierId = QStringLiteral("sup-nour");
        QString supplierName = QStringLiteral("شركة النور");
        QString branchId = QStringLiteral("branch-main");
        double subtotal = 0;
        bool draft = false;
    };
    void addPurchase(const PurchaseSeed& p) {
        ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& d) {
            // The sequence is the row count plus one, taken inside the inserting transaction. A
            // draft gets NULL instead but still counts as a row: after one purchase and one draft,
            // the next purchase gets 3.
            const std::int64_t sequence = d.countRows(QStringLiteral("purchases")) + 1;
            d.execute(QStringLiteral(
                          "INSERT INTO purchases (id, number, created_at, branch_id, supplier_id, "
                          "is_draft, sequence, total, supplier_name, subtotal, quantity, "
                          "item_names, data) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '{}')"),
                      {p.id, QStringLiteral("PUR-") + p.id, p.createdAt, p.branchId, p.supplierId,
                       static_cast<std::int64_t>(p.draft ? 1 : 0),
                       p.draft ? SqlValue() : SqlValue(sequence), p.total, p.supplierName,
                       p.subtotal, p.quantity, p.itemNames});
        }));
    }

    // Adds the customer through the controller and returns the object built here, not one read
    // back from the store. Without a phone, one is made from the id: "c1" gives "0770c1".
    Customer addCustomer(const QString& id, const QString& name, double balance,
                         CustomerType type = CustomerType::customer,
                         const QString& phone = QString()) {
        Customer c;
        c.id = id;
        c.name = name;
        c.phone = phone.isEmpty() ? QStringLiteral("0770") + id : phone;
        c.type = type;
        c.balance = balance;
        container->read(customersProvider).addCustomer(c);
        return c;
    }
    void addPayment(const QString& id, const QString& customerId, double amount,
                    const QString& paidAt, const QString& branchId = QStringLiteral("branch-main")) {
        ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& d) {
            const std::int64_t seq = d.countRows(QStringLiteral("debt_payments")) + 1;
            // SQLite numbers the five plain placeholders 1 to 5, and the JSON reuses them by
            // number. The amount has no column of its own, so it is bound sixth and lives only in
            // data. Adding a column in front shifts these numbers, and the JSON has to be
            // renumbered with it.
            d.execute(QStringLiteral("INSERT INTO debt_payments (id, seq, paid_at, customer_id, "
                                     "branch_id, data) VALUES (?, ?, ?, ?, ?, json_object('id', "
                                     "?1, 'customer_id', ?4, 'amount', ?6, 'paid_at', ?3, "
                                     "'branch_id', ?5))"),
                      {id, seq, paidAt, customerId, branchId, amount});
        }));
    }

    struct ProductSeed {
        QString id{};
        qint64 stock = 0;  // the product's own stock
        std::optional<qint64> branchStock{};  // in branch-main
        QString nameAr = QStringLiteral("منتج");
        QString nameEn = QStringLiteral("Product");
        QString barcode = QStringLiteral("000");
        QString sku = QStringLiteral("SKU");
        QString categoryId = QStringLiteral("cat-drinks");
        double price = 0;
        double cost = 0;
    };
    void addProduct(const ProductSeed& p) {
        ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& d) {
            d.execute(QStringLiteral(
                          "INSERT INTO products (id, sku, barcode, name_ar, name_en, category_id, "
                          "unit_name_ar, unit_name_en, price, cost, stock) VALUES (?, ?, ?, ?, ?, "
                          "?, 'قطعة', 'Piece', ?, ?, ?)"),
                      {p.id, p.sku, p.barcode, p.nameAr, p.nameEn, p.categoryId, p.price, p.cost,
                       std::int64_t{p.stock}});
            // Tests whether a value is present, not whether it is above zero: a branchStock of 0
            // still writes a branch_stock row, while an unset one writes none.
            if (p.branchStock) {
                d.execute(QStringLiteral("INSERT INTO branch_stock (branch_id, product_id, "
                                         "quantity) VALUES ('branch-main', ?, ?)"),
                          {p.id, std::int64_t{*p.branchStock}});
            }
        }));
    }
    // The id doubles as the English name, since %1 appears twice in the statement.
    void addCategory(const QString& id, const QString& nameAr) {
        execInStore(QStringLiteral("INSERT INTO categories (id, name_ar, name_en) VALUES ('%1', "
                                   "'%2', '%1')")
                        .arg(id, nameAr));
    }
    // Ids run from mv-product-branch-0 up to count - 1 and restart at 0 on every call, so a second
    // call for the same product and branch would produce the same ids again. A count of 0 inserts
    // nothing.
    void addMovements(const QString& productId, const QString& branchId, int count) {
        ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& d) {
            for (int i = 0; i < count; ++i) {
                d.execute(QStringLiteral("INSERT INTO stock_movements (id, branch_id, product_id, "
                                         "type) VALUES (?, ?, ?, 'adjustment')"),
                          {QStringLiteral("mv-%1-%2-%3").arg(productId, branchId).arg(i), branchId,
                           productId});
            }
        }));
    }

    // Runs read inside a transaction and returns what it returned. The result type must be
    // default-constructible and assignable, because the variable exists before the callback fills
    // it. EXPECT_TRUE is used since ASSERT_TRUE cannot return from a function that yields a value;
    // if the transaction fails before read finishes, the test gets the default value along with
    // the recorded failure.
    template <typename Read>
    auto inStore(Read read) {
        decltype(read(std::declval<SqliteDatabase&>())) result{};
        EXPECT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& d) { result = read(d); }));
        return result;
    }
};

}  // namespace dovrel::test
