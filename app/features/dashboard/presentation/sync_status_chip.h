#pragma once

#include "shared/models/sync_runtime_status.h"

#include <QToolButton>

namespace dovrel {

// The header's sync button: an icon for the status and a dot for the offline switch.
class SyncStatusChip final : public QToolButton {
public:
    explicit SyncStatusChip(QWidget* parent = nullptr);

    void setState(bool offlineMode, SyncRuntimeStatus status, const QString& label);
    QString iconName() const { return iconName_; }
    QString label() const { return label_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool offline_ = false;
    QString iconName_;
    QString label_;
};

}  // namespace dovrel
