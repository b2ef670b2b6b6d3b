#pragma once

#include "core/state/controller.h"
#include "features/daily_summary/domain/manual_income_entry.h"

namespace dovrel {

class ProviderContainer;

// The incomes typed in on the daily summary, each stored as a row of its own; readers ask the
// store and hear of a new one through changed().
class ManualIncomeController final : public Controller {
public:
    explicit ManualIncomeController(ProviderContainer& container);

    // "manual-income-" and the number after the stored entries; never one that is taken.
    QString nextId() const;
    // Stores the entry as it is. False, logged, when the store could not take it.
    bool addEntry(const ManualIncomeEntry& entry);

private:
    ProviderContainer& container_;
};

}  // namespace dovrel
