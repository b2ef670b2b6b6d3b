#include "features/dashboard/presentation/dashboard_shell.h"

#include "core/theme/app_colors.h"
#include "features/dashboard/presentation/operational_header.h"
#include "features/dashboard/presentation/sidebar_navigation.h"
#include "shared/navigation/app_sections.h"
#include "shared/widgets/snack_bar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace dovrel {

namespace {

// Long enough to be read by someone who looks up from the counter.
constexpr int kBranchNoticeMs = 10000;

SnackBar::Look branchNoticeLook() {
    SnackBar::Look look;
    look.edge = Qt::TopEdge;
    look.background = AppColors::secondaryOrange();
    return look;
}

// A dialog open over the frame hides the frame's bar, and what the dialog saves goes to the new
// branch: the move is said on the dialog too.
void sayOnOpenDialog(const QWidget* frame, const QString& text) {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || dialog == frame->window()) return;
    const QString name = QStringLiteral("branchMoveNotice");
    auto* bar = dialog->findChild<SnackBar*>(name, Qt::FindDirectChildrenOnly);
    if (!bar) {
        bar = new SnackBar(dialog);
        bar->setObjectName(name);
        bar->setLook(branchNoticeLook());
    }
    bar->showMessage(text, kBranchNoticeMs);
    bar->raise();
}

}  // namespace

DashboardShell::DashboardShell(ProviderContainer& container, QWidget* parent)
    : ShellFrame(parent) {
    setObjectName(QStringLiteral("dashboardShell"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, AppColors::pageBackground());
    setPalette(background);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    snackBar_ = new SnackBar(this);
    snackBar_->setObjectName(QStringLiteral("shellSnackBar"));
    header_ = new OperationalHeader(
        container, [this](const QString& text) { snackBar_->showMessage(text); }, this);
    column->addWidget(header_);
    // Its own bar at the top, so that the sync's own message at the bottom does not replace it.
    branchNotice_ = new SnackBar(this);
    branchNotice_->setObjectName(QStringLiteral("branchMoveNotice"));
    branchNotice_->setLook(branchNoticeLook());
    branchMove_ = ProviderWatch<BranchMoveNotice>(
        container, branchMoveNoticeProvider, this, [this](BranchMoveNotice& moves) {
            if (!moves.state()) return;
            branchNotice_->showMessage(moves.state()->notice(), kBranchNoticeMs);
            sayOnOpenDialog(this, moves.state()->notice());
        });

    // Right to left, the sidebar comes first and so stands on the right.
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    sidebar_ = new SidebarNavigation(container, this);
    sidebar_->setFixedWidth(sidebarWidth);
    row->addWidget(sidebar_);
    // Pages stay children of the shell itself.
    contentLayout_ = new QVBoxLayout;
    contentLayout_->setContentsMargins(8, 8, 8, 8);
    row->addLayout(contentLayout_, 1);
    column->addLayout(row, 1);
}

void DashboardShell::setContent(const QString& path, QWidget* page) {
    path_ = path;
    section_ = AppSections::fromLocation(path);
    sidebar_->setCurrentSection(section_);
    if (content_) {
        // Later: the old page may be the one whose action led here.
        content_->hide();
        contentLayout_->removeWidget(content_);
        content_->deleteLater();
    }
    content_ = page;
    contentLayout_->addWidget(page);
    page->show();
    snackBar_->raise();
    branchNotice_->raise();
}

}  // namespace dovrel
