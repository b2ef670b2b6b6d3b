/*
 * Keeps the open shift as state and writes shifts to the store, reaching the database, clock,
 * current user and audit log through the container. Construction settles the starting state from
 * what is stored. Opening and closing write the row and its audit entry together, and touch the
 * state only once that work has returned. The sale and voucher counters start no transaction of
 * their own; they copy the open shift, add to it, recompute the expected balance and pass the
 * result to storeOpenShift().
 */
#include "features/work_sessions/application/work_sessions_controller.h"

#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "core/utils/document_number_generator.h"
#include "features/accounts/application/store_currency_decimals.h"
#include "features/audit_log/application/audit_log_providers.h"
#include "features/branches/application/document_branch.h"
#include "features/branches/application/should_seed_mock_data.h"
#include "features/users/application/users_providers.h"
#include "features/work_sessions/data/work_shift_json.h"
#include "features/work_sessions/data/work_shift_rows.h"
#include "features/work_sessions/domain/shift_closing.h"
#include "features/work_sessions/domain/work_shift_seeds.h"
#include "features/work_sessions/work_sessions_log.h"
#include "shared/models/sale.h"
#include "shared/models/voucher.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace dovrel {

namespace {

const QString kModule = QStringLiteral("work_sessions");

// Runs the work in one transaction of the open store; without one, writes are dropped anyway.
template <typename Work>
void atomically(LocalDatabaseService& db, Work work) {
    // A false return is taken to mean the work has not run. Running it here still fills what the
    // lambda captures by reference, such as closed in closeShift(), so the state can change
    // without an open store.
    if (!db.runInOperationalTransaction([&](SqliteDatabase&) { work(); })) work();
}

}  // namespace

// The start ends in one of four ways: a failed read leaves no shift and sets documentUnread_; any
// stored or kept-aside data gives the stored open shift, or none; an empty store that may be
// seeded gets the demo shift; any other empty store stays without one.
WorkSessionsController::WorkSessionsController(ProviderContainer& container)
    : container_(container) {
    StoredShiftState stored;
    try {
        stored = readStoredShiftState(*container_.read(localDatabaseProvider),
                                      platform().clock->now());
    } catch (const std::exception& e) {
        // Whatever is stored stays; no shift is opened while it cannot be read.
        qCWarning(logWorkSessions,
                  "the stored work shifts could not be read, they are left as stored: %s",
                  e.what());
        // Nothing resets this flag, so openShift() refuses for as long as this controller lives.
        documentUnread_ = true;
        return;
    }
    // Set ahead of the early return below, so that a possibly open but unreadable row blocks
    // openShift() even when the state says no shift is open.
    unreadableOpen_ = stored.unreadableOpen;
    // Something stored, if unreadable, is never stood in for by the demo shift.
    if (stored.rowCount > 0 || stored.keptAside) {
        // stored.open may be none here: a store holding only closed shifts has rows, so it starts
        // without an open shift and without the demo one.
        setState(std::move(stored.open));
        return;
    }
    if (!shouldSeedMockData(container)) return;
    const WorkShift seed = seedWorkShift();
    try {
        storeWorkShift(*container_.read(localDatabaseProvider), seed);
    } catch (const std::exception& e) {
        // Only logged: the demo shift still becomes the state below, held in memory alone.
        qCWarning(logWorkSessions, "the demo work shift could not be stored: %s", e.what());
    }
    if (seed.status == WorkShiftStatus::open) setState(seed);
}

void WorkSessionsController::forgetUnstoredAudit() {
    // The audit log keeps a failed entry in memory; read afresh, it holds what is stored.
    container_.invalidate(auditLogProvider);
}

QString WorkSessionsController::nextId() const {
    LocalDatabaseService& db = *container_.read(localDatabaseProvider);
    // The id is the clock's microseconds, raised by one until no row has it: if shift-1000 is
    // taken, shift-1001 is tried next. A second shift within the same microsecond therefore still
    // gets its own id.
    for (std::int64_t micros = microsSinceEpoch(platform().clock->now());; ++micros) {
        QString id = QStringLiteral("shift-") + QString::number(micros);
        if (!workShiftIdTaken(db, id)) return id;
    }
}

QString WorkSessionsController::nextNumber(TimePoint now) const {
    // The sequence runs over every stored row, those that cannot be read included, and skips
    // a number that is already taken.
    LocalDatabaseService& db = *container_.read(localDatabaseProvider);
    // Stays 0 if the read callback does not run, so numbering then starts at 1.
    std::int64_t rows = 0;
    db.readOperational([&](SqliteDatabase& sql) {
        const auto count = sql.queryFirst(QStringLiteral("SELECT count(*) AS n FROM work_shifts"));
        rows = count ? count->requiredInt(QStringLiteral("n")) : 0;
    });
    // With 4 stored rows the first try is 5; if that number is taken, 6 follows, and so on until
    // one is free.
    for (auto n = static_cast<int>(rows) + 1;; ++n) {
        QString number = DocumentNumberGenerator::generate(now, n, QStringLiteral("SHF"));
        if (!workShiftNumberTaken(db, number)) return number;
    }
}

bool WorkSessionsController::openShift(const std::optional<QString>& notes, double openingBalance) {
    // Both checks are needed: the state knows only a shift that could be read, while
    // storedShiftsUnreadable() covers one that may be open but could not be.
    if (activeShift() || storedShiftsUnreadable()) return false;
    const std::optional<SystemUser> user = container_.read(currentSystemUserProvider).state();
    if (!user) return false;

    // One reading of the clock serves both the shift number and openedAt, so the two cannot
    // disagree around midnight.
    const TimePoint now = platform().clock->now();
    WorkShift shift;
    shift.id = nextId();
    shift.shiftNumber = nextNumber(now);
    shift.userId = user->id;
    shift.userName = user->name;
    // The user's branch while the store has it.
    shift.branchId = documentBranchId(container_, user->branchId);
    shift.openedAt = now;
    shift.openingBalance = openingBalance;
    shift.status = WorkShiftStatus::open;
    // Nothing has been counted yet, so the expected balance is the opening one: opening with 50
    // expects 50. The counters recompute it after each sale or voucher they record.
    shift.expectedClosingBalance = openingBalance;
    shift.notes = notes;

    AuditLogController::RecordArgs audit;
    audit.action = AuditLogAction::openShift;
    audit.module = kModule;
    audit.branchId = shift.branchId;
    audit.entityId = shift.id;
    audit.entityLabel = shift.shiftNumber;
    audit.description = QStringLiteral("تم فتح فترة عمل جديدة بدون ربطها بخزنة.");
    // Taken once the shift is fully filled in, since the entry keeps this snapshot. No before is
    // set, as the shift did not exist.
    audit.after = workShiftToJson(shift);
    try {
        atomically(*container_.read(localDatabaseProvider), [&] {
            storeWorkShift(*container_.read(localDatabaseProvider), shift);
            container_.read(auditLogProvider).record(audit);
        });
    } catch (const std::exception& e) {
        qCWarning(logWorkSessions, "a work shift could not be opened, nothing of it is kept: %s", e.what());
        forgetUnstoredAudit();
        return false;
    }
    // Set only after the transaction has returned, so listeners never hear of a shift whose row
    // was rolled back.
    setState(shift);
    return true;
}

bool WorkSessionsController::closeShift(const std::optional<QString>& notes, double countedCash) {
    const std::optional<WorkShift> open = activeShift();
    if (!open) return false;

    // The same digits go to the closing calculation and to the audit text: with 2, a difference of
    // -1.5 is written as -1.50.
    const int digits = storeCurrencyDecimals(container_);
    const TimePoint now = platform().clock->now();
    LocalDatabaseService& db = *container_.read(localDatabaseProvider);
    // Doubles as the result of the work below: still empty afterwards means the store no longer
    // held the shift as open.
    std::optional<WorkShift> closed;
    try {
        atomically(db, [&] {
            // The figures as stored now, not as this list last saw them: the expected balance
            // and the difference are weighed against what the store counted.
            const std::optional<WorkShift> stored = readStoredWorkShift(db, open->id, now);
            // Leaves without writing a row or an audit entry, so a shift closed elsewhere keeps
            // its first closing figures.
            if (stored && stored->status != WorkShiftStatus::open) return;
            // The shift in memory stands in only when the store returns no row for its id.
            const WorkShift& counted = stored ? *stored : *open;
            const ShiftClosing closing =
                ShiftClosing::of(counted.expectedBalance(), countedCash, digits);
            WorkShift::Changes changes;
            changes.closedAt = now;
            changes.actualClosingBalance = countedCash;
            changes.expectedClosingBalance = closing.expected;
            changes.difference = closing.difference;
            changes.status = closing.status;
            // Trimming is only for the blank test; the notes are kept with their spaces. Blank
            // notes leave the change unset, so the opening notes survive.
            if (notes && !notes->trimmed().isEmpty()) changes.notes = notes;
            closed = counted.copyWith(changes);

            AuditLogController::RecordArgs audit;
            audit.action = AuditLogAction::closeShift;
            audit.module = kModule;
            audit.branchId = closed->branchId;
            audit.entityId = closed->id;
            audit.entityLabel = closed->shiftNumber;
            // At the currency's decimals, as the difference is kept: whole numbers for IQD.
            audit.description = QStringLiteral("تم إغلاق فترة العمل. الفرق المسجل ") +
                                QString::number(closing.difference, 'f', digits) +
                                QLatin1Char('.');
            // Before is the shift the closing was computed from, not the possibly older one in
            // memory, so the entry's two snapshots differ only by the closing.
            audit.before = workShiftToJson(counted);
            audit.after = workShiftToJson(*closed);
            storeWorkShift(db, *closed);
            container_.read(auditLogProvider).record(audit);
        });
    } catch (const std::exception& e) {
        qCWarning(logWorkSessions, "the work shift could not be closed, it stays open: %s", e.what());
        forgetUnstoredAudit();
        return false;
    }
    if (!closed) {
        // Closed already where this list did not hear of it: the store is followed.
        qCWarning(logWorkSessions, "the work shift %s is no longer open in the store",
                  qUtf8Printable(open->id));
        setState(std::nullopt);
        return false;
    }
    setState(std::nullopt);
    return true;
}

// The row is written first: if that throws, setState() is not reached and the state still holds
// the earlier figures. The exception goes on to the caller, whose transaction has to fail with it.
void WorkSessionsController::storeOpenShift(const WorkShift& shift) {
    storeWorkShift(*container_.read(localDatabaseProvider), shift);
    setState(shift);
}

void WorkSessionsController::recordSale(const Sale& sale) {
    const std::optional<WorkShift> open = activeShift();
    // A sale made under another shift, or under none, changes neither the row nor the state.
    if (!open || sale.shiftId != open->id) return;
    // A sale of 100 with 60 paid adds 100 to the total, 60 to cash and 40 to credit. With 120 paid
    // the credit part would be -20, so max() holds it at 0.
    WorkShift counted = open->copyWith({
        .totalSales = open->totalSales + sale.total,
        .cashSales = open->cashSales + sale.paidAmount,
        .creditSales = open->creditSales + std::max(sale.total - sale.paidAmount, 0.0),
        .transactionsCount = open->transactionsCount + 1,
    });
    // Must follow the additions: it is computed from the new figures, and taken from open it would
    // miss this sale.
    counted.expectedClosingBalance = counted.expectedBalance();
    storeOpenShift(counted);
}

// No shift id is compared, unlike in recordSale(): whichever shift is open takes the voucher. A
// receipt of 30 raises receiptsTotal by 30 and leaves paymentsTotal alone. Sales totals and the
// transaction count are not touched.
void WorkSessionsController::recordVoucher(const Voucher& voucher) {
    const std::optional<WorkShift> open = activeShift();
    if (!open) return;
    WorkShift counted = *open;
    if (voucher.type == VoucherType::receipt) counted.receiptsTotal += voucher.totalAmount;
    if (voucher.type == VoucherType::payment) counted.paymentsTotal += voucher.totalAmount;
    counted.expectedClosingBalance = counted.expectedBalance();
    storeOpenShift(counted);
}

}  // namespace dovrel
