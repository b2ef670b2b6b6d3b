#pragma once

#include "core/routing/shell_frame.h"

class QVBoxLayout;

namespace dovrel {

// The frame of every "/dashboard/" page, on the page background. For now it holds only the
// routed page; it stays while the user moves between dashboard pages.
class DashboardShell final : public ShellFrame {
public:
    explicit DashboardShell(QWidget* parent = nullptr);

    void setContent(const QString& path, QWidget* page) override;
    QWidget* content() const override { return content_; }
    // The path of the page on show.
    const QString& path() const { return path_; }

private:
    QVBoxLayout* layout_ = nullptr;
    QWidget* content_ = nullptr;
    QString path_;
};

}  // namespace dovrel
