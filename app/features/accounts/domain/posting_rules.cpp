/*
 * Turns sales, purchases and vouchers into journal entries. For a sale or purchase, small tables
 * choose the accounts from payment method, branch, customer or supplier, and lineOn() adds the
 * name from the chart; a voucher brings its own accounts and names. All three end in entryOf(),
 * which sums the totals from the lines, so the totals cannot disagree with them. The builders do
 * not refuse an unbalanced entry: isPostableJournalEntry() is the separate test for that.
 */
#include "features/accounts/domain/posting_rules.h"

#include "features/accounts/domain/account_ids.h"
#include "features/accounts/domain/money_precision.h"

#include <QHash>

namespace dovrel {

namespace {

// The method is tested before the branch, so a card payment at branch-main goes to the bank and
// not to that branch's cash box. A branch missing from the table falls back to the general cash
// account.
QString salePaymentAccountId(const Sale& sale) {
    static const QStringList bankMethods = {QStringLiteral("bank"), QStringLiteral("card"),
                                            QStringLiteral("transfer")};
    if (bankMethods.contains(sale.paymentMethodId)) return AccountIds::bank;
    static const QHash<QString, QString> branchCash = {
        {QStringLiteral("branch-main"), AccountIds::cashMain},
        {QStringLiteral("branch-mansour"), AccountIds::cashMansour},
        {QStringLiteral("branch-karada"), AccountIds::cashKarada},
        {QStringLiteral("branch-zayouna"), AccountIds::cashZayouna},
    };
    return branchCash.value(sale.branchId, AccountIds::cash);
}

// A sale with no customer, or with one the table lacks, goes to the general customers account.
QString saleCustomerAccountId(const Sale& sale) {
    static const QHash<QString, QString> customers = {
        {QStringLiteral("customer-1"), AccountIds::customerRegular},
        {QStringLiteral("customer-3"), AccountIds::customerTrading},
        {QStringLiteral("customer-4"), AccountIds::customerWholesale},
    };
    return customers.value(sale.customerId.value_or(QString()), AccountIds::customers);
}

QString purchaseSupplierAccountId(const Purchase& purchase) {
    static const QHash<QString, QString> suppliers = {
        {QStringLiteral("supplier-1"), AccountIds::supplierBaghdad},
        {QStringLiteral("supplier-2"), AccountIds::supplierCompany},
        {QStringLiteral("supplier-3"), AccountIds::supplierKarada},
    };
    return suppliers.value(purchase.supplierId.value_or(QString()), AccountIds::suppliers);
}

JournalEntryLine lineOn(const QList<Account>& chart, const QString& accountId, double debit,
                        double credit) {
    JournalEntryLine line;
    line.accountId = accountId;
    line.accountName = accountNameIn(chart, accountId);
    line.debit = debit;
    line.credit = credit;
    return line;
}

JournalEntry entryOf(QString id, TimePoint date, QString branchId, QString description,
                     QList<JournalEntryLine> lines, JournalReferenceType type) {
    JournalEntry entry;
    entry.id = std::move(id);
    entry.date = date;
    entry.branchId = std::move(branchId);
    entry.referenceType = type;
    entry.description = std::move(description);
    // Has to run before the lines are moved into the entry below, which takes the contents out of
    // this list.
    for (const JournalEntryLine& line : lines) {
        entry.totalDebit += line.debit;
        entry.totalCredit += line.credit;
    }
    entry.lines = std::move(lines);
    return entry;
}

}  // namespace

QString accountNameIn(const QList<Account>& chart, const QString& accountId) {
    for (const Account& a : chart) {
        if (a.id == accountId) return a.name;
    }
    return accountId;
}

// With total 100 and 30 paid in cash at 2 decimals, the lines are debit 30 on the cash box, debit
// 70 on the customer and credit 100 on sales.
JournalEntry saleJournalEntry(const Sale& sale, const QList<Account>& chart, int decimals) {
    const QString paymentAccount = salePaymentAccountId(sale);
    QList<JournalEntryLine> lines;
    if (isPositiveMoney(sale.paidAmount, decimals)) {
        lines.append(lineOn(chart, paymentAccount, sale.paidAmount, 0));
    }
    // Rounding removes what binary subtraction leaves behind: 0.3 - 0.1 is 0.19999999999999998 and
    // becomes 0.2 at 2 decimals.
    const double rest = roundMoney(sale.total - sale.paidAmount, decimals);
    if (isPositiveMoney(rest, decimals)) {
        lines.append(lineOn(chart, saleCustomerAccountId(sale), rest, 0));
    }
    // A sale of 0 with nothing paid has neither part, so the payment account gets a debit of 0 to
    // stand against the sales line.
    if (lines.isEmpty()) lines.append(lineOn(chart, paymentAccount, sale.total, 0));
    lines.append(lineOn(chart, AccountIds::sales, 0, sale.total));
    return entryOf(QStringLiteral("journal-sale-") + sale.id, sale.createdAt, sale.branchId,
                   QStringLiteral("قيد بيع ") + sale.invoiceNumber, std::move(lines),
                   JournalReferenceType::sale);
}

JournalEntry purchaseJournalEntry(const Purchase& purchase, const QList<Account>& chart) {
    QList<JournalEntryLine> lines = {
        lineOn(chart, AccountIds::purchases, purchase.total, 0),
        lineOn(chart, purchaseSupplierAccountId(purchase), 0, purchase.total),
    };
    return entryOf(QStringLiteral("journal-purchase-") + purchase.id, purchase.createdAt,
                   purchase.branchId, QStringLiteral("قيد شراء ") + purchase.number,
                   std::move(lines), JournalReferenceType::purchase);
}

JournalEntry voucherJournalEntry(const Voucher& voucher) {
    QList<JournalEntryLine> lines;
    for (const VoucherLine& v : voucher.lines) {
        JournalEntryLine line;
        line.accountId = v.accountId;
        line.accountName = v.accountName;
        // The amount goes to the side its direction names and the other side is 0, so no line has
        // both.
        line.debit = v.direction == VoucherLineDirection::debit ? v.amount : 0;
        line.credit = v.direction == VoucherLineDirection::credit ? v.amount : 0;
        line.note = v.note;
        lines.append(std::move(line));
    }
    const QString description = voucher.description.isEmpty()
                                    ? QStringLiteral("قيد سند ") + voucher.number
                                    : voucher.description;
    return entryOf(QStringLiteral("journal-voucher-") + voucher.id, voucher.date, voucher.branchId,
                   description, std::move(lines), JournalReferenceType::voucher);
}

// Rounding each total first lets 1000.4 and 1000.3 pass at 0 decimals, as both become 1000, and
// fail at 2.
bool isPostableJournalEntry(const JournalEntry& entry, int decimals) {
    return !entry.lines.isEmpty() && sameMoney(entry.totalDebit, entry.totalCredit, decimals);
}

}  // namespace dovrel
