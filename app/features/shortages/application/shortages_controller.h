#pragma once

#include "core/state/controller.h"
#include "features/shortages/data/stored_shortages.h"
#include "features/shortages/domain/shortage_entry.h"

#include <QString>

#include <optional>

namespace dovrel {

class ProviderContainer;

// The store's shortage entries. They live in the shortage_entries table: each change writes
// its own row and changed() tells the views to read again; nothing of the list is held here.
class ShortagesController final : public Controller {
public:
    enum class DeleteOutcome { deleted, refused, failed };

    explicit ShortagesController(ProviderContainer& container);

    // Each is true when the change reached the store; a failure is logged and changes nothing.
    bool addEntry(const ShortageEntry& entry);
    // An id that matches nothing changes nothing.
    bool updateEntry(const ShortageEntry& entry);
    bool updateStatus(const QString& id, ShortageStatus status);
    // Needs "records.delete".
    DeleteOutcome deleteEntry(const QString& id);
    bool canDelete() const;

    // A number no entry of this store was given before, today's date in it.
    QString nextEntryNumber() const;
    // "shortage-" and the time in microseconds, the next free one when that is taken.
    QString nextId(TimePoint now) const;

    // Empty, logged, when the store cannot be read.
    ShortagePage page(const ShortageQuery& query, std::optional<std::int64_t> below,
                      int limit) const;
    // The same, throwing what the store throws: for what must not end early.
    ShortagePage readPage(const ShortageQuery& query, std::optional<std::int64_t> below,
                          int limit) const;
    ShortageReportSummary summary(const ShortageQuery& query) const;
    std::optional<ShortageEntry> entry(const QString& id) const;

private:
    void restore();
    bool write(const char* what, const std::function<void(SqliteDatabase&)>& work);

    ProviderContainer& container_;
};

}  // namespace dovrel
