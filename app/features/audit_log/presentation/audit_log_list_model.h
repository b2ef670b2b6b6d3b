#pragma once

#include "features/audit_log/data/stored_audit_log.h"
#include "features/audit_log/domain/audit_log_entry.h"

#include "shared/widgets/paged_rows_model.h"

#include <QAbstractListModel>

namespace dovrel {

// The filtered trail as rows for the card list, read a page at a time as the
// list scrolls; DisplayRole is the description.
class AuditLogListModel final
    : public PagedRowsModel<QAbstractListModel, &AuditLogPage::entries, &AuditLogPage::nextBelow> {
public:
    enum Role {
        ActionLabelRole = Qt::UserRole + 1,
        ActionToneRole,  // QColor
        SubtitleRole,    // entity label and module
        ActorRole,
        TimeTextRole,  // "yyyy/MM/dd - HH:mm"
    };

    // Pages are read below the given seq (from the newest when none).
    static constexpr int pageSize = 100;

    explicit AuditLogListModel(QObject* parent = nullptr) : PagedRowsModel(pageSize, parent) {}

    const AuditLogEntry& entry(int row) const { return rowAt(row); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

}  // namespace dovrel
