/*
 * Reads saved vouchers for the screens and keeps read failures away from them. Each function
 * fetches the database from the container and passes its arguments to the matching query. All of
 * them run inside guarded(), which logs an exception and returns an empty result, so callers
 * cannot tell a failure from an empty answer by the value alone.
 */
#include "features/vouchers/application/voucher_listing.h"

#include "core/database/local_database_provider.h"
#include "core/database/local_database_service.h"
#include "core/state/provider_container.h"
#include "features/vouchers/vouchers_log.h"

#include <exception>

namespace dovrel {

namespace {

// Result is named by the caller and must be default constructible, as that default is the answer
// on failure. The text in what completes the log message, as in "the voucher figures could not be
// read".
template <typename Result, typename Read>
Result guarded(const char* what, Read read) {
    try {
        return read();
    } catch (const std::exception& e) {
        qCWarning(logVouchers, "the %s could not be read: %s", what, e.what());
        return Result{};
    }
}

}  // namespace

VoucherPage voucherPage(ProviderContainer& container, const VoucherListFilter& filter,
                        std::optional<std::int64_t> below, int limit) {
    return guarded<VoucherPage>("vouchers", [&] {
        // Getting the database also happens inside the lambda, so an exception thrown there is
        // handled like one from the query.
        return readVoucherPage(*container.read(localDatabaseProvider), filter, below, limit);
    });
}

VoucherFigures voucherFigures(ProviderContainer& container, const VoucherListFilter& filter) {
    return guarded<VoucherFigures>("voucher figures", [&] {
        return readVoucherFigures(*container.read(localDatabaseProvider), filter);
    });
}

std::optional<Voucher> voucherById(ProviderContainer& container, const QString& id) {
    return guarded<std::optional<Voucher>>("voucher", [&] {
        return readVoucherById(*container.read(localDatabaseProvider), id);
    });
}

}  // namespace dovrel
