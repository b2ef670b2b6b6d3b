#pragma once

#include "features/vouchers/domain/voucher_list_filter.h"
#include "shared/models/voucher.h"

#include <QList>

#include <cstdint>
#include <optional>

namespace dovrel {

class LocalDatabaseService;

// A page of the vouchers list, newest first, and where the next one starts: below the row
// of the last voucher taken.
struct VoucherPage {
    QList<Voucher> vouchers{};
    std::optional<std::int64_t> nextBelow{};  // none: nothing more
};

// The figures over every voucher that passes the filter.
struct VoucherFigures {
    std::int64_t count = 0;
    std::int64_t receipts = 0;
    std::int64_t payments = 0;
    double value = 0;

    friend bool operator==(const VoucherFigures&, const VoucherFigures&) = default;
};

// Up to limit vouchers that pass the filter, in the order they were saved, newest first,
// from below the given row (from the newest when none). Rows that cannot be read are
// skipped (logged). Nothing without an open store.
VoucherPage readVoucherPage(LocalDatabaseService& db, const VoucherListFilter& filter,
                            std::optional<std::int64_t> below, int limit);
VoucherFigures readVoucherFigures(LocalDatabaseService& db, const VoucherListFilter& filter);
// None when no readable voucher has that id.
std::optional<Voucher> readVoucherById(LocalDatabaseService& db, const QString& id);

}  // namespace dovrel
