#pragma once

#include "features/audit_log/domain/audit_log_entry.h"

#include <QAbstractListModel>
#include <QList>

namespace dovrel {

// The filtered trail as rows for the card list; DisplayRole is the description.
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

    void setEntries(QList<AuditLogEntry> entries);
    const AuditLogEntry& entry(int row) const { return entries_.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<AuditLogEntry> entries_;
};

}  // namespace dovrel
