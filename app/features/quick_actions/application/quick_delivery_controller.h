#pragma once

#include "core/state/controller.h"
#include "features/quick_actions/domain/quick_delivery_entry.h"

#include <QList>

namespace dovrel {

class ProviderContainer;

// The delivery orders taken from the header, each a row of its own in the store. It holds
// none of them: readers ask the store and hear of a new one through changed().
class QuickDeliveryController final : public Controller {
public:
    explicit QuickDeliveryController(ProviderContainer& container);

    // Writes the entry (inside the caller's transaction when one is open). False, logged,
    // when the store could not take it or no store is open.
    bool addEntry(const QuickDeliveryEntry& entry);
    // "quick-delivery-" and the time in microseconds, one later while that id is stored.
    QString freeId(std::int64_t micros) const;
    // The newest entries, at most limit of them.
    QList<QuickDeliveryEntry> latest(int limit) const;

private:
    ProviderContainer& container_;
};

}  // namespace dovrel
