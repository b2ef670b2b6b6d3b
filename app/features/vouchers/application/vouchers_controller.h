#pragma once

#include "core/state/state_controller.h"
#include "features/vouchers/domain/voucher.h"

#include <QList>

namespace dovrel {

class ProviderContainer;

// The store's saved vouchers, newest first, restored at start. A voucher is written inside the
// transaction that saves it (writeVoucher) and joins the list after the commit (addVoucher).
// One sequence numbers every type, and it never repeats.
class VouchersController final : public StateController<QList<Voucher>> {
public:
    explicit VouchersController(ProviderContainer& container);

    // The sequence of the next voucher: one past every stored one, readable or not. Throws
    // while the stored vouchers cannot be read.
    int nextSequence();
    // Writes the voucher's row in the open transaction. Throws what the database throws,
    // also for an id that is already stored.
    void writeVoucher(const Voucher& voucher);
    // Puts a written voucher first.
    void addVoucher(const Voucher& voucher);

private:
    void ensureRestored();

    ProviderContainer& container_;
    bool restored_ = false;
    int lastSequence_ = 0;
};

}  // namespace dovrel
