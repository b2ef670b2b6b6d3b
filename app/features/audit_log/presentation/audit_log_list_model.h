#pragma once

#include "features/audit_log/data/stored_audit_log.h"
#include "features/audit_log/domain/audit_log_entry.h"

#include <QAbstractListModel>
#include <QList>

#include <cstdint>
#include <functional>
#include <optional>

namespace dovrel {

// The filtered trail as rows for the card list, read a page at a time as the
// list scrolls; DisplayRole is the description.
class AuditLogListModel final : public QAbstractListModel {
public:
    enum Role {
        ActionLabelRole = Qt::UserRole + 1,
        ActionToneRole,  // QColor
        SubtitleRole,    // entity label and module
        ActorRole,
        TimeTextRole,  // "yyyy/MM/dd - HH:mm"
    };

    using QAbstractListModel::QAbstractListModel;

    // Reads a page: up to limit entries below the given seq (from the newest when
    // none).
    using PageSource = std::function<AuditLogPage(std::optional<std::int64_t>, int)>;
    static constexpr int pageSize = 100;

    // Starts again from the source's first page.
    void reload(PageSource source);
    const AuditLogEntry& entry(int row) const { return entries_.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    PageSource source_;
    QList<AuditLogEntry> entries_;
    std::optional<std::int64_t> nextBelow_;
};

}  // namespace dovrel
