#pragma once

#include <QString>

#include <optional>

namespace dovrel {

struct JournalEntryLine {
    QString accountId;
    // The account's name when the line was posted (the id when the chart had no such account);
    // renaming the account later does not change it.
    QString accountName;
    double debit = 0;
    double credit = 0;
    std::optional<QString> note{};  // only voucher lines carry one

    friend bool operator==(const JournalEntryLine&, const JournalEntryLine&) = default;
};

}  // namespace dovrel
