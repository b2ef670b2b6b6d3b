/*
 * Follows a debt payment from its request to the places it must reach: the payment records, the
 * queue of offline events and the customer's balance, in memory and in the table. The first tests
 * cover which amounts are taken and what a refusal says; the later ones cover storing the parts
 * together, reading older records, totals per customer and records that cannot be read. The
 * fixture signs in and sets three customers whose balances are above, at and below zero. Payments
 * go through pay(), which reads the customer afresh, so the balance handed over is the current
 * one.
 */
#include "customers_fixture.h"
#include "shared/data/customer_debt_payment_json.h"
#include "support/listed_branches.h"

#include <cmath>
#include <limits>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;
using test::customer;

// Refusals are compared as whole texts, so a payment refused for the wrong reason fails too.
const QString kNoDebt = u"لا يوجد دين مستحق على هذا العميل."_s;
const QString kNoAmount = u"أدخل مبلغ تسديد أكبر من صفر."_s;
const QString kNotStored = u"تعذر حفظ التسديد، ولم يتغير رصيد العميل."_s;
const QString kAboveBalance = u"المبلغ أكبر من رصيد الدين الحالي"_s;

class DebtPayments : public test::CustomersTest {
protected:
    // The three balances stand for a debt, no debt and a shop that owes the customer.
    // expectNothingRecorded() counts on this list.
    void SetUp() override {
        signIn();
        test::listShopBranches(*container);
        customers().replaceAll({customer(u"c-1"_s, u"زبون دائم"_s, 1450),
                                customer(u"c-2"_s, u"بلا دين"_s, 0),
                                customer(u"c-3"_s, u"دائن"_s, -10)});
    }

    // The id must be in the current list, since the customer found is used without a check.
    DebtPaymentResult pay(const QString& id, double amount, const QString& note = QString()) {
        return payments().recordPayment(u"branch-karada"_s, *customerById(id), note, amount);
    }
    // Nothing of a refused payment may be stored.
    void expectNothingRecorded() {
        // Looks at each place a payment touches, so a part left behind by a refused one is noticed
        // wherever it is. It fits the customers from SetUp alone: three of them, with "c-1" at
        // 1450.
        EXPECT_TRUE(payments().page(0, 100).isEmpty());
        EXPECT_TRUE(recordsOf("debt_payments").empty());
        EXPECT_TRUE(db->loadOfflineEvents().isEmpty());
        EXPECT_EQ(customerById(u"c-1"_s)->balance, 1450);
        EXPECT_EQ(test::idsOf(storedCustomers()).size(), 3);
        EXPECT_EQ(storedCustomers()[2].balance, 1450);  // زبون دائم, last by name
    }
};

// Never more than is owed: an amount above the balance is refused, not cut down to it.
TEST_F(DebtPayments, APaymentUpToTheBalanceIsRecordedAndOneAboveItIsRefused) {
    const struct {
        double amount;
        std::optional<double> paid;
        double balanceAfter;
    } cases[] = {{500, 500, 950}, {1450, 1450, 0}, {2000, std::nullopt, 1450}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // The balance is set back on each pass, so the cases do not add up: 1450 - 500 = 950, 1450
        // - 1450 = 0, and 2000 leaves 1450 as it was.
        customers().replaceAll({customer(u"c-1"_s, u"زبون دائم"_s, 1450)});
        const DebtPaymentResult result = pay(u"c-1"_s, c.amount);
        // Asserted, not just expected, because the payment is dereferenced below.
        ASSERT_EQ(result.recorded(), c.paid.has_value());
        EXPECT_EQ(result.refusal, c.paid ? QString() : kAboveBalance);
        if (c.paid) {
            EXPECT_EQ(result.payment->amount, *c.paid);
        }
        EXPECT_EQ(customerById(u"c-1"_s)->balance, c.balanceAfter);
        EXPECT_EQ(storedCustomers().first().balance, c.balanceAfter);
    }
}

TEST_F(DebtPayments, ARefusedPaymentSaysWhyAndRecordsNothing) {
    // Needs its own case: comparisons such as amount <= 0 are false for NaN, so such a check alone
    // would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        QString customerId;
        double amount;
        QString refusal;
    } cases[] = {
        {"nothing paid", u"c-1"_s, 0, kNoAmount},
        {"a negative amount", u"c-1"_s, -5, kNoAmount},
        {"not a number", u"c-1"_s, nan, kNoAmount},
        {"less than a whole dinar", u"c-1"_s, 0.4, kNoAmount},
        {"no debt", u"c-2"_s, 100, kNoDebt},
        {"the shop owes the customer", u"c-3"_s, 100, kNoDebt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DebtPaymentResult result = pay(c.customerId, c.amount);
        EXPECT_FALSE(result.recorded());
        EXPECT_EQ(result.refusal, c.refusal);
        expectNothingRecorded();
    }
}

TEST_F(DebtPayments, ARecordedPaymentIsStoredQueuedAndFirst) {
    // The time is set to the microsecond, because the payment's id is built from it and paid_at
    // must carry all six digits.
    env.clock().set(localTime(2026, 4, 19, 11, 0, 0, 123456));
    const DebtPaymentResult first = pay(u"c-1"_s, 500, u"  دفعة نقدية  "_s);
    ASSERT_TRUE(first.recorded());
    const CustomerDebtPayment& p = *first.payment;
    EXPECT_EQ(p.id, u"debt-pay-"_s + QString::number(microsSinceEpoch(env.clock().now())));
    EXPECT_EQ(p.customerId, u"c-1"_s);
    EXPECT_EQ(p.customerName, u"زبون دائم"_s);
    EXPECT_EQ(p.paidAt, env.clock().now());
    EXPECT_EQ(p.branchId, u"branch-karada"_s);
    EXPECT_EQ(p.note, u"دفعة نقدية"_s);
    EXPECT_EQ(customerById(u"c-1"_s)->lastTransactionAt, env.clock().now());

    const Json map = customerDebtPaymentToJson(p);
    QStringList keys;
    for (const auto& item : map.items()) keys << QString::fromStdString(item.key());
    // The JSON type keeps keys in the order they were added, so this checks the order as well as
    // the names.
    EXPECT_EQ(keys, (QStringList{u"id"_s, u"customer_id"_s, u"customer_name"_s, u"amount"_s,
                                 u"paid_at"_s, u"branch_id"_s, u"note"_s}));
    EXPECT_EQ(map["paid_at"], "2026-04-19T11:00:00.123456");
    // 500 is a whole number and must still be written as a floating-point value.
    EXPECT_TRUE(map["amount"].is_number_float());

    const QList<Json> events = db->loadOfflineEvents();
    ASSERT_EQ(events.size(), 1);
    // The event takes the payment's id and carries the same JSON that is stored.
    EXPECT_EQ(events[0]["id"], p.id.toStdString());
    EXPECT_EQ(events[0]["type"], "customer_debt_payment_recorded");
    EXPECT_EQ(events[0]["payload"], map);

    // A second payment in the same microsecond: its own id, its own event, first in the list.
    const DebtPaymentResult second = pay(u"c-1"_s, 100, u"   "_s);
    ASSERT_TRUE(second.recorded());
    EXPECT_NE(second.payment->id, p.id);
    // A note of blanks is stored as no note, not as an empty text.
    EXPECT_FALSE(second.payment->note);
    // Both have the same paid_at, so time alone cannot order them; the one recorded later still
    // comes first.
    EXPECT_EQ(payments().page(0, 100), (QList<CustomerDebtPayment>{*second.payment, p}));
    EXPECT_EQ(recordsOf("debt_payments"),
              Json::array({customerDebtPaymentToJson(*second.payment), map}));
    EXPECT_EQ(db->loadOfflineEvents().size(), 2);
    // Both payments count: 1450 - 500 - 100 = 850.
    EXPECT_EQ(customerById(u"c-1"_s)->balance, 850);
}

TEST_F(DebtPayments, SmallBalancesAreWeighedAtTheCurrencysDecimals) {
    // With two decimals a balance of 0.004 rounds to 0.00 and is no debt, though it is above zero.
    // The amount 0.4, refused in dinars, is now a real one.
    useCurrency("USD");
    customers().replaceAll(
        {customer(u"c-1"_s, u"زبون دائم"_s, 1450), customer(u"c-4"_s, u"فلس"_s, 0.004)});
    EXPECT_EQ(pay(u"c-4"_s, 1).refusal, kNoDebt);
    const DebtPaymentResult cents = pay(u"c-1"_s, 0.4);
    ASSERT_TRUE(cents.recorded());
    EXPECT_EQ(cents.payment->amount, 0.4);
}

// The payment list, its event and the balance are stored together or not at all.
TEST_F(DebtPayments, APaymentThatCannotBeStoredWhollyIsNotRecorded) {
    // Each trigger blocks a different part of the payment, first the event and then the balance,
    // so whatever was written before the refusal must be undone.
    const QString triggers[] = {
        u"CREATE TRIGGER refuse BEFORE INSERT ON offline_events "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"_s,
        u"CREATE TRIGGER refuse BEFORE INSERT ON customers "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"_s,
    };
    for (const QString& trigger : triggers) {
        SCOPED_TRACE(trigger.toStdString());
        execInStore(trigger);
        const DebtPaymentResult result = pay(u"c-1"_s, 500);
        EXPECT_FALSE(result.recorded());
        EXPECT_EQ(result.refusal, kNotStored);
        expectNothingRecorded();
        // Both triggers have the same name, so this one goes before the next is created.
        execInStore(u"DROP TRIGGER refuse"_s);
    }
    // The same payment succeeds once nothing blocks it, so the refusals left nothing in its way.
    EXPECT_TRUE(pay(u"c-1"_s, 500).recorded());
}

TEST_F(DebtPayments, TheOldDocumentIsMovedOnceAndReadLenientlyAndNewestFirst) {
    // The entries are uneven: one has its amount as text, and one has neither a time nor a
    // customer and "NaN" for an amount. Three rows must come of them, and the old document must be
    // gone.
    storeDocument("customer_debt_payments_records", Json::parse(R"([
        {"id": "debt-pay-1", "customer_id": "c-1", "amount": 100,
         "paid_at": "2026-04-10T10:00:00.000", "note": null},
        {"id": "debt-pay-2", "customer_id": "c-1", "customer_name": "زبون",
         "amount": "1500.5", "paid_at": "2026-04-12T10:00:00.000"},
        {"id": "debt-pay-3", "amount": "NaN"}
    ])"));
    EXPECT_TRUE(stored("customer_debt_payments_records").is_null());
    EXPECT_EQ(recordsOf("debt_payments").size(), 3u);
    // Set before the restart, because the entry without a time takes the current one. Now is 19
    // April, so it comes before those of 12 and 10 April.
    env.clock().set(localTime(2026, 4, 19, 12));
    restart();
    const QList<CustomerDebtPayment> list = payments().page(0, 100);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].id, u"debt-pay-3"_s);  // no time stored: read as now
    EXPECT_EQ(list[0].paidAt, env.clock().now());
    // An amount of "NaN" is read as 0, and a missing branch as "branch-main".
    EXPECT_EQ(list[0].amount, 0);
    EXPECT_EQ(list[0].branchId, u"branch-main"_s);
    EXPECT_EQ(list[1].id, u"debt-pay-2"_s);
    EXPECT_EQ(list[1].amount, 1500.5);
    EXPECT_EQ(list[2].id, u"debt-pay-1"_s);
    EXPECT_FALSE(list[2].note);
    EXPECT_EQ(list[2].customerName, QString());

    payments().replaceAll({});
    EXPECT_TRUE(payments().page(0, 100).isEmpty());
    EXPECT_TRUE(recordsOf("debt_payments").empty());
}

// A customer's payments and their total come from the store, newest first; amounts stored as
// text by older files count as their reader takes them, and a row that cannot be read counts as
// nothing.
TEST_F(DebtPayments, ACustomersPaymentsAndTotalAreReadFromTheStore) {
    // The two payments are an hour apart, so the later one must head the list by its time.
    env.clock().set(localTime(2026, 4, 19, 9));
    ASSERT_TRUE(pay(u"c-1"_s, 200).recorded());
    env.clock().set(localTime(2026, 4, 19, 10));
    const DebtPaymentResult later = pay(u"c-1"_s, 300);
    ASSERT_TRUE(later.recorded());
    // Keeps "c-1" at what is left, 1450 - 200 - 300 = 950, and gives "c-2" a debt to pay. The
    // payments already recorded are not touched by a new customer list.
    customers().replaceAll({customer(u"c-1"_s, u"زبون دائم"_s, 950),
                            customer(u"c-2"_s, u"آخر"_s, 700)});
    ASSERT_TRUE(pay(u"c-2"_s, 700).recorded());
    // " 1500.5 " counts as 1500.5 despite its blanks. "NaN" is no number and "1e999" is beyond
    // what a double holds, so both count as 0. "[1" is broken JSON.
    execInStore(uR"(INSERT INTO debt_payments (id, seq, paid_at, customer_id, data) VALUES
        ('old-text', 10, '2026-04-01T10:00:00.000', 'c-1',
         '{"id":"old-text","customer_id":"c-1","amount":" 1500.5 "}'),
        ('old-nan', 11, '2026-04-01T10:00:00.000', 'c-1',
         '{"id":"old-nan","customer_id":"c-1","amount":"NaN"}'),
        ('old-huge', 12, '2026-04-01T10:00:00.000', 'c-1',
         '{"id":"old-huge","customer_id":"c-1","amount":"1e999"}'),
        ('old-bad', 13, '2026-04-01T10:00:00.000', 'c-1', '[1'))"_s);

    const QList<CustomerDebtPayment> ofC1 = payments().paymentsOf(u"c-1"_s);
    QStringList ids;
    double listed = 0;
    for (const CustomerDebtPayment& p : ofC1) {
        ids << p.id;
        listed += p.amount;
    }
    // Two payments made here and three old rows that can be read; the broken one is left out.
    ASSERT_EQ(ids.size(), 5);
    EXPECT_EQ(ids[0], later.payment->id);
    EXPECT_FALSE(ids.contains(u"old-bad"_s));
    // 200 + 300 + 1500.5 = 2000.5. The total must also equal the sum of the listed amounts, so the
    // two ways of reading a stored amount have to agree.
    EXPECT_EQ(payments().totalPaidBy(u"c-1"_s), 2000.5);
    EXPECT_EQ(payments().totalPaidBy(u"c-1"_s), listed);
    EXPECT_EQ(payments().totalPaidBy(u"c-2"_s), 700);
    EXPECT_EQ(payments().totalPaidBy(u"nobody"_s), 0);
    EXPECT_EQ(payments().page(1, 2).size(), 2);
    // The five of "c-1" and the one of "c-2".
    EXPECT_EQ(payments().page(0, 100).size(), 6);

    // Looked up through its index, not by reading every payment.
    db->runInOperationalTransaction([&](SqliteDatabase& sql) {
        // SQLite's query plan names, in its detail column, the index that a step uses.
        const QList<DbRow> plan = sql.query(
            u"EXPLAIN QUERY PLAN SELECT data FROM debt_payments WHERE customer_id = 'c-1'"_s);
        ASSERT_FALSE(plan.isEmpty());
        EXPECT_TRUE(plan[0].requiredText(u"detail"_s).contains(u"debt_payments_customer_id"_s));
    });
}

TEST_F(DebtPayments, WhatCannotBeReadIsKeptAsideAndNeverWrittenOver) {
    storeDocument("customer_debt_payments_records", Json{{"not", "a list"}});
    // A row whose record cannot be read stays as stored, through a replace from
    // the server too.
    execInStore(u"INSERT INTO debt_payments (id, seq, data) VALUES ('debt-pay-bad', 9, '[1')"_s);
    // The restart makes the controllers read the store with both unreadable records in it.
    restart();
    EXPECT_TRUE(payments().page(0, 100).isEmpty());
    const DebtPaymentResult result = pay(u"c-1"_s, 500);
    ASSERT_TRUE(result.recorded());
    // What cannot be read does not stand in the way of a new payment: 1450 - 500 = 950.
    EXPECT_EQ(customerById(u"c-1"_s)->balance, 950);
    payments().replaceAll({});
    db->runInOperationalTransaction([&](SqliteDatabase& sql) {
        // The payment whose event still waits to be sent stays too.
        EXPECT_EQ(sql.query(u"SELECT id FROM debt_payments ORDER BY id"_s),
                  (QList<DbRow>{{{u"id"_s, result.payment->id}}, {{u"id"_s, u"debt-pay-bad"_s}}}));
        // The old document was an object where a list belongs, so its text is kept whole under its
        // own name.
        EXPECT_EQ(sql.query(u"SELECT raw FROM unread_records WHERE kind = "
                            "'customer_debt_payments_records'"_s),
                  (QList<DbRow>{{{u"raw"_s, u"{\"not\":\"a list\"}"_s}}}));
    });
}

}  // namespace
}  // namespace dovrel
