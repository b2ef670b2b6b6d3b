/*
 * Proposes a code for a new account, first from its siblings, then from its parent, then from the
 * whole chart. Each step gives way to the next when it finds no whole number to count from.
 */
#include "features/accounts/domain/account_code_suggestion.h"

#include <algorithm>

namespace dovrel {

namespace {

std::optional<qlonglong> wholeNumber(const QString& code) {
    bool ok = false;
    const qlonglong value = code.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

std::optional<QString> underParent(const QList<Account>& chart, const QString& parentId) {
    QStringList childCodes;
    for (const Account& a : chart) {
        if (a.parentId == parentId) childCodes << a.code;
    }
    if (!childCodes.isEmpty()) {
        std::sort(childCodes.begin(), childCodes.end());
        // Children "1101" and "1102" give "1103". If the last code is not a whole number, the
        // parent's code is tried instead.
        if (const auto last = wholeNumber(childCodes.last())) return QString::number(*last + 1);
    }
    const auto parent = std::find_if(chart.cbegin(), chart.cend(),
                                     [&](const Account& a) { return a.id == parentId; });
    if (parent == chart.cend()) return std::nullopt;
    // The first child goes one digit deeper: parent "11" gives "111".
    if (const auto code = wholeNumber(parent->code)) return QString::number(*code * 10 + 1);
    return std::nullopt;
}

}  // namespace

QString suggestNextAccountCode(const QList<Account>& chart,
                               const std::optional<QString>& parentId) {
    if (parentId) {
        if (auto code = underParent(chart, *parentId)) return *code;
    }
    if (chart.isEmpty()) return QStringLiteral("1110");
    qlonglong highest = 0;
    // Lets the first code replace the starting 0 even when it is negative. Codes "1110" and "12A"
    // count as 1110 and 0, and the proposal is "1120".
    bool first = true;
    for (const Account& a : chart) {
        const qlonglong value = wholeNumber(a.code).value_or(0);
        if (first || value > highest) highest = value;
        first = false;
    }
    return QString::number(highest + 10);
}

}  // namespace dovrel
