#pragma once

#include "core/utils/date_time.h"
#include "shared/models/voucher_line.h"
#include "shared/models/voucher_type.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

// The voucher being entered. Receipts and payments have two lines with one amount: a receipt
// debits the cash line (line 1) and credits the counterparty (line 2), a payment debits the
// counterparty (line 1) and credits the cash line (line 2). Texts are kept as typed.
struct VoucherDraftState {
    struct Changes {
        std::optional<VoucherType> type{};
        std::optional<TimePoint> date{};
        std::optional<QString> branchId{};
        std::optional<QString> description{};
        std::optional<QString> partyName{};
        std::optional<QString> notes{};
        std::optional<QList<VoucherLine>> lines{};
    };

    VoucherType type = VoucherType::receipt;
    TimePoint date{};
    QString branchId;
    QString description;
    QString partyName;  // payer of a receipt, payee of a payment
    QString notes;
    QList<VoucherLine> lines;
    // A date the user picked stays; otherwise the voucher is dated when it is saved.
    bool datePicked = false;

    VoucherDraftState copyWith(const Changes& c) const {
        VoucherDraftState d = *this;
        if (c.type) d.type = *c.type;
        if (c.date) d.date = *c.date;
        if (c.branchId) d.branchId = *c.branchId;
        if (c.description) d.description = *c.description;
        if (c.partyName) d.partyName = *c.partyName;
        if (c.notes) d.notes = *c.notes;
        if (c.lines) d.lines = *c.lines;
        return d;
    }

    friend bool operator==(const VoucherDraftState&, const VoucherDraftState&) = default;
};

}  // namespace dovrel
