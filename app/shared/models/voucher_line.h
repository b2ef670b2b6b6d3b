#pragma once

#include "shared/models/voucher_line_direction.h"

#include <QString>

#include <optional>

namespace dovrel {

struct VoucherLine {
    // A value not given keeps the old one; a note once set can only be replaced.
    struct Changes {
        std::optional<QString> accountId{};
        std::optional<QString> accountName{};
        std::optional<double> amount{};
        std::optional<VoucherLineDirection> direction{};
        std::optional<QString> note{};
    };

    QString accountId;
    QString accountName;  // copied when the account was chosen
    double amount = 0;    // never below 0
    VoucherLineDirection direction = VoucherLineDirection::debit;
    std::optional<QString> note{};

    VoucherLine copyWith(const Changes& c) const {
        VoucherLine l = *this;
        if (c.accountId) l.accountId = *c.accountId;
        if (c.accountName) l.accountName = *c.accountName;
        if (c.amount) l.amount = *c.amount;
        if (c.direction) l.direction = *c.direction;
        if (c.note) l.note = c.note;
        return l;
    }

    friend bool operator==(const VoucherLine&, const VoucherLine&) = default;
};

}  // namespace dovrel
