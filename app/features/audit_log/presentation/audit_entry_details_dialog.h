#pragma once

#include "features/audit_log/domain/audit_log_entry.h"

#include <QDialog>

namespace dovrel {

// Everything of one entry, read-only; the before and after lines only when it has them.
class AuditEntryDetailsDialog final : public QDialog {
public:
    explicit AuditEntryDetailsDialog(const AuditLogEntry& entry, QWidget* parent = nullptr);
};

}  // namespace dovrel
