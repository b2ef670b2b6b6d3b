/*
 * Exercises opening, counting and closing shifts directly, without dialogs, and compares the
 * active shift, the stored list, the raw rows and the audit trail. An opening puts a new shift at
 * the front of the list, sales and vouchers then move its totals, and a closing compares the
 * counted cash with the expected balance to choose the final status. At most one shift may be
 * open, so tests close one before they open the next. Write failures are provoked per table to
 * show that memory and database keep the same state.
 */
#include "shared/models/sale.h"
#include "shared/models/voucher.h"
#include "support/listed_branches.h"
#include "support/stored_history.h"
#include "work_shifts_fixture.h"

#include <QStringList>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

// Signs in before each test, because a shift cannot be opened without a current user.
class WorkShiftOpenClose : public test::WorkShiftsTest {
protected:
    void SetUp() override { signIn(); }

    // Opens with the opening balance and brings the open shift's totals to the given cash
    // sales, receipts and payments.
    void openWith(double opening, double cash = 0, double receipts = 0, double payments = 0) {
        // Opening comes first: the sale below needs the id of the active shift.
        ASSERT_TRUE(shifts().openShift(std::nullopt, opening));
        Sale sale;
        sale.shiftId = active()->id;
        sale.total = cash;
        // Paid in full, so the whole amount counts as cash and nothing as credit.
        sale.paidAmount = cash;
        // A zero amount stands for no sale at all; recording one would still raise the number of
        // transactions.
        if (cash != 0) shifts().recordSale(sale);
        for (const auto& [type, total] : {std::pair{VoucherType::receipt, receipts},
                                          std::pair{VoucherType::payment, payments}}) {
            Voucher voucher;
            voucher.type = type;
            voucher.totalAmount = total;
            if (total != 0) shifts().recordVoucher(voucher);
        }
    }
};

TEST_F(WorkShiftOpenClose, OpeningPutsAnOpenShiftOfTheCurrentUserFirst) {
    // The id and the number are both derived from the clock, so it is fixed to make them
    // predictable. The fraction of a second shows that openedAt is not cut to whole seconds.
    env.clock().set(localTime(2026, 4, 19, 8, 15, 0, 250));
    ASSERT_TRUE(shifts().openShift(u"درج كامل"_s, 150000));

    ASSERT_EQ(test::storedShifts(*container).size(), 1);
    const WorkShift shift = test::storedShifts(*container).first();
    // The id is the opening time in microseconds since the epoch.
    EXPECT_EQ(shift.id, u"shift-"_s + QString::number(microsSinceEpoch(env.clock().now())));
    // The number joins the local date, 2026-04-19, with a sequence of four digits, here 0001 for
    // the first shift.
    EXPECT_EQ(shift.shiftNumber, u"SHF-20260419-0001"_s);
    EXPECT_EQ(shift.userId, u"user-1"_s);
    EXPECT_EQ(shift.userName, u"مدير النظام"_s);
    EXPECT_EQ(shift.branchId, u"branch-main"_s);
    EXPECT_EQ(shift.openedAt, env.clock().now());
    EXPECT_EQ(shift.status, WorkShiftStatus::open);
    EXPECT_EQ(shift.openingBalance, 150000);
    // Before any sale or voucher the drawer should hold just what it was opened with.
    EXPECT_EQ(shift.expectedClosingBalance, 150000);
    EXPECT_FALSE(shift.closedAt);
    EXPECT_FALSE(shift.actualClosingBalance);
    EXPECT_EQ(shift.notes, u"درج كامل"_s);
    // The active shift, the stored list and the raw row must agree, since later reads may use any
    // of them.
    EXPECT_EQ(active(), shift);
    EXPECT_EQ(recordsOf("work_shifts"), Json::array({workShiftToJson(shift)}));

    // The trail lists its newest entry first.
    const AuditLogEntry entry = auditLog().stored().first();
    EXPECT_EQ(entry.action, AuditLogAction::openShift);
    EXPECT_EQ(entry.module, u"work_sessions"_s);
    EXPECT_EQ(entry.branchId, u"branch-main"_s);
    EXPECT_EQ(entry.entityId, shift.id);
    EXPECT_EQ(entry.entityLabel, u"SHF-20260419-0001"_s);
    EXPECT_EQ(entry.description, u"تم فتح فترة عمل جديدة بدون ربطها بخزنة."_s);
    // An opening has no earlier state, so before stays empty. A closing fills both sides.
    EXPECT_FALSE(entry.before);
    EXPECT_EQ(entry.after, workShiftToJson(shift));
    EXPECT_EQ(recordsOf("audit_entries")[0]["action"], "openShift");
}

TEST_F(WorkShiftOpenClose, TheShiftGoesToTheUsersOwnBranchNotTheSelectedOne) {
    restart();
    signIn(test::shiftStoreSession(u"mansour.pos"_s));
    test::listShopBranches(*container);
    // Guards the premise: if the selected branch were the user's own, the test could not tell
    // which of the two was used.
    ASSERT_EQ(container->read(selectedBranchProvider).state(), u"branch-main"_s);
    ASSERT_TRUE(shifts().openShift(std::nullopt, 0));
    EXPECT_EQ(active()->userId, u"user-2"_s);
    EXPECT_EQ(active()->branchId, u"branch-mansour"_s);
    // The audit entry follows the shift's branch, not the selected one.
    EXPECT_EQ(auditLog().stored().first().branchId, u"branch-mansour"_s);
}

TEST_F(WorkShiftOpenClose, OpeningIsRefusedWhileAShiftIsOpenOrWithoutAUser) {
    ASSERT_TRUE(shifts().openShift(std::nullopt, 0));
    const QList<WorkShift> before = test::storedShifts(*container);
    // The number of audit entries is kept too, as a refused opening must not leave a trace in the
    // trail.
    const qsizetype entries = auditLog().stored().size();
    EXPECT_FALSE(shifts().openShift(std::nullopt, 500));
    EXPECT_EQ(test::storedShifts(*container), before);
    EXPECT_EQ(auditLog().stored().size(), entries);

    // A store whose user list is empty has no current user.
    restart();
    signIn(test::shiftStoreSession());
    // Removes the shift opened above, so that the missing user is the remaining reason for the
    // refusal.
    execInStore(u"DELETE FROM work_shifts"_s);
    store("users_records", Json::array());
    restart();
    EXPECT_FALSE(shifts().openShift(std::nullopt, 0));
    EXPECT_TRUE(test::storedShifts(*container).isEmpty());
    EXPECT_TRUE(recordsOf("work_shifts").empty());
}

// The sequence does not start again with a new day: the shift of the 17th is 0001, and the two of
// the 19th are 0002 and 0003.
TEST_F(WorkShiftOpenClose, NumbersCountEveryShiftOfEveryDay) {
    env.clock().set(localTime(2026, 4, 17, 9));
    openWith(0);
    ASSERT_TRUE(shifts().closeShift(std::nullopt, 0));
    env.clock().set(localTime(2026, 4, 19, 9));
    openWith(0);
    ASSERT_TRUE(shifts().closeShift(std::nullopt, 0));
    restart();  // the sequence comes from the stored list
    openWith(0);
    QStringList numbers;
    for (const WorkShift& s : test::storedShifts(*container)) numbers << s.shiftNumber;
    // The list is newest first, so the numbers run downwards.
    EXPECT_EQ(numbers, (QStringList{u"SHF-20260419-0003"_s, u"SHF-20260419-0002"_s,
                                    u"SHF-20260417-0001"_s}));
}

// No difference closes the shift, one below 1000 in either direction is marked hasDifference, and
// from 1000 on the shift needs review. The expected balance is opening + cash + receipts -
// payments.
TEST_F(WorkShiftOpenClose, ClosingStatusFollowsTheDifferenceFromTheExpectedBalance) {
    // The description is the audit text, whose amount has the decimals of the currency: 0 in
    // dinars but 0.00 in dollars.
    struct Case {
        const char* name;
        const char* currency;
        double opening, cash, receipts, payments, counted;
        WorkShiftStatus status;
        double difference;
        QString description;
    };
    // The first two cases expect 250000 + 1450 + 1000 - 350 = 252100. Counting 251101 is then 999
    // short, the last whole dinar below the review limit; the next two cases sit on that limit
    // from both sides.
    const Case cases[] = {
        {"exact count", "IQD", 250000, 1450, 1000, 350, 252100, WorkShiftStatus::closed, 0,
         u"تم إغلاق فترة العمل. الفرق المسجل 0."_s},
        {"999 short", "IQD", 250000, 1450, 1000, 350, 251101, WorkShiftStatus::hasDifference, -999,
         u"تم إغلاق فترة العمل. الفرق المسجل -999."_s},
        {"1000 over", "IQD", 250000, 0, 0, 0, 251000, WorkShiftStatus::needsReview, 1000,
         u"تم إغلاق فترة العمل. الفرق المسجل 1000."_s},
        {"1000 short", "IQD", 250000, 0, 0, 0, 249000, WorkShiftStatus::needsReview, -1000,
         u"تم إغلاق فترة العمل. الفرق المسجل -1000."_s},
        {"half a dollar over", "USD", 100, 0, 0, 0, 100.5, WorkShiftStatus::hasDifference, 0.5,
         u"تم إغلاق فترة العمل. الفرق المسجل 0.50."_s},
        {"999.99 short", "USD", 5000, 0, 0, 0, 4000.01, WorkShiftStatus::hasDifference, -999.99,
         u"تم إغلاق فترة العمل. الفرق المسجل -999.99."_s},
        // Totals that carry binary noise are no difference: 0.1 + 0.2 is counted as 0.3.
        {"noise in the totals", "USD", 0.1, 0, 0.2, 0, 0.3, WorkShiftStatus::closed, 0,
         u"تم إغلاق فترة العمل. الفرق المسجل 0.00."_s},
        {"fils of a whole dinar", "IQD", 1000, 0.4, 0, 0, 1000, WorkShiftStatus::closed, 0,
         u"تم إغلاق فترة العمل. الفرق المسجل 0."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execInStore(u"DELETE FROM work_shifts"_s);
        restart();
        useCurrency(c.currency);
        openWith(c.opening, c.cash, c.receipts, c.payments);
        // A copy made before the closing, after which there is no active shift. It serves as the
        // expected before side of the audit entry.
        const WorkShift open = *active();
        // Moves the clock so that the closing time cannot be mistaken for the opening time.
        env.clock().advance(std::chrono::hours(8));

        ASSERT_TRUE(shifts().closeShift(std::nullopt, c.counted));
        EXPECT_FALSE(active());
        const WorkShift closed = test::storedShifts(*container).first();
        EXPECT_EQ(closed.id, open.id);
        EXPECT_EQ(closed.status, c.status);
        EXPECT_EQ(closed.difference, c.difference);
        EXPECT_EQ(closed.actualClosingBalance, c.counted);
        // The expected balance is stored unrounded. In the last case it stays 1000.4, although the
        // difference was taken from the rounded 1000 and is 0.
        EXPECT_EQ(closed.expectedClosingBalance, c.opening + c.cash + c.receipts - c.payments);
        EXPECT_EQ(closed.closedAt, env.clock().now());
        EXPECT_EQ(recordsOf("work_shifts")[0], workShiftToJson(closed));

        const AuditLogEntry entry = auditLog().stored().first();
        EXPECT_EQ(entry.action, AuditLogAction::closeShift);
        EXPECT_EQ(entry.module, u"work_sessions"_s);
        EXPECT_EQ(entry.entityId, open.id);
        EXPECT_EQ(entry.entityLabel, open.shiftNumber);
        EXPECT_EQ(entry.description, c.description);
        EXPECT_EQ(entry.before, workShiftToJson(open));
        EXPECT_EQ(entry.after, workShiftToJson(closed));
    }
}

// Blank closing notes count as none given, so the opening ones survive. Other notes are stored
// exactly as passed, outer spaces included.
TEST_F(WorkShiftOpenClose, ClosingNotesReplaceTheOpeningOnesUnlessBlank) {
    const struct {
        std::optional<QString> closing;
        std::optional<QString> kept;
    } cases[] = {
        {std::nullopt, u"افتتاح"_s},
        {u"   "_s, u"افتتاح"_s},
        {u" عجز بسيط "_s, u" عجز بسيط "_s},
    };
    // The rounds share one store: each closing makes room for the next opening, and first() is the
    // shift just closed.
    for (const auto& c : cases) {
        ASSERT_TRUE(shifts().openShift(u"افتتاح"_s, 0));
        ASSERT_TRUE(shifts().closeShift(c.closing, 0));
        EXPECT_EQ(test::storedShifts(*container).first().notes, c.kept);
    }
}

// The refusal has to come before anything is written, so neither a shift nor an audit entry
// appears.
TEST_F(WorkShiftOpenClose, ClosingWithoutAnOpenShiftIsRefused) {
    EXPECT_FALSE(shifts().closeShift(u"x"_s, 100));
    EXPECT_TRUE(test::storedShifts(*container).isEmpty());
    EXPECT_TRUE(auditLog().stored().isEmpty());
}

// The shift list and its audit entry are stored together or not at all.
TEST_F(WorkShiftOpenClose, AFailedAuditWriteKeepsNothingOfTheOpeningOrClosing) {
    ASSERT_TRUE(shifts().openShift(std::nullopt, 1000));
    // Rows and the list in memory are recorded separately, because a rollback in the database
    // alone would leave the app showing a closed shift.
    const Json storedOpen = recordsOf("work_shifts");
    const QList<WorkShift> open = test::storedShifts(*container);
    const Json storedTrail = recordsOf("audit_entries");
    refuseWritesTo(u"audit_entries"_s);

    // The count equals the expected 1000, so the closing would succeed but for the refused audit
    // write.
    EXPECT_FALSE(shifts().closeShift(std::nullopt, 1000));
    EXPECT_EQ(test::storedShifts(*container), open);
    EXPECT_EQ(active(), open.first());
    EXPECT_EQ(recordsOf("work_shifts"), storedOpen);
    EXPECT_EQ(recordsOf("audit_entries"), storedTrail);
    ASSERT_EQ(auditLog().stored().size(),
              1);  // no entry of a closing that did not happen
    EXPECT_EQ(auditLog().stored().first().action, AuditLogAction::openShift);

    allowWritesTo(u"audit_entries"_s);
    // A real closing in between, so that the opening below fails for the refused write and not
    // because a shift is still open.
    ASSERT_TRUE(shifts().closeShift(std::nullopt, 1000));
    refuseWritesTo(u"audit_entries"_s);
    EXPECT_FALSE(shifts().openShift(std::nullopt, 0));
    EXPECT_FALSE(active());
    // The single row is the closed shift; the failed opening added none.
    EXPECT_EQ(recordsOf("work_shifts").size(), 1u);
    EXPECT_EQ(recordsOf("work_shifts")[0]["status"], "closed");
}

TEST_F(WorkShiftOpenClose, SalesAndVouchersCountOnTheOpenShiftOnly) {
    ASSERT_TRUE(shifts().openShift(std::nullopt, 10000));
    // Kept as a copy, because it is needed again once the shift is no longer active.
    const QString id = active()->id;
    const auto sale = [&](double total, double paid, std::optional<QString> shift) {
        Sale s;
        s.total = total;
        s.paidAmount = paid;
        s.shiftId = std::move(shift);
        shifts().recordSale(s);
    };
    const auto voucher = [&](VoucherType type, double total) {
        Voucher v;
        v.type = type;
        v.totalAmount = total;
        shifts().recordVoucher(v);
    };
    // These three sales give 1000 + 1000 + 500 = 2500 in all, 1000 + 400 + 0 = 1400 in cash and 0
    // + 600 + 500 = 1100 on credit. A sale with nothing paid still counts as a transaction.
    sale(1000, 1000, id);
    sale(1000, 400, id);
    sale(500, 0, id);
    sale(700, 700, u"shift-other"_s);  // not this shift's sale
    voucher(VoucherType::receipt, 500);
    voucher(VoucherType::payment, 200);
    // A journal voucher moves no total: receipts stay at 500 and payments at 200.
    voucher(VoucherType::journal, 900);

    const WorkShift& shift = *active();
    EXPECT_EQ(shift.totalSales, 2500);
    EXPECT_EQ(shift.cashSales, 1400);
    EXPECT_EQ(shift.creditSales, 1100);
    EXPECT_EQ(shift.transactionsCount, 3);
    EXPECT_EQ(shift.receiptsTotal, 500);
    EXPECT_EQ(shift.paymentsTotal, 200);
    // Credit sales are left out, since that money is not in the drawer: the result is 11700.
    EXPECT_EQ(shift.expectedClosingBalance, 10000 + 1400 + 500 - 200);
    EXPECT_EQ(recordsOf("work_shifts")[0], workShiftToJson(shift));

    ASSERT_TRUE(shifts().closeShift(std::nullopt, 0));
    const WorkShift closed = test::storedShifts(*container).first();
    // The sale carries the right id, but the shift is closed by now. It is passed over without an
    // error and the closed totals stay fixed.
    sale(100, 100, id);
    voucher(VoucherType::receipt, 100);
    EXPECT_EQ(test::storedShifts(*container).first(), closed);
}

// Unlike opening and closing, which return false when a write fails, recordSale throws, so the
// caller has to handle the exception.
TEST_F(WorkShiftOpenClose, AFailedCounterWriteIsThrownWithTheShiftAsItWas) {
    ASSERT_TRUE(shifts().openShift(std::nullopt, 0));
    const WorkShift before = *active();
    refuseWritesTo(u"work_shifts"_s);
    Sale sale;
    sale.total = 100;
    sale.paidAmount = 100;
    sale.shiftId = before.id;
    EXPECT_ANY_THROW(shifts().recordSale(sale));
    // The new totals must not reach the active shift before the write has succeeded.
    EXPECT_EQ(active(), before);
}

}  // namespace
}  // namespace dovrel
