#pragma once

#include "core/routing/shell_frame.h"
#include "core/state/provider_watch.h"
#include "features/branches/application/branch_move_notice.h"
#include "shared/navigation/app_section.h"

class QVBoxLayout;

namespace dovrel {

class OperationalHeader;
class ProviderContainer;
class SidebarNavigation;
class SnackBar;

// The frame of every "/dashboard/" page: the operational header across the top and, below it,
// the sidebar beside the routed page. It stays while the user moves between dashboard pages.
class DashboardShell final : public ShellFrame {
public:
    static constexpr int sidebarWidth = 204;

    explicit DashboardShell(ProviderContainer& container, QWidget* parent = nullptr);

    void setContent(const QString& path, QWidget* page) override;
    QWidget* content() const override { return content_; }
    // The path of the page on show.
    const QString& path() const { return path_; }
    AppSection currentSection() const { return section_; }

    OperationalHeader* header() const { return header_; }
    SidebarNavigation* sidebar() const { return sidebar_; }
    SnackBar* snackBar() const { return snackBar_; }
    // Says, over whatever page is on show, that a change of the branch list moved the branch
    // the screens work on.
    SnackBar* branchNotice() const { return branchNotice_; }

private:
    OperationalHeader* header_ = nullptr;
    SidebarNavigation* sidebar_ = nullptr;
    SnackBar* snackBar_ = nullptr;
    SnackBar* branchNotice_ = nullptr;
    ProviderWatch<BranchMoveNotice> branchMove_;
    QVBoxLayout* contentLayout_ = nullptr;
    QWidget* content_ = nullptr;
    QString path_;
    AppSection section_ = AppSection::pos;
};

}  // namespace dovrel
