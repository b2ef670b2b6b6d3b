#pragma once

#include "shared/models/sale.h"

#include <QList>

#include <optional>

namespace dovrel {

// Every sale of the store, recorded ones and held drafts (told apart by isDraft), newest
// first, and the one draft being edited.
struct SalesState {
    QList<Sale> sales;
    Sale draft;

    SalesState copyWith(Sale newDraft, std::optional<QList<Sale>> newSales = std::nullopt) const {
        return SalesState{newSales ? std::move(*newSales) : sales, std::move(newDraft)};
    }

    friend bool operator==(const SalesState&, const SalesState&) = default;
};

}  // namespace dovrel
