#pragma once

#include "core/state/controller.h"
#include "shared/models/voucher.h"

namespace dovrel {

class ProviderContainer;

// The store's saved vouchers. They stay in the store (lists read them a page at a time); this
// holds only the last sequence. A voucher is written inside the transaction that saves it
// (writeVoucher) and announced after the commit (addVoucher), which emits changed(). One
// sequence numbers every type, and it never repeats.
class VouchersController final : public Controller {
public:
    explicit VouchersController(ProviderContainer& container);

    // The sequence of the next voucher: one past every stored one, readable or not. Throws
    // while the stored vouchers cannot be read.
    int nextSequence();
    // Writes the voucher's row in the open transaction. Throws what the database throws,
    // also for an id that is already stored.
    void writeVoucher(const Voucher& voucher);
    // Takes a written voucher's sequence and tells the lists.
    void addVoucher(const Voucher& voucher);

private:
    void ensureRestored();

    ProviderContainer& container_;
    bool restored_ = false;
    int lastSequence_ = 0;
};

}  // namespace dovrel
