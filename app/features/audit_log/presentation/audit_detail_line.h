#pragma once

#include <QWidget>

namespace dovrel {

// One label and value line of the entry details; the labels form a 120 px column.
class AuditDetailLine final : public QWidget {
public:
    AuditDetailLine(const QString& label, const QString& value, QWidget* parent = nullptr);
};

}  // namespace dovrel
