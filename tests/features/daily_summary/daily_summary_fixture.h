/*
 * Gives the daily summary tests a signed-in store with two branches, and helpers that write
 * movements and read them back. Sales, vouchers and purchases are written as rows inside a
 * transaction, while deliveries and manual incomes go through their providers. Reading back is
 * itself a check: lines() walks the pages and the export's pass and compares the two, so a test
 * that calls ids() covers both. The position counter is shared by the helpers that write sales and
 * purchases.
 */
#pragma once

#include "core/database/sqlite_database.h"
#include "features/branches/application/branches_providers.h"
#include "features/daily_summary/application/daily_summary_providers.h"
#include "features/purchases/data/stored_purchases.h"
#include "features/quick_actions/data/stored_quick_deliveries.h"
#include "features/sales_invoice/data/sale_rows.h"
#include "features/vouchers/data/voucher_rows.h"
#include "support/listed_branches.h"
#include "support/store_test.h"

#include <gtest/gtest.h>

namespace dovrel::test {

using namespace Qt::StringLiterals;

// A signed-in store with two branches of its own and helpers that store each kind of movement
// as the program stores it.
class DailySummaryStoreTest : public StoreTest {
protected:
    static inline const QString karkh = u"branch-karkh"_s;
    static inline const QString rusafa = u"branch-rusafa"_s;

    // This runs before SetUp(), so a derived fixture can prepare its screens over a store that
    // already has its user and branches.
    DailySummaryStoreTest() {
        signIn();
        for (const auto& [id, name] : {std::pair{karkh, u"الكرخ"_s}, std::pair{rusafa, u"الرصافة"_s}}) {
            Branch b;
            b.id = id;
            b.name = name;
            container->read(branchesProvider).addBranch(b);
        }
    }

    // A sale of `quantity` units at `unitPrice`, whose total and paid amount are given.
    void sale(const QString& id, TimePoint at, const QString& branch, double total, double paid,
              double discount = 0, int quantity = 1, double unitPrice = 0, bool draft = false) {
        Sale s;
        s.id = id;
        s.invoiceNumber = u"INV-"_s + id;
        s.createdAt = at;
        s.branchId = branch;
        s.customerName = u"زبون "_s + id;
        SaleItem line;
        line.id = id + u"-1"_s;
        line.productId = u"p1"_s;
        line.productName = u"شاي"_s;
        line.quantity = quantity;
        // Zero means no price was given, and the total becomes the price of the unit. With more
        // than one unit the caller passes a price, or the line would not add up to the subtotal.
        line.unitPrice = unitPrice == 0 ? total : unitPrice;
        s.items = {line};
        s.total = total;
        // The gross is rebuilt from the net: a total of 18 with a discount of 2 gives 20. The
        // caller keeps quantity times unit price equal to it, here two units at 10.
        s.subtotal = total + discount;
        s.discount = discount;
        s.paidAmount = paid;
        s.isDraft = draft;
        // A failed ASSERT leaves this helper but not the test that called it; the test carries on
        // with the row missing.
        ASSERT_TRUE(db->runInOperationalTransaction(
            [&](SqliteDatabase&) { db->upsertOperationalRow(salesTable, saleRow(s, ++position)); }));
    }

    void voucher(const QString& id, VoucherType type, TimePoint at, const QString& branch,
                 double amount) {
        Voucher v;
        v.id = id;
        v.number = u"V-"_s + id;
        v.type = type;
        v.date = at;
        v.branchId = branch;
        v.description = u"بيان "_s + id;
        v.totalAmount = amount;
        ASSERT_TRUE(db->runInOperationalTransaction(
            [&](SqliteDatabase&) { db->upsertOperationalRow(vouchersTable, voucherRow(v)); }));
    }

    void purchase(const QString& id, TimePoint at, const QString& branch, double total) {
        Purchase p;
        p.id = id;
        p.number = u"PUR-"_s + id;
        p.createdAt = at;
        p.branchId = branch;
        p.supplierName = u"مورد بغداد"_s;
        p.total = total;
        p.subtotal = total;
        p.isDraft = false;
        // insertPurchase takes the transaction's own database handle, unlike the row writes above,
        // which go through db.
        ASSERT_TRUE(db->runInOperationalTransaction(
            [&](SqliteDatabase& sql) { insertPurchase(sql, p, ++position); }));
    }

    void delivery(const QString& id, TimePoint at, const QString& branch, double amount) {
        QuickDeliveryEntry e;
        e.id = id;
        e.customerName = u"علي"_s;
        e.phone = u"0770"_s;
        e.address = u"المنصور"_s;
        e.driverName = u"حسن"_s;
        e.amount = amount;
        e.branchId = branch;
        e.createdAt = at;
        ASSERT_TRUE(container->read(quickDeliveryProvider).addEntry(e));
    }

    void manualIncome(TimePoint at, const QString& branch, double amount) {
        ManualIncomeController& entries = container->read(manualIncomeEntriesProvider);
        ManualIncomeEntry e;
        // The id is asked for just before the entry is added, so ids follow the order of the
        // calls: manual-income-1, then manual-income-2.
        e.id = entries.nextId();
        e.date = at;
        e.branchId = branch;
        e.category = u"وارد يدوي"_s;
        e.amount = amount;
        e.description = u"إيجار"_s;
        ASSERT_TRUE(entries.addEntry(e));
    }

    // From and to are the same day, which covers that whole day. The switches keep their defaults,
    // and a test changes the ones it is about.
    static DailyIncomeQuery day(const QDate& d) {
        DailyIncomeQuery q;
        q.from = d;
        q.to = d;
        return q;
    }

    // Every line, read in pages of two so that the page joins are crossed; the one pass an
    // export reads, in batches of two, gives the same lines.
    QList<DailyIncomeRecord> lines(const DailyIncomeQuery& query) {
        QList<DailyIncomeRecord> all;
        // Empty for the first page; afterwards it holds the point where the last page stopped. A
        // page without a next ends the loop, so a day with no lines still takes one read.
        std::optional<DailyIncomeCursor> after;
        do {
            DailyIncomePage page = dailyIncomePage(*container, query, after, 2);
            all.append(page.records);
            after = page.next;
        } while (after);
        QStringList paged, streamed;
        for (const DailyIncomeRecord& r : all) paged << r.id;
        DailyIncomeLines pass(*db->operationalDatabase(), query);
        // An empty batch marks the end of the pass, so a short one does not stop the loop.
        for (QList<DailyIncomeRecord> batch = pass.next(2); !batch.isEmpty(); batch = pass.next(2)) {
            EXPECT_LE(batch.size(), 2);
            for (const DailyIncomeRecord& r : batch) streamed << r.id;
        }
        // Order counts as well as content: an export must list the lines as the screen does.
        EXPECT_EQ(streamed, paged);
        return all;
    }
    QStringList ids(const DailyIncomeQuery& query) {
        QStringList out;
        for (const DailyIncomeRecord& r : lines(query)) out << r.id;
        return out;
    }
    DailyIncomeFigures figures(const DailyIncomeQuery& query) {
        // Read straight from the store, so the result does not depend on a provider having noticed
        // the last write.
        return readDailyIncomeFigures(*db, query);
    }

    // Raised before each use, so the first row gets 1 and no two rows of a test share a position.
    // Each test has its own fixture and starts again from zero.
    std::int64_t position = 0;
};

}  // namespace dovrel::test
