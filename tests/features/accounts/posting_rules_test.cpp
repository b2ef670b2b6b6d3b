/*
 * Checks the rules that turn a sale, purchase or voucher into a journal entry, and the rule that
 * decides whether an entry may be posted. The functions are called directly, without a store or
 * container. Building and accepting are separate steps: a builder returns the entry, and
 * isPostableJournalEntry then judges it at a given number of decimals. Expected lines are mostly
 * compared whole, so account names count as well as ids and amounts.
 */
#include "features/accounts/domain/posting_rules.h"
#include "accounting_store_fixture.h"
#include "features/accounts/domain/seed_chart_of_accounts.h"

#include <cmath>
#include <limits>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::creditLine;
using test::debitLine;
using test::postedSale;

const QString sales = u"المبيعات"_s;

TEST(PostingRules, SaleLinesByPaymentAndCustomer) {
    // The accounts of branches and customers are looked up in this chart, so the expected ids and
    // names depend on the seed.
    const QList<Account> chart = seedChartOfAccounts();
    const struct {
        const char* name;
        Sale sale;
        // The paid part is debited first, then the unpaid rest, and the full total is credited
        // last. Cash goes to the branch's cash account, or to acc-cash for an unknown branch; card
        // and transfer go to acc-bank. The rest goes to the customer's account, or to
        // acc-customers for an unknown one: 900 with 100 paid gives debits of 100 and 800.
        QList<JournalEntryLine> lines;
    } cases[] = {
        {"cash sale at karada",
         postedSale(u"s1"_s, u"branch-karada"_s, 25000, 25000, u"cash"_s),
         {debitLine(u"acc-cash-karada"_s, u"صندوق فرع الكرادة"_s, 25000),
          creditLine(u"acc-sales"_s, sales, 25000)}},
        {"credit sale to customer-3",
         postedSale(u"s2"_s, u"branch-main"_s, 10000, 0, u"credit"_s, u"customer-3"_s),
         {debitLine(u"acc-customer-trading"_s, u"شركة تجارية"_s, 10000),
          creditLine(u"acc-sales"_s, sales, 10000)}},
        {"part-paid card sale to customer-3",
         postedSale(u"s3"_s, u"branch-main"_s, 10000, 4000, u"card"_s, u"customer-3"_s),
         {debitLine(u"acc-bank"_s, u"البنك"_s, 4000),
          debitLine(u"acc-customer-trading"_s, u"شركة تجارية"_s, 6000),
          creditLine(u"acc-sales"_s, sales, 10000)}},
        {"transfer at an unknown branch to the cash customer",
         postedSale(u"s4"_s, u"branch-x"_s, 500, 500, u"transfer"_s, u"cash-customer"_s),
         {debitLine(u"acc-bank"_s, u"البنك"_s, 500), creditLine(u"acc-sales"_s, sales, 500)}},
        {"unknown branch, unpaid rest of an unknown customer",
         postedSale(u"s5"_s, u"branch-x"_s, 900, 100, u"cash"_s, u"customer-9"_s),
         {debitLine(u"acc-cash"_s, u"الصندوق"_s, 100),
          debitLine(u"acc-customers"_s, u"العملاء"_s, 800),
          creditLine(u"acc-sales"_s, sales, 900)}},
        {"total 0",
         postedSale(u"s6"_s, u"branch-zayouna"_s, 0, 0, u"cash"_s),
         {debitLine(u"acc-cash-zayouna"_s, u"صندوق فرع زيونة"_s, 0),
          creditLine(u"acc-sales"_s, sales, 0)}},
    };
    for (const auto& c : cases) {
        const JournalEntry entry = saleJournalEntry(c.sale, chart, 0);
        // Nothing paid on a credit sale makes no payment line, but a sale with total 0 keeps its
        // zero cash line, so the entry still has two sides.
        EXPECT_EQ(entry.lines, c.lines) << c.name;
        // Built from the sale id alone, so the same sale gives the same entry id each time.
        EXPECT_EQ(entry.id, u"journal-sale-"_s + c.sale.id) << c.name;
        EXPECT_EQ(entry.description, u"قيد بيع "_s + c.sale.invoiceNumber) << c.name;
        EXPECT_EQ(entry.date, c.sale.createdAt) << c.name;
        EXPECT_EQ(entry.branchId, c.sale.branchId) << c.name;
        EXPECT_EQ(entry.referenceType, JournalReferenceType::sale) << c.name;
        EXPECT_EQ(entry.totalDebit, c.sale.total) << c.name;
        EXPECT_EQ(entry.totalCredit, c.sale.total) << c.name;
        // Holds for total 0 as well: two zero lines balance.
        EXPECT_TRUE(isPostableJournalEntry(entry, 0)) << c.name;
    }
}

TEST(PostingRules, PartPaidSaleBalancesAtTheCurrencyDecimals) {
    const JournalEntry entry = saleJournalEntry(
        postedSale(u"s1"_s, u"branch-main"_s, 10.10, 2.05, u"cash"_s, u"customer-1"_s),
        seedChartOfAccounts(), 2);
    ASSERT_EQ(entry.lines.size(), 3);
    EXPECT_EQ(entry.lines[0].debit, 2.05);
    EXPECT_EQ(entry.lines[1].accountId, u"acc-customer-regular"_s);
    EXPECT_EQ(entry.lines[1].debit, 8.05);
    EXPECT_EQ(entry.lines[2].credit, 10.10);
    EXPECT_TRUE(isPostableJournalEntry(entry, 2));

    // The rest is kept at the currency's decimals, and a rest that is only noise makes no line.
    const JournalEntry rest = saleJournalEntry(
        postedSale(u"s2"_s, u"branch-main"_s, 1.1, 0.2, u"cash"_s), seedChartOfAccounts(), 2);
    // In doubles 1.1 - 0.2 is 0.9000000000000001; rounding the rest to two decimals gives a value
    // equal to 0.9.
    EXPECT_EQ(rest.lines[1].debit, 0.9);
    const JournalEntry paid = saleJournalEntry(
        postedSale(u"s3"_s, u"branch-main"_s, 0.1 + 0.2, 0.3, u"cash"_s), seedChartOfAccounts(), 2);
    // 0.1 + 0.2 is 0.30000000000000004, so the rest is about 5.6e-17. It rounds to 0 and makes no
    // customer line, which leaves cash and sales.
    EXPECT_EQ(paid.lines.size(), 2);
}

TEST(PostingRules, PurchaseAndVoucher) {
    const QList<Account> chart = seedChartOfAccounts();
    const JournalEntry purchase =
        purchaseJournalEntry(test::postedPurchase(u"purchase-1"_s, u"supplier-2"_s, 80000), chart);
    // The supplier is credited with the whole total. No paid part is split off, and the builder
    // takes no decimals.
    EXPECT_EQ(purchase.lines, QList<JournalEntryLine>(
                                  {debitLine(u"acc-purchases"_s, u"المشتريات"_s, 80000),
                                   creditLine(u"acc-supplier-company"_s, u"شركة توريد"_s, 80000)}));
    EXPECT_EQ(purchase.id, u"journal-purchase-purchase-1"_s);
    EXPECT_EQ(purchase.description, u"قيد شراء PUR-20260419-purchase-1"_s);
    EXPECT_EQ(purchase.referenceType, JournalReferenceType::purchase);
    // Without a supplier the credit falls back to acc-suppliers.
    EXPECT_EQ(purchaseJournalEntry(test::postedPurchase(u"p"_s, std::nullopt, 5), chart)
                  .lines[1]
                  .accountId,
              u"acc-suppliers"_s);

    Voucher voucher;
    voucher.id = u"voucher-4"_s;
    voucher.number = u"JRV-20260419-0004"_s;
    voucher.type = VoucherType::journal;
    voucher.branchId = u"branch-mansour"_s;
    // A voucher line holds one amount and a direction, while an entry line has a debit and a
    // credit, one of which becomes 0.
    voucher.lines = {
        VoucherLine{u"acc-capital"_s, u"رأس المال"_s, 100, VoucherLineDirection::debit, u"تسوية"_s},
        VoucherLine{u"acc-bank"_s, u"البنك"_s, 100, VoucherLineDirection::credit, std::nullopt}};
    // No chart is passed: account ids and names come from the voucher's own lines.
    JournalEntry entry = voucherJournalEntry(voucher);
    EXPECT_EQ(entry.id, u"journal-voucher-voucher-4"_s);
    // The voucher has no description yet, so the text is built from its number; once one is set
    // below, it replaces this text whole.
    EXPECT_EQ(entry.description, u"قيد سند JRV-20260419-0004"_s);
    EXPECT_EQ(entry.lines,
              QList<JournalEntryLine>(
                  {JournalEntryLine{u"acc-capital"_s, u"رأس المال"_s, 100, 0, u"تسوية"_s},
                   creditLine(u"acc-bank"_s, u"البنك"_s, 100)}));
    voucher.description = u"تسوية رأس المال"_s;
    EXPECT_EQ(voucherJournalEntry(voucher).description, u"تسوية رأس المال"_s);
}

TEST(PostingRules, WhatEntersTheJournal) {
    // Sums the totals from the lines, so the two cannot disagree in a case. The lines are moved
    // only after the loop, which still reads them.
    const auto entryWith = [](QList<JournalEntryLine> lines) {
        JournalEntry e;
        for (const JournalEntryLine& l : lines) {
            e.totalDebit += l.debit;
            e.totalCredit += l.credit;
        }
        e.lines = std::move(lines);
        return e;
    };
    // NaN compares false with everything, itself included, so a check that only refuses a
    // difference above some limit would let this entry through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        JournalEntry entry;
        // Decides what counts as equal: 100 and 99.99 differ at two decimals, while
        // 0.30000000000000004 and 0.3 are the same at three.
        int decimals;
        // False for the empty entry although 0 equals 0, because an entry needs lines to be
        // posted.
        bool postable;
    } cases[] = {
        {"no lines", JournalEntry{}, 0, false},
        {"100 against 99.99 in USD",
         entryWith({debitLine(u"a"_s, u"a"_s, 100), creditLine(u"b"_s, u"b"_s, 99.99)}), 2, false},
        {"100 against 99 in IQD",
         entryWith({debitLine(u"a"_s, u"a"_s, 100), creditLine(u"b"_s, u"b"_s, 99)}), 0, false},
        {"0.1 + 0.2 against 0.3",
         entryWith({debitLine(u"a"_s, u"a"_s, 0.1), debitLine(u"a"_s, u"a"_s, 0.2),
                    creditLine(u"b"_s, u"b"_s, 0.3)}),
         3, true},
        {"not a number",
         entryWith({debitLine(u"a"_s, u"a"_s, nan), creditLine(u"b"_s, u"b"_s, nan)}), 2, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isPostableJournalEntry(c.entry, c.decimals), c.postable) << c.name;
    }
}

}  // namespace
}  // namespace dovrel
