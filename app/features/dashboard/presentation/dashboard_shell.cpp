#include "features/dashboard/presentation/dashboard_shell.h"

#include "core/theme/app_colors.h"

#include <QVBoxLayout>

namespace dovrel {

DashboardShell::DashboardShell(QWidget* parent) : ShellFrame(parent) {
    setObjectName(QStringLiteral("dashboardShell"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, AppColors::pageBackground());
    setPalette(background);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
}

void DashboardShell::setContent(const QString& path, QWidget* page) {
    path_ = path;
    if (content_) {
        // Later: the old page may be the one whose action led here.
        content_->hide();
        layout_->removeWidget(content_);
        content_->deleteLater();
    }
    content_ = page;
    layout_->addWidget(page);
    page->show();
}

}  // namespace dovrel
