/*
 * Holds a voucher draft while it is edited and turns it into a saved voucher. Each setter copies
 * the current state, changes the copy and publishes it through setState(). A change of type or
 * branch also rebuilds the lines of a draft that is not a journal, while edits to one line go
 * through changeLine(). saveVoucher() validates, writes everything in one transaction and updates
 * the controllers in memory only once that has succeeded.
 */
#include "features/vouchers/application/voucher_form_controller.h"

#include "core/database/local_database_provider.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/application/store_currency_decimals.h"
#include "features/audit_log/application/audit_log_providers.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/application/document_branch.h"
#include "features/vouchers/application/vouchers_providers.h"
#include "features/vouchers/domain/voucher_defaults.h"
#include "features/vouchers/domain/voucher_validation.h"
#include "features/vouchers/vouchers_log.h"
#include "features/work_sessions/application/work_sessions_providers.h"

#include <QDebug>

#include <cmath>
#include <exception>

namespace dovrel {

namespace {

// NaN, infinity and negatives become 0, so -5 gives 0 and 12.5 stays 12.5.
double validAmount(double amount) { return std::isfinite(amount) && amount > 0 ? amount : 0; }

// The entry records the type, total and number of lines, not the lines themselves.
AuditLogController::RecordArgs auditOf(const Voucher& voucher) {
    nlohmann::ordered_json after = nlohmann::ordered_json::object();
    after["type"] = voucherTypeName(voucher.type).toStdString();
    after["total_amount"] = voucher.totalAmount;
    after["lines_count"] = voucher.lines.size();
    AuditLogController::RecordArgs args;
    args.action = AuditLogAction::recordVoucher;
    args.module = QStringLiteral("vouchers");
    args.branchId = voucher.branchId;
    args.entityId = voucher.id;
    args.entityLabel = voucher.number;
    args.description = QStringLiteral("تم حفظ سند مالي جديد وتأثيره على القيود وفترة العمل.");
    args.after = std::move(after);
    return args;
}

}  // namespace

VoucherFormController::VoucherFormController(ProviderContainer& container)
    : container_(container),
      branches_(container, branchesProvider, this,
                [this](BranchesController&) { keepBranchListed(); }) {
    setState(initialDraft());
}

VoucherDraftState VoucherFormController::initialDraft() const {
    return initialVoucherDraft(chart(), documentBranchId(container_), platform().clock->now());
}

// Runs when the watched branches change. A branch that still takes documents leaves the draft
// alone; otherwise the move goes through setBranch(), which keeps the counterparty.
void VoucherFormController::keepBranchListed() {
    if (takesDocuments(container_, state().branchId)) return;
    setBranch(documentBranchId(container_));
}

const QList<Account>& VoucherFormController::chart() const {
    return container_.read(accountsProvider).state();
}

// Returns a copy, so the result does not depend on the chart staying unchanged.
std::optional<Account> VoucherFormController::accountById(const QString& accountId) const {
    for (const Account& a : chart()) {
        if (a.id == accountId) return a;
    }
    return std::nullopt;
}

int VoucherFormController::decimals() const { return storeCurrencyDecimals(container_); }

std::optional<QString> VoucherFormController::validate() const {
    return validateVoucherDraft(state(), decimals());
}

bool VoucherFormController::saveVoucher() {
    // A value here is a message, so having one means the draft is refused.
    if (validate()) return false;
    VouchersController& vouchers = container_.read(vouchersProvider);
    JournalEntriesController& journal = container_.read(journalEntriesProvider);
    // Both are declared outside the lambda because they are filled during the write and needed
    // again after the commit.
    Voucher voucher;
    std::optional<JournalEntry> entry;
    // The same steps serve both paths below, inside a transaction or without a store. An exception
    // from any step leaves the lambda and ends the save, so no later step runs.
    const auto post = [&] {
        vouchers.writeVoucher(voucher);
        entry = journal.writeVoucherEntry(voucher);
        container_.read(workSessionsProvider).recordVoucher(voucher);
        container_.read(auditLogProvider).record(auditOf(voucher));
    };
    try {
        // Taking the number belongs inside the try, because nextSequence() throws while the stored
        // vouchers cannot be read.
        voucher = voucherFromDraft(state(), vouchers.nextSequence(), platform().clock->now());
        // A form opened before the branch list changed may name a branch that is gone.
        voucher.branchId = documentBranchId(container_, voucher.branchId);
        // Without an open store there is nothing to write into; the voucher lives in memory.
        if (!container_.read(localDatabaseProvider)
                 ->runInOperationalTransaction([&](SqliteDatabase&) { post(); })) {
            post();
        }
    } catch (const std::exception& e) {
        qCWarning(logVouchers, "the voucher could not be saved: %s", e.what());
        // The shift and the audit log may hold in memory what the rollback took from the
        // store; they read the store again.
        container_.invalidate(workSessionsProvider);
        container_.invalidate(auditLogProvider);
        // The draft has not been touched, so the user's input is still there for another attempt.
        return false;
    }
    // Only now is the number used up. If the last sequence is 41 and saving 42 fails, this line is
    // not reached and the next attempt gets 42 again.
    vouchers.addVoucher(voucher);
    // No entry means the journal has nothing to announce.
    if (entry) journal.addWrittenEntry(*entry);
    setState(initialDraft());
    return true;
}

void VoucherFormController::reset() { setState(initialDraft()); }

// No counterparty is passed on, so an account chosen for the former type is dropped when the lines
// are rebuilt.
void VoucherFormController::setType(VoucherType type) { changeAndRebuild({.type = type}); }

void VoucherFormController::setBranch(const QString& branchId) {
    // Only the cash line belongs to the branch: the counterparty the user chose stays.
    std::optional<Account> counterparty;
    // The position of the counterparty depends on the type, and a draft may have fewer lines,
    // hence the check before reading. An account no longer in the chart gives none, which leaves
    // the new line blank.
    const int index = voucherCounterpartyLineIndex(state().type);
    if (state().type != VoucherType::journal && index < state().lines.size()) {
        counterparty = accountById(state().lines.at(index).accountId);
    }
    changeAndRebuild({.branchId = branchId}, counterparty);
}

void VoucherFormController::changeAndRebuild(const VoucherDraftState::Changes& changes,
                                             const std::optional<Account>& counterparty) {
    VoucherDraftState next = state().copyWith(changes);
    if (next.type != VoucherType::journal) {
        // The amount is read before the lines are replaced. With 250 on the first line the new
        // lines carry 250; without lines they start at 0. The branch comes from the changed copy,
        // so the cash account is the new branch's.
        const double amount = next.lines.isEmpty() ? 0 : next.lines.first().amount;
        next.lines = simpleVoucherLines(next.type, chart(), next.branchId, amount, counterparty);
    }
    setState(std::move(next));
}

void VoucherFormController::setDate(TimePoint date) {
    VoucherDraftState next = state().copyWith({.date = date});
    // Tells a date set through here from the clock's date that a fresh draft starts with.
    next.datePicked = true;
    setState(std::move(next));
}

void VoucherFormController::setDescription(const QString& text) {
    setState(state().copyWith({.description = text}));
}

void VoucherFormController::setPartyName(const QString& text) {
    setState(state().copyWith({.partyName = text}));
}

void VoucherFormController::setNotes(const QString& text) {
    setState(state().copyWith({.notes = text}));
}

void VoucherFormController::setSimpleAmount(double amount) {
    QList<VoucherLine> lines = state().lines;
    // Every line gets the same amount, which is why a rebuild can take it from the first line
    // alone.
    for (VoucherLine& line : lines) line = line.copyWith({.amount = validAmount(amount)});
    setState(state().copyWith({.lines = lines}));
}

void VoucherFormController::setSimpleCashAccount(const QString& accountId) {
    setSimpleLineAccount(voucherCashLineIndex(state().type), accountId);
}

void VoucherFormController::setSimpleCounterpartyAccount(const QString& accountId) {
    setSimpleLineAccount(voucherCounterpartyLineIndex(state().type), accountId);
}

void VoucherFormController::setSimpleLineAccount(int index, const QString& accountId) {
    // These setters address lines by their role in a receipt or payment, and a journal draft's
    // lines have no such fixed roles.
    if (state().type == VoucherType::journal || state().lines.size() < 2) return;
    updateLineAccount(index, accountId);
}

void VoucherFormController::addLine() {
    // first() needs a non-empty list.
    if (chart().isEmpty()) return;
    const Account& first = chart().first();
    VoucherLine line;
    line.accountId = first.id;
    line.accountName = first.name;
    QList<VoucherLine> lines = state().lines;
    lines.append(line);
    setState(state().copyWith({.lines = lines}));
}

void VoucherFormController::removeLine(int index) {
    // removeAt() needs an index inside the list.
    if (index < 0 || index >= state().lines.size()) return;
    QList<VoucherLine> lines = state().lines;
    lines.removeAt(index);
    setState(state().copyWith({.lines = lines}));
}

void VoucherFormController::updateLineAccount(int index, const QString& accountId) {
    const auto account = accountById(accountId);
    if (!account) return;
    // The id and the name change together, so a line cannot show one account's name while posting
    // to another.
    changeLine(index, {.accountId = account->id, .accountName = account->name});
}

void VoucherFormController::updateLineDirection(int index, VoucherLineDirection direction) {
    changeLine(index, {.direction = direction});
}

void VoucherFormController::updateLineAmount(int index, double amount) {
    changeLine(index, {.amount = validAmount(amount)});
}

void VoucherFormController::updateLineNote(int index, const QString& note) {
    changeLine(index, {.note = note});
}

// The shared path for edits to one line: check the index, change a copy of the list, publish it.
// With two lines, 0 and 1 are accepted and 2 is ignored. Fields that a caller does not name in the
// changes are meant to stay.
void VoucherFormController::changeLine(int index, const VoucherLine::Changes& changes) {
    if (index < 0 || index >= state().lines.size()) return;
    QList<VoucherLine> lines = state().lines;
    lines[index] = lines[index].copyWith(changes);
    setState(state().copyWith({.lines = lines}));
}

}  // namespace dovrel
