#pragma once

#include "core/state/state_controller.h"
#include "features/work_sessions/domain/work_shift.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

class ProviderContainer;
struct Sale;
struct Voucher;

// The store's work shifts, newest first, a row each in work_shifts, read while
// the controller is built (a demo store without any gets the seed shift,
// written at once). At most one shift is open: the first open one in the list.
// Opening and closing store the shift's row and their audit entry in one
// transaction; when that fails nothing of it is kept. A stored shift that
// cannot be read stays as stored and blocks nothing, unless it may be the open
// one.
class WorkSessionsController final : public StateController<QList<WorkShift>> {
public:
    explicit WorkSessionsController(ProviderContainer& container);

    std::optional<WorkShift> activeShift() const;
    // Whether stored shifts could not be read, so that a refusal can say so: the
    // table, or a row that may be the open shift.
    bool storedShiftsUnreadable() const { return documentUnread_ || unreadableOpen_; }

    // Opens a shift for the current user at their own branch. False, changing
    // nothing, while a shift is open or may be (storedShiftsUnreadable), without
    // a current user, or when it could not be stored.
    [[nodiscard]] bool openShift(const std::optional<QString>& notes, double openingBalance);
    // Closes the open shift with the counted cash; closing notes that are not blank replace
    // the opening ones. False when no shift is open or it could not be stored.
    [[nodiscard]] bool closeShift(const std::optional<QString>& notes, double countedCash);

    // Counters of the open shift, for the saves that run them inside their own transaction:
    // a sale counts only when it carries the open shift's id, a receipt or payment voucher
    // whenever a shift is open. Throw what the database throws, with the list as it was.
    void recordSale(const Sale& sale);
    void recordVoucher(const Voucher& voucher);

private:
    // Replaces the entry with the shift's id and stores its row; the list is put
    // back when the store throws.
    void replaceAndStore(const WorkShift& shift);
    QString nextId() const;
    QString nextNumber(TimePoint now) const;
    void forgetUnstoredAudit();

    ProviderContainer& container_;
    int unreadableElements_ = 0;
    bool unreadableOpen_ = false;
    bool documentUnread_ = false;
};

}  // namespace dovrel
