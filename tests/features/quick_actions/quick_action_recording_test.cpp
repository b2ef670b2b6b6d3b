/*
 * Checks the quick actions by calling their recording functions directly, without any screen, and
 * comparing both the message returned and what was stored. An action can touch several places at
 * once, such as a voucher, its journal entry and a supplier's balance, so the tests read the
 * controllers as well as the tables. Where a write is refused part of the way, both must look as
 * they did before. The first two tests need no store and cover the plain rules for amounts and
 * expense accounts.
 */
#include "core/database/sqlite_database.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/quick_actions/application/quick_action_recording.h"
#include "features/quick_actions/application/quick_actions_providers.h"
#include "features/quick_actions/domain/quick_action_rules.h"
#include "features/shortages/application/shortages_providers.h"
#include "features/vouchers/application/voucher_listing.h"
#include "support/store_test.h"
#include "support/stored_history.h"

#include <gtest/gtest.h>

namespace dovrel::test {
namespace {

using namespace Qt::StringLiterals;

// A signed-in store with helpers that read results back in two ways: vouchers() and customer() go
// through the application, while rows() counts what the database really holds. The two can differ
// if an action undoes one and forgets the other.
class QuickActionRecordingTest : public StoreTest {
protected:
    QuickActionRecordingTest() { signIn(); }

    CustomersController& customers() { return container->read(customersProvider); }
    // The newest voucher comes first, which the tests use to pick out the one just recorded. The
    // limit of 100 is far above what any test here stores.
    QList<Voucher> vouchers() { return voucherPage(*container, {}, std::nullopt, 100).vouchers; }
    std::int64_t rows(const QString& table) {
        std::int64_t n = -1;
        db->runInOperationalTransaction([&](SqliteDatabase& d) {
            n = d.queryFirst(u"SELECT count(*) AS n FROM %1"_s.arg(table))->requiredInt(u"n"_s);
        });
        return n;
    }
    // Returns a copy taken from the current state, so it must be called again after an action to
    // see a changed balance or name.
    std::optional<Customer> customer(const QString& id) {
        for (const Customer& c : customers().state().customers) {
            if (c.id == id) return c;
        }
        return std::nullopt;
    }
    Customer addSupplier(const QString& id, const QString& name) {
        Customer s;
        s.id = id;
        s.name = name;
        s.phone = u"0780"_s + id;
        s.type = CustomerType::supplier;
        EXPECT_TRUE(customers().addCustomer(s));
        return s;
    }
    // The entry's lines as "account debit credit", sorted.
    static QStringList linesOf(const JournalEntry& entry) {
        QStringList out;
        for (const JournalEntryLine& l : entry.lines) {
            out << u"%1 %2 %3"_s.arg(l.accountId).arg(l.debit).arg(l.credit);
        }
        // Sorting makes the comparison independent of the order in which the entry keeps its
        // lines.
        out.sort();
        return out;
    }
};

TEST(QuickActionRulesTest, AmountsAreFiniteNumbersAboveZero) {
    // Blanks around a number are ignored. Text that is not a number is refused, and so are NaN and
    // 1e999, which is too large for a double and would otherwise count as infinite.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"0", std::nullopt},   {"-5", std::nullopt},  {"abc", std::nullopt},
        {"", std::nullopt},    {"NaN", std::nullopt}, {"12.5", 12.5},
        {" 12.5 ", 12.5},      {"1e999", std::nullopt},
    };
    for (const auto& [text, amount] : cases) {
        EXPECT_EQ(quickAmount(QString::fromUtf8(text)), amount) << text;
    }
}

TEST(QuickActionRulesTest, TheExpenseAccountStartsOnOperatingExpensesWhileItIsActive) {
    const auto account = [](const QString& id) {
        Account a;
        a.id = id;
        a.name = id;
        return a;
    };
    const Account cash = account(u"acc-cash"_s);
    const Account bank = account(u"acc-bank"_s);
    Account expenses = account(u"acc-operating-expenses"_s);
    EXPECT_EQ(initialExpenseAccountId(expenseAccountChoices({cash, bank, expenses})),
              u"acc-operating-expenses"_s);
    expenses.isActive = false;
    // With operating expenses inactive one choice is left, the bank. The cash account is active
    // yet not offered, so an expense cannot be booked against the cash that pays for it.
    const QList<Account> choices = expenseAccountChoices({cash, bank, expenses});
    ASSERT_EQ(choices.size(), 1);
    EXPECT_EQ(initialExpenseAccountId(choices), u"acc-bank"_s);
    // With no account to choose from there is no starting choice, so callers must handle nullopt.
    EXPECT_EQ(initialExpenseAccountId({}), std::nullopt);
}

TEST_F(QuickActionRecordingTest, AnExpenseIsAPaymentFromTheBranchCashToTheChosenAccount) {
    EXPECT_EQ(recordQuickExpense(*container, {2500, u"كهرباء"_s, u"acc-operating-expenses"_s}),
              u"تمت إضافة الصرفية بسرعة بنجاح."_s);
    ASSERT_EQ(vouchers().size(), 1);
    const Voucher v = vouchers().first();
    EXPECT_EQ(v.type, VoucherType::payment);
    EXPECT_EQ(v.description, u"كهرباء"_s);
    // The form has no field for a party, so the description serves as the party name too.
    EXPECT_EQ(v.partyName, u"كهرباء"_s);
    EXPECT_EQ(v.totalAmount, 2500);
    EXPECT_EQ(v.branchId, u"branch-main"_s);
    // The expense account is debited and the branch's cash account credited with the same 2500, so
    // the entry balances.
    EXPECT_EQ(linesOf(storedJournal(*container).first()),
              (QStringList{u"acc-cash-main 0 2500"_s, u"acc-operating-expenses 2500 0"_s}));

    // A voucher its own checks refuse is said and stores nothing.
    EXPECT_EQ(recordQuickExpense(*container, {0, u"نقل"_s, u"acc-operating-expenses"_s}),
              u"تعذر حفظ الصرفية. تحقق من الحساب والمبلغ."_s);
    EXPECT_EQ(vouchers().size(), 1);
}

TEST_F(QuickActionRecordingTest, SupplierDebtAndSettlementMoveTheBalanceWithTheirVoucher) {
    addSupplier(u"s-1"_s, u"مورد بلا حساب"_s);
    EXPECT_EQ(recordQuickSupplierOperation(*container, {u"s-1"_s, 100, SupplierOperationKind::debt}),
              u"تم تسجيل دين المورد بنجاح."_s);
    // A debt raises what is owed to the supplier, from 0 to 100, and the settlement of 40 below
    // lowers it to 60.
    EXPECT_EQ(customer(u"s-1"_s)->balance, 100);
    const Voucher debt = vouchers().first();
    EXPECT_EQ(debt.type, VoucherType::journal);
    EXPECT_EQ(debt.description, u"تسجيل دين مورد - مورد بلا حساب"_s);
    // addSupplier() sets no account for the supplier, and the credit side goes to
    // acc-supplier-baghdad.
    EXPECT_EQ(linesOf(storedJournal(*container).first()),
              (QStringList{u"acc-purchases 100 0"_s, u"acc-supplier-baghdad 0 100"_s}));

    EXPECT_EQ(recordQuickSupplierOperation(
                  *container, {u"s-1"_s, 40, SupplierOperationKind::settlement}),
              u"تم حفظ تسديد المورد بنجاح."_s);
    EXPECT_EQ(customer(u"s-1"_s)->balance, 60);
    EXPECT_EQ(vouchers().first().type, VoucherType::payment);

    EXPECT_EQ(recordQuickSupplierOperation(*container, {u"s-gone"_s, 5, SupplierOperationKind::debt}),
              u"تعذر العثور على المورد المحدد."_s);
    // The unknown supplier is reported before anything is recorded, so the count stays at the debt
    // and the settlement.
    EXPECT_EQ(vouchers().size(), 2);
}

TEST_F(QuickActionRecordingTest, ASupplierBalanceThatCannotBeStoredTakesItsVoucherBack) {
    addSupplier(u"s-1"_s, u"مورد بغداد"_s);
    // The supplier is added first, since that needs the same table. From here the balance cannot
    // be written, and the voucher and its journal entry must not stay without it.
    refuseWritesTo(u"customers"_s);
    EXPECT_EQ(recordQuickSupplierOperation(*container, {u"s-1"_s, 100, SupplierOperationKind::debt}),
              u"تعذر حفظ حركة المورد الحالية."_s);
    allowWritesTo(u"customers"_s);
    EXPECT_EQ(rows(u"vouchers"_s), 0);
    EXPECT_EQ(rows(u"journal_entries"_s), 0);
    EXPECT_TRUE(vouchers().isEmpty());
    // The balance held in memory must be back at 0 too, not just the stored one.
    EXPECT_EQ(customer(u"s-1"_s)->balance, 0);
}

TEST_F(QuickActionRecordingTest, ACustomerIsRefusedForAPhoneAlreadyKnown) {
    EXPECT_EQ(recordQuickCustomer(*container, {u"سعاد"_s, u"0770 123"_s}),
              u"تمت إضافة العميل بسرعة بنجاح."_s);
    EXPECT_EQ(recordQuickCustomer(*container, {u"سعاد ثانية"_s, u"0770 123"_s}),
              u"يوجد عميل بنفس رقم الهاتف بالفعل."_s);
    // The same digits spaced differently are another phone.
    EXPECT_EQ(recordQuickCustomer(*container, {u"منى"_s, u"0770123"_s}),
              u"تمت إضافة العميل بسرعة بنجاح."_s);
    int added = 0;
    for (const Customer& c : customers().state().customers) {
        if (c.name != u"سعاد"_s && c.name != u"منى"_s) continue;
        ++added;
        EXPECT_TRUE(c.id.startsWith(u"customer-"_s));
        // The prefix "customer-" has 9 characters and is followed by 16 more.
        EXPECT_EQ(c.id.size(), 9 + 16) << c.id.toStdString();
        EXPECT_EQ(c.whatsapp, c.phone);
        EXPECT_EQ(c.branchId, u"branch-main"_s);
        EXPECT_EQ(c.type, CustomerType::customer);
    }
    EXPECT_EQ(added, 2);
}

TEST_F(QuickActionRecordingTest, ADeliveryKeepsItsCustomerAndItsEntryTogether) {
    const QuickDeliveryPayload order{u"علي"_s, u"0771"_s, u"المنصور"_s, u"حسن"_s, 5000};
    EXPECT_EQ(recordQuickDelivery(*container, order), u"تم حفظ طلب التوصيل السريع بنجاح."_s);
    std::optional<Customer> made;
    for (const Customer& c : customers().state().customers) {
        if (c.phone == u"0771"_s) made = c;
    }
    ASSERT_TRUE(made);
    // The same prefix, but with 13 characters after it, where recordQuickCustomer gives 16.
    EXPECT_EQ(made->id.size(), 9 + 13);
    EXPECT_EQ(made->address, u"المنصور"_s);
    const QList<QuickDeliveryEntry> entries = container->read(quickDeliveryProvider).latest(10);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries.first().id.startsWith(u"quick-delivery-"_s));
    EXPECT_EQ(entries.first().amount, 5000);
    EXPECT_EQ(entries.first().driverName, u"حسن"_s);

    // The same phone renames that customer and replaces the address.
    const QuickDeliveryPayload again{u"علي كريم"_s, u"0771"_s, u"الكرادة"_s, u"حسن"_s, 3000};
    EXPECT_EQ(recordQuickDelivery(*container, again), u"تم حفظ طلب التوصيل السريع بنجاح."_s);
    // The customer is looked up by the id from the first delivery, so this also shows that the
    // record was updated in place and not replaced by a new one.
    EXPECT_EQ(customer(made->id)->name, u"علي كريم"_s);
    EXPECT_EQ(customer(made->id)->address, u"الكرادة"_s);
    EXPECT_EQ(container->read(quickDeliveryProvider).latest(10).size(), 2);
    EXPECT_EQ(rows(u"vouchers"_s), 0);

    // A delivery the store refuses leaves no new customer behind.
    refuseWritesTo(u"quick_deliveries"_s);
    // The phone used next is unknown, so the delivery would need a new customer. Count and rows
    // are noted beforehand to show that neither the list in memory nor the table keeps one.
    const qsizetype known = customers().state().customers.size();
    const std::int64_t stored = rows(u"customers"_s);
    EXPECT_EQ(recordQuickDelivery(*container, {u"زيد"_s, u"0999"_s, u"الأعظمية"_s, u"حسن"_s, 1}),
              u"تعذر حفظ طلب التوصيل السريع."_s);
    allowWritesTo(u"quick_deliveries"_s);
    EXPECT_EQ(customers().state().customers.size(), known);
    EXPECT_EQ(rows(u"customers"_s), stored);
}

TEST_F(QuickActionRecordingTest, EveryActionChecksItsPermissionAgain) {
    signIn(sessionForStore());
    restart();
    const qsizetype known = customers().state().customers.size();
    EXPECT_EQ(recordQuickExpense(*container, {10, u"x"_s, u"acc-operating-expenses"_s}),
              quickActionRefused);
    // No supplier "s" exists, yet the answer is the refusal and not the message for a missing
    // supplier: the permission is checked before the input is looked at.
    EXPECT_EQ(recordQuickSupplierOperation(*container, {u"s"_s, 10, SupplierOperationKind::debt}),
              quickActionRefused);
    EXPECT_EQ(recordQuickCustomer(*container, {u"a"_s, u"1"_s}), quickActionRefused);
    EXPECT_EQ(recordQuickDelivery(*container, {u"a"_s, u"1"_s, u"b"_s, u"c"_s, 1}),
              quickActionRefused);
    EXPECT_EQ(recordQuickShortage(*container, ShortageEntry{}), quickActionRefused);
    EXPECT_EQ(rows(u"vouchers"_s), 0);
    EXPECT_EQ(rows(u"quick_deliveries"_s), 0);
    EXPECT_EQ(customers().state().customers.size(), known);
}

}  // namespace
}  // namespace dovrel::test
