/*
 * Drives the voucher form controller's draft without any widget: the lines it starts with, how a
 * change of type, branch, account or amount rewrites them, and which refusal validate() gives. The
 * tests edit through form() and compare lines() with whole expected lists, so order, direction and
 * account are checked together. The draft belongs to a provider of the container, so edits pile up
 * within a test until reset() or a successful save begins a new one. Since a change of type can
 * rebuild the lines, accounts are chosen after the type is set.
 */
#include "features/accounts/accounting_store_fixture.h"
#include "features/branches/application/branches_providers.h"
#include "features/vouchers/application/voucher_listing.h"
#include "features/vouchers/application/vouchers_providers.h"
#include "features/vouchers/domain/voucher_defaults.h"
#include "features/vouchers/domain/voucher_messages.h"
#include "support/listed_branches.h"

#include <limits>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using D = VoucherLineDirection;

// A draft line carries the account's name beside its id, so an expected line has to spell out
// both. Without a note argument the note is std::nullopt, which differs from a note typed empty.
VoucherLine line(const QString& accountId, const QString& name, double amount, D direction,
                 const std::optional<QString>& note = std::nullopt) {
    return VoucherLine{accountId, name, amount, direction, note};
}

const QString cashMain = u"صندوق الفرع الرئيسي"_s;
const QString bank = u"البنك"_s;
// The counterparty line before an account is chosen.
VoucherLine blank(double amount, D direction) { return line(QString(), QString(), amount, direction); }

class VoucherDraft : public test::AccountingStoreTest {
protected:
    // Read again on each call, so a test may replace the container, as the empty chart test does,
    // without holding a controller of the old one.
    VoucherFormController& form() { return read(voucherFormProvider); }
    // A reference into the live state: a test that compares before and after an edit copies the
    // list by value first.
    const QList<VoucherLine>& lines() { return form().state().lines; }
};

TEST_F(VoucherDraft, StartsAsAReceiptOnTheBranchCashBoxAndKeepsTheAmountAcrossTypes) {
    const VoucherDraftState& draft = form().state();
    EXPECT_EQ(draft.type, VoucherType::receipt);
    EXPECT_EQ(draft.date, env.clock().now());
    EXPECT_EQ(draft.branchId, u"branch-main"_s);
    // A receipt has its cash line at index 0 as debit and its counterparty at index 1 as credit.
    // Both amounts are 0 here, so validate() speaks of the amount although the counter account is
    // missing too.
    EXPECT_EQ(draft.lines, QList<VoucherLine>({line(u"acc-cash-main"_s, cashMain, 0, D::debit),
                                               blank(0, D::credit)}));
    EXPECT_EQ(form().validate(), VoucherMessages::amountNotPositive);

    // One call writes the amount on both lines. The payment then mirrors the layout: the blank
    // counterparty becomes the debit at index 0 and the cash box the credit at index 1, both still
    // at 250.
    form().setSimpleAmount(250);
    form().setType(VoucherType::payment);
    EXPECT_EQ(lines(), QList<VoucherLine>({blank(250, D::debit),
                                           line(u"acc-cash-main"_s, cashMain, 250, D::credit)}));

    // A journal voucher keeps the lines; back to a receipt they are rebuilt on the defaults.
    form().setType(VoucherType::journal);
    form().updateLineAccount(0, u"acc-capital"_s);
    form().updateLineNote(0, u"تسوية"_s);
    EXPECT_EQ(lines()[0], line(u"acc-capital"_s, u"رأس المال"_s, 250, D::debit, u"تسوية"_s));
    // Only the amount outlives the way back: the capital account and the note given to the journal
    // line are gone, and the counterparty is blank again.
    form().setType(VoucherType::receipt);
    EXPECT_EQ(lines(), QList<VoucherLine>({line(u"acc-cash-main"_s, cashMain, 250, D::debit),
                                           blank(250, D::credit)}));

    // The texts are kept as typed; reset starts again from the selected branch.
    form().setDescription(u"  دفعة  "_s);
    form().setPartyName(u" "_s);
    form().setNotes(u"ملاحظة"_s);
    form().setDate(localTime(2026, 5, 1, 8));
    // The draft does not trim. Blanks go only when the voucher is written: the save tests find
    // notes trimmed and a blank party name stored as none.
    EXPECT_EQ(form().state().description, u"  دفعة  "_s);
    EXPECT_EQ(form().state().partyName, u" "_s);
    EXPECT_EQ(form().state().date, localTime(2026, 5, 1, 8));
    // A branch the store lists: the selection never names one it lacks.
    test::listShopBranches(*container);
    // The branch is selected before reset(), since reset() takes the branch, and with it the cash
    // box, from the selection.
    read(selectedBranchProvider).select(u"branch-mansour"_s);
    // With the clock moved on, the date after reset() matches only if it is read anew; the date
    // typed above and the starting time would both fail.
    env.clock().advance(std::chrono::minutes(5));
    form().reset();
    EXPECT_EQ(form().state().branchId, u"branch-mansour"_s);
    EXPECT_EQ(form().state().date, env.clock().now());
    EXPECT_TRUE(form().state().description.isEmpty());
    EXPECT_EQ(lines()[0].accountId, u"acc-cash-mansour"_s);
    EXPECT_EQ(lines()[0].amount, 0);
}

TEST_F(VoucherDraft, AmountsAreNeverNegativeOrNotFinite) {
    // A figure that cannot be an amount is kept as 0, not ignored: -5, NaN and infinity all end as
    // 0, while 250 and 0.5 stay as they are.
    const struct {
        double typed;
        double kept;
    } cases[] = {{-5, 0},
                 {std::numeric_limits<double>::quiet_NaN(), 0},
                 {std::numeric_limits<double>::infinity(), 0},
                 {250, 250},
                 {0.5, 0.5}};
    for (const auto& c : cases) {
        form().setSimpleAmount(c.typed);
        EXPECT_EQ(lines()[0].amount, c.kept) << c.typed;
        EXPECT_EQ(lines()[1].amount, c.kept) << c.typed;
        // The 7 makes the line differ from what setSimpleAmount left. If updateLineAmount merely
        // ignored a bad figure, -5 would leave 7 on the line and the check for 0 would fail.
        form().updateLineAmount(1, 7);
        form().updateLineAmount(1, c.typed);
        EXPECT_EQ(lines()[1].amount, c.kept) << c.typed;
    }
}

TEST_F(VoucherDraft, TheBranchPutsItsCashBoxOnTheCashLineAndKeepsTheCounterparty) {
    form().setSimpleAmount(900);
    form().setSimpleCounterpartyAccount(u"acc-capital"_s);
    EXPECT_EQ(lines()[1].accountId, u"acc-capital"_s);

    // The draft is a receipt, so the branch changes the account at index 0 only. The 900 and the
    // capital account at index 1 must come through untouched.
    form().setBranch(u"branch-karada"_s);
    EXPECT_EQ(lines(),
              QList<VoucherLine>({line(u"acc-cash-karada"_s, u"صندوق فرع الكرادة"_s, 900, D::debit),
                                  line(u"acc-capital"_s, u"رأس المال"_s, 900, D::credit)}));
    // A branch without a cash box of its own takes the main one.
    form().setBranch(u"branch-new"_s);
    // The fallback is "acc-cash", a different account from "acc-cash-main", which a draft on the
    // main branch starts with.
    EXPECT_EQ(lines()[0], line(u"acc-cash"_s, u"الصندوق"_s, 900, D::debit));
}

// A draft whose branch a sync or a delete takes from the list moves to the branch it is then
// written on, as choosing that branch would: a receipt's or payment's cash line follows and the
// counterparty chosen stays, a journal keeps its lines. Another branch's going leaves it alone.
TEST_F(VoucherDraft, ADraftOnABranchTheListLosesMovesToTheBranchItIsWrittenOn) {
    test::listShopBranches(*container);
    BranchesController& branches = read(branchesProvider);
    const QList<Branch> shop = branches.state();
    // Works on a copy of the full list each time, so drops do not add up: when "branch-karada"
    // goes, "branch-zayouna" is back.
    const auto without = [&](const QString& id) {
        QList<Branch> kept = shop;
        kept.removeIf([&](const Branch& b) { return b.id == id; });
        return kept;
    };
    // Both lines are written as a receipt has them. The payment case reuses them with the
    // directions and the order turned round.
    const VoucherLine cashAtMain = line(u"acc-cash-main"_s, cashMain, 900, D::debit);
    const VoucherLine customers = line(u"acc-customers"_s, u"العملاء"_s, 900, D::credit);
    const struct {
        VoucherType type;
        QList<VoucherLine> afterTheDrop;  // none: the lines made on "branch-karada"
    } cases[] = {
        {VoucherType::receipt, {cashAtMain, customers}},
        {VoucherType::payment,
         {customers.copyWith({.direction = D::debit}), cashAtMain.copyWith({.direction = D::credit})}},
        {VoucherType::journal, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(voucherTypeName(c.type).toStdString());
        // The case before ended with "branch-karada" missing, so the full list comes back before
        // the next draft is put on that branch.
        branches.replaceAll(shop);
        form().reset();
        form().setType(c.type);
        form().setBranch(u"branch-karada"_s);
        // A journal ignores this call, so its counter line stays as the change of type left it.
        // Comparing with onKarada rather than a written-out list allows for that.
        form().setSimpleCounterpartyAccount(u"acc-customers"_s);
        form().setSimpleAmount(900);
        const QList<VoucherLine> onKarada = lines();

        // Another branch goes first, as the counter-check: a controller that moved the draft on
        // every change of the list would fail here.
        branches.replaceAll(without(u"branch-zayouna"_s));
        EXPECT_EQ(form().state().branchId, u"branch-karada"_s);
        EXPECT_EQ(lines(), onKarada);

        branches.replaceAll(without(u"branch-karada"_s));
        EXPECT_EQ(form().state().branchId, u"branch-main"_s);
        // An empty list in the case means the lines must equal those taken before the drops, which
        // is the journal's rule.
        EXPECT_EQ(lines(), c.afterTheDrop.isEmpty() ? onKarada : c.afterTheDrop);
    }
}

// A new receipt or payment has no counter account until one is chosen: the form's box offers no
// cash or bank account there, and a save must not credit or debit an account nobody saw. A save
// without one names the field to choose; moving the branch keeps the one chosen.
TEST_F(VoucherDraft, TheCounterAccountIsNoneUntilChosenAndABranchMoveKeepsIt) {
    test::listShopBranches(*container);
    const struct {
        VoucherType type;
        QString refusal;
        D counterDirection;
    } cases[] = {
        {VoucherType::receipt, VoucherMessages::receiptWithoutCounterparty, D::credit},
        {VoucherType::payment, VoucherMessages::paymentWithoutCounterparty, D::debit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(voucherTypeName(c.type).toStdString());
        form().reset();
        form().setType(c.type);
        form().setSimpleAmount(2000);
        // The index is 1 for a receipt and 0 for a payment, so 1 - counter below is the cash line
        // for both.
        const int counter = voucherCounterpartyLineIndex(c.type);
        EXPECT_EQ(lines().at(counter), blank(2000, c.counterDirection));
        EXPECT_EQ(form().validate(), c.refusal);
        // Taken before the refused save and used twice: the refusal must not use the number up,
        // and the save that succeeds afterwards must store its voucher under exactly that number.
        const int next = read(vouchersProvider).nextSequence();
        EXPECT_FALSE(form().saveVoucher());
        EXPECT_EQ(read(vouchersProvider).nextSequence(), next);

        form().setSimpleCounterpartyAccount(u"acc-customers"_s);
        form().setBranch(u"branch-karada"_s);
        EXPECT_EQ(lines().at(counter),
                  line(u"acc-customers"_s, u"العملاء"_s, 2000, c.counterDirection));
        EXPECT_EQ(lines().at(1 - counter).accountId, u"acc-cash-karada"_s);
        EXPECT_EQ(form().validate(), std::nullopt);
        ASSERT_TRUE(form().saveVoucher());
        const auto saved = voucherById(*container, u"voucher-"_s + QString::number(next));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->lines.at(counter).accountId, u"acc-customers"_s);
        EXPECT_EQ(saved->branchId, u"branch-karada"_s);
    }
    // A journal voucher whose line has no account is refused too.
    form().reset();
    form().setType(VoucherType::journal);
    // The journal keeps the fresh receipt's cash line and its blank one. With 500 on both sides
    // the amount and balance checks pass, which leaves the missing account as the reason.
    form().setSimpleAmount(500);
    EXPECT_EQ(form().validate(), VoucherMessages::lineWithoutAccount);
}

TEST_F(VoucherDraft, SimpleAccountsGoToTheCashOrTheCounterpartyLine) {
    form().setType(VoucherType::payment);
    // On a payment the cash account goes to index 1 and the counterparty to index 0. A bank
    // account is taken on the cash line as well as a cash box.
    form().setSimpleCashAccount(u"acc-bank"_s);
    form().setSimpleCounterpartyAccount(u"acc-operating-expenses"_s);
    EXPECT_EQ(lines(), QList<VoucherLine>(
                           {line(u"acc-operating-expenses"_s, u"مصاريف تشغيلية"_s, 0, D::debit),
                            line(u"acc-bank"_s, bank, 0, D::credit)}));

    const QList<VoucherLine> before = lines();
    // An id the chart lacks leaves the line as it was instead of blanking it.
    form().setSimpleCashAccount(u"acc-unknown"_s);
    EXPECT_EQ(lines(), before);
    form().setType(VoucherType::journal);
    const QList<VoucherLine> journal = lines();
    // A journal has no cash or counterparty line, so both account setters leave it alone, unlike
    // setSimpleAmount, which writes to a journal's lines too.
    form().setSimpleCashAccount(u"acc-cash-main"_s);
    form().setSimpleCounterpartyAccount(u"acc-capital"_s);
    EXPECT_EQ(lines(), journal);

    form().setType(VoucherType::receipt);
    // With one line left the setter changes nothing, even though the line that remains is the cash
    // line itself.
    form().removeLine(1);
    form().setSimpleCashAccount(u"acc-bank"_s);
    EXPECT_EQ(lines(), QList<VoucherLine>({line(u"acc-cash-main"_s, cashMain, 0, D::debit)}));
}

TEST_F(VoucherDraft, JournalLinesAreEditedOneByOne) {
    form().setType(VoucherType::journal);
    // A journal line added by hand starts on "acc-cash" as a debit of 0, so unlike the
    // counterparty line it has an account from the start.
    form().addLine();
    ASSERT_EQ(lines().size(), 3);
    EXPECT_EQ(lines()[2], line(u"acc-cash"_s, u"الصندوق"_s, 0, D::debit));

    form().updateLineAccount(2, u"acc-inventory"_s);
    form().updateLineDirection(2, D::credit);
    form().updateLineAmount(2, 40);
    form().updateLineNote(2, u"بضاعة"_s);
    EXPECT_EQ(lines()[2], line(u"acc-inventory"_s, u"المخزون"_s, 40, D::credit, u"بضاعة"_s));
    form().updateLineNote(2, QString());
    // A cleared note is an empty text, not an absent one: an optional without a value would not
    // equal QString().
    EXPECT_EQ(lines()[2].note, QString());

    // Indexes and accounts that name nothing change nothing.
    const QList<VoucherLine> before = lines();
    // The valid indexes are 0 to 2, so 3 is the first past the end; -1 and 9 cover both sides
    // further out.
    form().updateLineAccount(2, u"acc-unknown"_s);
    form().updateLineAccount(3, u"acc-bank"_s);
    form().updateLineAmount(-1, 5);
    form().updateLineDirection(9, D::debit);
    form().removeLine(3);
    EXPECT_EQ(lines(), before);

    // The lines behind a removed one move up, so removing index 0 three times empties the list.
    form().removeLine(0);
    EXPECT_EQ(lines().first(), blank(0, D::credit));
    form().removeLine(0);
    form().removeLine(0);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(form().validate(), VoucherMessages::tooFewLines);
}

TEST_F(VoucherDraft, AnEmptyChartGivesADraftWithoutLines) {
    read(voucherFormProvider);
    // The accounts are deleted while no container is alive, so the draft read after restart() is
    // made from the empty table and not from a chart already loaded.
    container.reset();
    execInStore(u"DELETE FROM accounts"_s);
    restart();

    EXPECT_TRUE(lines().isEmpty());
    // A line needs an account of the chart to start on, so neither adding one nor rebuilding for
    // another type gives any. The amount then has no line to go to.
    form().addLine();
    form().setType(VoucherType::payment);
    form().setSimpleAmount(100);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(form().validate(), VoucherMessages::tooFewLines);
    EXPECT_FALSE(form().saveVoucher());
}

}  // namespace
}  // namespace dovrel
