/*
 * Seeds a signed-in store with one extra branch and one customer, then gives the previous-invoices
 * tests a way to write sales and read them back. sale() puts a row straight into the sales table,
 * and shown() reads ids through the paged query of the same container, so a test writes first and
 * reads after.
 */
#pragma once

#include "core/database/sqlite_database.h"
#include "features/branches/application/branches_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/previous_invoices/application/previous_invoices_reading.h"
#include "features/sales_invoice/data/sale_rows.h"
#include "support/listed_branches.h"
#include "support/store_test.h"

#include <gtest/gtest.h>

namespace dovrel::test {

using namespace Qt::StringLiterals;

class PreviousInvoicesTest : public StoreTest {
protected:
    PreviousInvoicesTest() {
        signIn();
        Branch b;
        b.id = u"branch-karkh"_s;
        b.name = u"الكرخ"_s;
        container->read(branchesProvider).addBranch(b);
        Customer c;
        c.id = u"c-1"_s;
        c.name = u"مريم الحالية"_s;
        c.phone = u"0770"_s;
        container->read(customersProvider).addCustomer(c);
    }

    void sale(const QString& id, TimePoint at, const QString& branch, double total, double paid,
              SaleType type = SaleType::cash, std::optional<QString> customerId = std::nullopt,
              const QString& storedName = u"زبون نقدي"_s, bool draft = false) {
        Sale s;
        s.id = id;
        s.invoiceNumber = u"INV-"_s + id;
        s.createdAt = at;
        s.branchId = branch;
        s.type = type;
        s.customerId = customerId;
        s.customerName = storedName;
        s.total = total;
        s.paidAmount = paid;
        s.isDraft = draft;
        // The assertion leaves sale() alone: after a failed write the calling test runs on with
        // the failure recorded.
        ASSERT_TRUE(db->runInOperationalTransaction(
            [&](SqliteDatabase&) { db->upsertOperationalRow(salesTable, saleRow(s, ++position)); }));
    }

    // Follows the cursor until a page comes back without one. With the default size of 2, three
    // matches already span more than one page, so filter tests exercise paging too.
    QStringList shown(const PreviousInvoicesFilter& filter, int pageSize = 2) {
        QStringList out;
        std::optional<PreviousInvoicesCursor> after;
        do {
            PreviousInvoicesPage page = previousInvoicesPage(*container, filter, after, pageSize);
            for (const Sale& s : page.sales) out << s.id;
            after = page.next;
        } while (after);
        return out;
    }

    std::int64_t position = 0;
};

}  // namespace dovrel::test
