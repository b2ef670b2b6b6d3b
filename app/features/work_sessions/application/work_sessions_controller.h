#pragma once

#include "core/state/state_controller.h"
#include "features/users/application/stored_record_list.h"
#include "features/work_sessions/domain/work_shift.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

class ProviderContainer;
struct Sale;
struct Voucher;

// The store's work shifts, newest first, kept as one settings document that is read while the
// controller is built (a demo store without one gets the seed shift, written at once). At most
// one shift is open: the first open one in the list. Opening and closing store the list and
// their audit entry in one transaction; when that fails nothing of it is kept.
class WorkSessionsController final : public StateController<QList<WorkShift>> {
public:
    static inline const QString storageKey = QStringLiteral("work_shifts_records");

    explicit WorkSessionsController(ProviderContainer& container);

    std::optional<WorkShift> activeShift() const;

    // Opens a shift for the current user at their own branch. False, changing nothing, while a
    // shift is open, without a current user, or when it could not be stored.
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
    void persist();
    // Replaces the entries with the shift's id and stores the list; the list is put back when
    // the store throws.
    void replaceAndStore(const WorkShift& shift);
    QString nextId() const;
    QString nextNumber(TimePoint now) const;
    void forgetUnstoredAudit();

    ProviderContainer& container_;
    StoredRecordList stored_;
    int unreadableElements_ = 0;
    bool documentUnread_ = false;
};

}  // namespace dovrel
