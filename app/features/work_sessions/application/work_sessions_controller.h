#pragma once

#include "core/state/state_controller.h"
#include "features/work_sessions/domain/work_shift.h"

#include <QString>

#include <optional>

namespace dovrel {

class ProviderContainer;
struct Sale;
struct Voucher;

// The store's work shifts, a row each in work_shifts. Its state is the open shift, or none:
// the newest stored shift whose status is open. The list itself is never held here; screens
// read it from the store a page at a time (work_shift_listing.h), and changed() tells them a
// shift was opened, closed or counted. A demo store without any shift gets the seed shift,
// written at once. Opening and closing store the shift's row and their audit entry in one
// transaction; when that fails nothing of it is kept. A stored shift that cannot be read
// stays as stored and blocks nothing, unless it may be the open one.
class WorkSessionsController final : public StateController<std::optional<WorkShift>> {
public:
    explicit WorkSessionsController(ProviderContainer& container);

    const std::optional<WorkShift>& activeShift() const { return state(); }
    // Whether stored shifts could not be read, so that a refusal can say so: the
    // table, or a row that may be the open shift.
    bool storedShiftsUnreadable() const { return documentUnread_ || unreadableOpen_; }

    // Opens a shift for the current user at their own branch. False, changing
    // nothing, while a shift is open or may be (storedShiftsUnreadable), without
    // a current user, or when it could not be stored.
    [[nodiscard]] bool openShift(const std::optional<QString>& notes, double openingBalance);
    // Closes the open shift with the counted cash; closing notes that are not blank replace
    // the opening ones. The expected balance and the difference come from the shift's figures
    // as stored when it closes. False when no shift is open, the store holds it closed already,
    // or it could not be stored.
    [[nodiscard]] bool closeShift(const std::optional<QString>& notes, double countedCash);

    // Counters of the open shift, for the saves that run them inside their own transaction:
    // a sale counts only when it carries the open shift's id, a receipt or payment voucher
    // whenever a shift is open. Throw what the database throws, with the shift as it was.
    void recordSale(const Sale& sale);
    void recordVoucher(const Voucher& voucher);

private:
    // Stores the open shift's row and makes it the state; the state is put back when the
    // store throws.
    void storeOpenShift(const WorkShift& shift);
    QString nextId() const;
    QString nextNumber(TimePoint now) const;
    void forgetUnstoredAudit();

    ProviderContainer& container_;
    bool unreadableOpen_ = false;
    bool documentUnread_ = false;
};

}  // namespace dovrel
