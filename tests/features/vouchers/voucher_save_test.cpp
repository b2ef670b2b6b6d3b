/*
 * Checks how a voucher draft is judged and what a save writes. A table of cases runs
 * validateVoucherDraft alone; the fixture then saves through the form controller and reads back
 * the voucher, its journal entry, the open shift's totals and the audit record. A save is all or
 * nothing, so the refused and failed ones are compared with the state before them, in memory and
 * in the tables. restart() is used where a result must come from the store and not from what the
 * running container still holds.
 */
#include "features/accounts/accounting_store_fixture.h"
#include "support/stored_history.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/audit_log/application/audit_log_providers.h"
#include "features/vouchers/application/vouchers_providers.h"
#include "features/vouchers/application/voucher_listing.h"
#include "features/vouchers/domain/voucher_defaults.h"
#include "features/vouchers/domain/voucher_messages.h"
#include "features/vouchers/domain/voucher_validation.h"
#include "features/work_sessions/application/work_sessions_providers.h"

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using D = VoucherLineDirection;
using Json = nlohmann::ordered_json;

// The id doubles as the account's name, and fromLatin1 is enough because the ids are plain ASCII.
VoucherLine line(const char* accountId, double amount, D direction) {
    return VoucherLine{QString::fromLatin1(accountId), QString::fromLatin1(accountId), amount,
                       direction, std::nullopt};
}

// Sets the type and the lines only; branch, date and texts keep the defaults of a new draft state.
VoucherDraftState draftOf(VoucherType type, QList<VoucherLine> lines) {
    VoucherDraftState d;
    d.type = type;
    d.lines = std::move(lines);
    return d;
}

TEST(VoucherValidation, TheFirstFailingCheckSpeaks) {
    using T = VoucherType;
    // The checks run in a fixed order: number of lines, amounts, balance, then the cash side the
    // type requires. The single line of 0 breaks the first two and reports the first. The amount
    // check wants both sides above 0, so 100 debit against 0 credit is amountNotPositive, not
    // unbalanced.
    const struct {
        const char* name;
        VoucherDraftState draft;
        // The digits the sums are compared at. Doubles cannot hold 2.05, 8.05 or 10.10 exactly,
        // yet at 2 digits 2.05 + 8.05 must balance 10.10, while 100 against 99.99 is still a cent
        // apart.
        int decimals;
        // std::nullopt means the draft passes. The journal case shows that the cash rule hangs on
        // the type: the lines refused as a payment pass there.
        std::optional<QString> message;
    } cases[] = {
        {"one line", draftOf(T::journal, {line("acc-bank", 0, D::debit)}), 0,
         VoucherMessages::tooFewLines},
        {"nothing to move",
         draftOf(T::receipt, {line("acc-cash-main", 0, D::debit), line("acc-bank", 0, D::credit)}),
         0, VoucherMessages::amountNotPositive},
        {"no credit side",
         draftOf(T::journal, {line("acc-bank", 100, D::debit), line("acc-sales", 0, D::credit)}), 0,
         VoucherMessages::amountNotPositive},
        {"100 against 60 + 39",
         draftOf(T::journal, {line("acc-bank", 100, D::debit), line("acc-sales", 60, D::credit),
                              line("acc-capital", 39, D::credit)}),
         0, VoucherMessages::unbalanced},
        {"unbalanced comes before the cash check",
         draftOf(T::receipt, {line("acc-capital", 100, D::debit), line("acc-sales", 1, D::credit)}),
         0, VoucherMessages::unbalanced},
        {"100 against 60 + 40",
         draftOf(T::journal, {line("acc-bank", 100, D::debit), line("acc-sales", 60, D::credit),
                              line("acc-capital", 40, D::credit)}),
         0, std::nullopt},
        {"receipt whose cash box is credited",
         draftOf(T::receipt,
                 {line("acc-capital", 100, D::debit), line("acc-cash-main", 100, D::credit)}),
         0, VoucherMessages::receiptWithoutCashDebit},
        {"payment whose cash box is debited",
         draftOf(T::payment,
                 {line("acc-cash-karada", 100, D::debit), line("acc-capital", 100, D::credit)}),
         0, VoucherMessages::paymentWithoutCashCredit},
        {"the same lines as a journal voucher",
         draftOf(T::journal,
                 {line("acc-cash-karada", 100, D::debit), line("acc-capital", 100, D::credit)}),
         0, std::nullopt},
        {"payment out of the bank",
         draftOf(T::payment,
                 {line("acc-supplier-company", 100, D::debit), line("acc-bank", 100, D::credit)}),
         0, std::nullopt},
        {"cents that add up in USD",
         draftOf(T::receipt, {line("acc-cash-main", 10.10, D::debit),
                              line("acc-customer-regular", 2.05, D::credit),
                              line("acc-customer-trading", 8.05, D::credit)}),
         2, std::nullopt},
        {"a cent apart in USD",
         draftOf(T::receipt,
                 {line("acc-cash-main", 100, D::debit), line("acc-bank", 99.99, D::credit)}),
         2, VoucherMessages::unbalanced},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validateVoucherDraft(c.draft, c.decimals), c.message) << c.name;
    }
}

// Saves through the real controller and store. The helpers read afresh on each call, so the same
// checks serve before and after a restart.
class VoucherSave : public test::AccountingStoreTest {
protected:
    VoucherFormController& form() { return read(voucherFormProvider); }
    // What the store lists, newest first.
    QList<Voucher> vouchers() { return voucherPage(*container, {}, std::nullopt, 100).vouchers; }
    // The newest entry comes first, so journal().first() right after a save is the entry of that
    // save.
    QList<JournalEntry> journal() { return test::storedJournal(*container); }
    // Has no value while no shift is open; tests that dereference it open a shift first.
    std::optional<WorkShift> openShift() { return read(workSessionsProvider).activeShift(); }

    // The type is set before the account, because a change of type rebuilds the lines and decides
    // the counterparty's index: 0 for a payment, 1 for a receipt. Without a description the
    // journal entry gets a text made from the voucher's number.
    void fillSimple(VoucherType type, double amount, const QString& description = {}) {
        form().reset();
        form().setType(type);
        // The counter account a user chooses; a journal voucher's second line takes it too.
        form().updateLineAccount(voucherCounterpartyLineIndex(type), u"acc-customers"_s);
        form().setDescription(description);
        form().setSimpleAmount(amount);
    }
};

TEST_F(VoucherSave, SavedVouchersPostTheirEntryCountInTheShiftAndShareOneSequence) {
    // The shift is opened before the first save, since a voucher counts only in a shift that is
    // open when it is saved.
    ASSERT_TRUE(read(workSessionsProvider).openShift(std::nullopt, 10000));

    fillSimple(VoucherType::receipt, 50000);
    form().setPartyName(u"   "_s);
    ASSERT_EQ(form().validate(), std::nullopt);
    ASSERT_TRUE(form().saveVoucher());

    ASSERT_EQ(vouchers().size(), 1);
    const Voucher receipt = vouchers().first();
    EXPECT_EQ(receipt.id, u"voucher-1"_s);
    // The number is the type's prefix, the voucher's day and a four-digit sequence. The three
    // types share the sequence: RCP ends in 0001, PAY in 0002 and JRV in 0003.
    EXPECT_EQ(receipt.number, u"RCP-20260419-0001"_s);
    // A party name of blanks only is stored as none.
    EXPECT_EQ(receipt.partyName, std::nullopt);
    EXPECT_EQ(receipt.totalAmount, 50000);
    EXPECT_EQ(receipt.branchId, u"branch-main"_s);

    const JournalEntry entry = journal().first();
    // The entry's id is "journal-voucher-" followed by the voucher's id, here "voucher-1", which
    // ties the two together.
    EXPECT_EQ(entry.id, u"journal-voucher-voucher-1"_s);
    EXPECT_EQ(entry.referenceType, JournalReferenceType::voucher);
    EXPECT_EQ(entry.description, u"قيد سند RCP-20260419-0001"_s);
    EXPECT_EQ(entry.lines,
              QList<JournalEntryLine>(
                  {test::debitLine(u"acc-cash-main"_s, u"صندوق الفرع الرئيسي"_s, 50000),
                   test::creditLine(u"acc-customers"_s, u"العملاء"_s, 50000)}));
    EXPECT_EQ(openShift()->receiptsTotal, 50000);

    const AuditLogEntry audit = read(auditLogProvider).stored().first();
    EXPECT_EQ(audit.action, AuditLogAction::recordVoucher);
    EXPECT_EQ(audit.module, u"vouchers"_s);
    EXPECT_EQ(audit.branchId, u"branch-main"_s);
    EXPECT_EQ(audit.entityId, u"voucher-1"_s);
    EXPECT_EQ(audit.entityLabel, u"RCP-20260419-0001"_s);
    EXPECT_EQ(audit.description, u"تم حفظ سند مالي جديد وتأثيره على القيود وفترة العمل."_s);
    EXPECT_EQ(audit.before, std::nullopt);
    // ordered_json keeps its keys in the order written and compares them so; the order of the
    // fields in the record matters too.
    EXPECT_EQ(audit.after,
              Json::parse(R"({"type":"receipt","total_amount":50000.0,"lines_count":2})"));
    // The JSON library compares numbers by value, so an integer 50000 would pass the comparison
    // above. This line pins the stored kind to a floating-point number.
    EXPECT_TRUE(audit.after->at("total_amount").is_number_float());

    // A fresh draft follows.
    EXPECT_EQ(form().state().lines[0].amount, 0);
    EXPECT_EQ(form().state().type, VoucherType::receipt);

    fillSimple(VoucherType::payment, 7000, u"أجور نقل"_s);
    ASSERT_TRUE(form().saveVoucher());
    EXPECT_EQ(vouchers().first().number, u"PAY-20260419-0002"_s);
    EXPECT_EQ(journal().first().description, u"أجور نقل"_s);
    EXPECT_EQ(openShift()->paymentsTotal, 7000);

    fillSimple(VoucherType::journal, 300);
    // Replaces the cash box on the debit line, so this voucher moves 300 between expenses and
    // customers. It posts an entry, but the shift's receipts stay at 50000 and its payments at
    // 7000.
    form().updateLineAccount(0, u"acc-operating-expenses"_s);
    ASSERT_TRUE(form().saveVoucher());
    EXPECT_EQ(vouchers().first().id, u"voucher-3"_s);
    EXPECT_EQ(vouchers().first().number, u"JRV-20260419-0003"_s);
    EXPECT_EQ(openShift()->receiptsTotal, 50000);
    EXPECT_EQ(openShift()->paymentsTotal, 7000);
    EXPECT_EQ(journal().size(), 3);
}

TEST_F(VoucherSave, ARefusedDraftChangesNothing) {
    fillSimple(VoucherType::payment, 100);
    // The setter takes any account of the chart, even one that is no cash box or bank; validate()
    // is what refuses it.
    form().setSimpleCashAccount(u"acc-capital"_s);
    // A copy, not a reference, so it still holds the draft as it was before the save was tried.
    const VoucherDraftState draft = form().state();
    EXPECT_EQ(form().validate(), VoucherMessages::paymentWithoutCashCredit);
    EXPECT_FALSE(form().saveVoucher());
    EXPECT_EQ(form().state(), draft);
    EXPECT_TRUE(vouchers().isEmpty());
    EXPECT_TRUE(journal().isEmpty());
    // Counts the rows in the table itself. The list skips rows it cannot read, so an empty list
    // alone would not prove that nothing was written.
    EXPECT_EQ(rowCount(u"vouchers"_s), 0);
}

TEST_F(VoucherSave, VouchersAndTheirEntriesSurviveARestartAndTheSequenceGoesOn) {
    fillSimple(VoucherType::receipt, 1000);
    form().setNotes(u"  أول سند  "_s);
    ASSERT_TRUE(form().saveVoucher());
    fillSimple(VoucherType::payment, 400);
    ASSERT_TRUE(form().saveVoucher());
    const QList<Voucher> saved = vouchers();
    const QList<JournalEntry> posted = journal();
    // The list is newest first, so last() is the receipt saved first; its notes lost their outer
    // blanks on the way to the store.
    EXPECT_EQ(saved.last().notes, u"أول سند"_s);

    restart();
    EXPECT_EQ(vouchers(), saved);
    EXPECT_EQ(journal(), posted);

    // The newest row breaks: skipped, left as stored, and its sequence stays taken.
    execInStore(u"UPDATE vouchers SET data = '[]' WHERE id = 'voucher-2'"_s);
    // After the restart the sequence has to be found from the store again. "voucher-2" cannot be
    // read, yet the next voucher must be "voucher-3": reusing 2 would clash with the row still
    // there.
    restart();
    EXPECT_EQ(vouchers(), saved.mid(1));
    fillSimple(VoucherType::receipt, 10);
    ASSERT_TRUE(form().saveVoucher());
    EXPECT_EQ(vouchers().first().id, u"voucher-3"_s);
    EXPECT_EQ(vouchers().first().number, u"RCP-20260419-0003"_s);
    // The first voucher, the broken row and the new one: the broken row is neither deleted nor
    // overwritten.
    EXPECT_EQ(rowCount(u"vouchers"_s), 3);
}

TEST_F(VoucherSave, WithoutAnOpenShiftTheVoucherStillPosts) {
    const QList<WorkShift> shifts = test::storedShifts(*container);
    ASSERT_FALSE(openShift());
    fillSimple(VoucherType::receipt, 2500);
    ASSERT_TRUE(form().saveVoucher());
    EXPECT_EQ(journal().size(), 1);
    // The entry is posted, but no shift is opened for it and no stored shift is touched.
    EXPECT_EQ(test::storedShifts(*container), shifts);
}

TEST_F(VoucherSave, AFailedSaveLeavesNoTraceAnywhere) {
    ASSERT_TRUE(read(workSessionsProvider).openShift(std::nullopt, 0));
    // Counted after the shift is opened and compared later, so whatever opening it logged does not
    // matter.
    const qsizetype auditEntries = read(auditLogProvider).stored().size();
    // The audit insert is made to fail within the save. RAISE(ABORT) undoes only its own statement
    // and leaves the transaction open, so the voucher, the entry and the shift's total vanish only
    // if the save rolls everything back.
    execInStore(
        u"CREATE TRIGGER audit_write_fails BEFORE INSERT ON audit_entries "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"_s);

    fillSimple(VoucherType::receipt, 800);
    const VoucherDraftState draft = form().state();
    EXPECT_FALSE(form().saveVoucher());
    EXPECT_EQ(form().state(), draft);
    EXPECT_TRUE(vouchers().isEmpty());
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(rowCount(u"vouchers"_s), 0);
    EXPECT_EQ(rowCount(u"journal_entries"_s), 0);
    // Read through the provider, so the total held in memory must not run ahead of the store
    // either.
    EXPECT_EQ(openShift()->receiptsTotal, 0);
    EXPECT_EQ(read(auditLogProvider).stored().size(), auditEntries);

    execInStore(u"DROP TRIGGER audit_write_fails"_s);
    // The draft was kept, so the same voucher is saved without filling the form again. It becomes
    // "voucher-1": the failed attempt used up no number.
    ASSERT_TRUE(form().saveVoucher());
    EXPECT_EQ(vouchers().first().id, u"voucher-1"_s);
    EXPECT_EQ(openShift()->receiptsTotal, 800);

    // The total and the voucher must also come back from the store, not just stand in the running
    // container.
    restart();
    EXPECT_EQ(openShift()->receiptsTotal, 800);
    EXPECT_EQ(vouchers().size(), 1);
}

}  // namespace
}  // namespace dovrel
