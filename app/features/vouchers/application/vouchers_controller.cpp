/*
 * Hands out voucher numbers and writes voucher rows, keeping just the last sequence in memory. A
 * save calls nextSequence(), then writeVoucher(), and addVoucher() after the commit.
 */
#include "features/vouchers/application/vouchers_controller.h"

#include "core/database/local_database_provider.h"
#include "core/state/provider_container.h"
#include "core/database/new_row_insert.h"
#include "features/accounts/domain/document_sequence.h"
#include "features/auth/application/auth_providers.h"
#include "features/vouchers/data/stored_vouchers.h"
#include "features/vouchers/data/voucher_rows.h"
#include "features/vouchers/vouchers_log.h"

#include <algorithm>
#include <exception>

namespace dovrel {

VouchersController::VouchersController(ProviderContainer& container) : container_(container) {
    // The session's first load may switch the store; it must come before the store is read.
    container_.read(authSessionProvider);
    // A failed read does not stop construction; restored_ stays false, and the next call that
    // needs the sequence tries again.
    try {
        ensureRestored();
    } catch (const std::exception& e) {
        qCWarning(logVouchers,
                  "the stored vouchers could not be read; none is saved until they can be: %s",
                  e.what());
    }
}

void VouchersController::ensureRestored() {
    if (restored_) return;
    lastSequence_ = lastStoredVoucherSequence(*container_.read(localDatabaseProvider));
    // Set after the read, so an exception above leaves it false.
    restored_ = true;
}

int VouchersController::nextSequence() {
    ensureRestored();
    // Nothing is reserved: two calls without addVoucher() between them give the same number.
    return lastSequence_ + 1;
}

void VouchersController::writeVoucher(const Voucher& voucher) {
    ensureRestored();
    container_.read(localDatabaseProvider)->runInOperationalTransaction([&](SqliteDatabase& sql) {
        insertNewRow(sql, vouchersTable, voucherRow(voucher));
    });
}

void VouchersController::addVoucher(const Voucher& voucher) {
    // The maximum keeps the sequence from going back: at 41, a voucher numbered 42 raises it, and
    // one numbered 40 leaves it. It is updated before the signal, so listeners find the new value.
    lastSequence_ = std::max(lastSequence_, documentSequence(voucher.id));
    Q_EMIT changed();
}

}  // namespace dovrel
