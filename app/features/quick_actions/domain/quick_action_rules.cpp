/*
 * Holds the choices behind the quick dialogs as plain functions over the values passed in, without
 * store or widgets. The list searches take the first match, so the order of the list decides
 * between several.
 */
#include "features/quick_actions/domain/quick_action_rules.h"

#include "core/utils/number_text.h"

namespace dovrel {

std::optional<double> quickAmount(const QString& text) {
    const std::optional<double> amount = parseFiniteNumber(text);
    // Zero is refused as well as negatives: "0" and "-5" both give nothing.
    if (!amount || *amount <= 0) return std::nullopt;
    return amount;
}

QList<Account> expenseAccountChoices(const QList<Account>& chart) {
    QList<Account> choices;
    for (const Account& a : chart) {
        if (a.isActive && a.id != QStringLiteral("acc-cash")) choices.append(a);
    }
    return choices;
}

std::optional<QString> initialExpenseAccountId(const QList<Account>& choices) {
    for (const Account& a : choices) {
        if (a.id == QStringLiteral("acc-operating-expenses")) return a.id;
    }
    if (choices.isEmpty()) return std::nullopt;
    return choices.first().id;
}

std::optional<QString> resolveSupplierAccount(const Customer& supplier, const QList<Account>& chart) {
    for (const Account& a : chart) {
        if (a.name == supplier.name) return a.id;
    }
    // Reached only after the whole chart was searched by name, so a name match late in the chart
    // still beats an earlier account under the parent.
    for (const Account& a : chart) {
        if (a.parentId == QStringLiteral("acc-suppliers")) return a.id;
    }
    if (chart.isEmpty()) return std::nullopt;
    return chart.first().id;
}

std::optional<Customer> customerWithPhone(const QList<Customer>& customers, const QString& phone) {
    for (const Customer& c : customers) {
        // The texts are compared as they stand: "0770 1" does not match "07701".
        if (c.phone == phone) return c;
    }
    return std::nullopt;
}

}  // namespace dovrel
