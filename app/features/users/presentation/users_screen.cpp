/*
 * Lays out the users page as a header, a row of four figures and a set of tabs, and keeps the
 * figures up to date. The constructor builds the widgets first and only then watches the users
 * provider, whose callback writes into the tiles. The header's button has no logic of its own and
 * passes the click to the users tab, while both the users and the roles tab get the screen's one
 * snack bar for their messages.
 */
#include "features/users/presentation/users_screen.h"

#include "core/state/provider_container.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/app_surface.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/user_admin_rules.h"
#include "features/users/presentation/roles_tab.h"
#include "features/users/presentation/summary_tile.h"
#include "features/users/presentation/users_tab.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/rows_in_sight.h"
#include "shared/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace dovrel {

UsersScreen::UsersScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
    // Made before the tabs, since their constructors take the pointer.
    snackBar_ = new SnackBar(this);
    // A short window scrolls the page rather than hiding the users' rows.
    auto* page = new QVBoxLayout(scrollingPageBody(this, QStringLiteral("usersPageScroll")));
    page->setContentsMargins(24, 16, 24, 16);
    page->setSpacing(12);
    page->addWidget(buildHeader());

    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(14);
    total_ = new SummaryTile(QStringLiteral("إجمالي المستخدمين"), QStringLiteral("groups"),
                             AppColors::brandOrange(), this);
    total_->setObjectName(QStringLiteral("usersTotal"));
    active_ = new SummaryTile(QStringLiteral("المستخدمون النشطون"), QStringLiteral("verified_user"),
                              AppColors::green(), this);
    active_->setObjectName(QStringLiteral("usersActive"));
    suspended_ = new SummaryTile(QStringLiteral("المستخدمون الموقوفون"),
                                 QStringLiteral("person_off"), AppColors::amber(), this);
    suspended_->setObjectName(QStringLiteral("usersSuspended"));
    salaries_ = new SummaryTile(QStringLiteral("إجمالي الرواتب"), QStringLiteral("payments"),
                                AppColors::blue(), this);
    salaries_->setObjectName(QStringLiteral("usersSalaries"));
    // The same stretch for each tile, so the four share the row's width evenly.
    for (SummaryTile* tile : {total_, active_, suspended_, salaries_}) tiles->addWidget(tile, 1);
    page->addLayout(tiles);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("usersTabs"));
    tabs_->setDocumentMode(true);
    usersTab_ = new UsersTab(container_, snackBar_, tabs_);
    rolesTab_ = new RolesTab(container_, snackBar_, tabs_);
    // The catalogue is read once here with no watch on it, unlike the users below.
    permissionsTab_ = new PermissionsTab(container_.read(permissionCatalogProvider), tabs_);
    tabs_->addTab(usersTab_, QStringLiteral("المستخدمون"));
    tabs_->addTab(rolesTab_, QStringLiteral("الفئات"));
    tabs_->addTab(permissionsTab_, QStringLiteral("الصلاحيات"));
    // The one item of the page with a stretch, so spare height goes to the tabs and not to the
    // header or tiles.
    page->addWidget(tabs_, 1);

    // Set up after the tiles exist, because showFigures() uses them without a null check. It
    // watches usersProvider and not the filtered list, so the filters of the users tab leave the
    // figures alone.
    users_ = ProviderWatch<UsersController>(
        container_, usersProvider, this, [this](UsersController& c) { showFigures(c.state()); });
    // Fills the tiles for the first time, without waiting for a change in the users.
    showFigures(users_.current().state());
}

QWidget* UsersScreen::buildHeader() {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(styledLabel(QStringLiteral("إدارة المستخدمين والصلاحيات"),
                                  AppTypography::headlineSmall(), content));
    auto* subtitle = styledLabel(
        QStringLiteral("مركز موحد للمستخدمين، الفئات، وكلمات المرور مع صلاحيات مرنة وآمنة."),
        AppTypography::bodyMedium().withColor(AppColors::muted()), content);
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    row->addLayout(titles, 1);
    auto* add = new QPushButton(MaterialIcon::icon(QStringLiteral("person_add"), AppColors::white()),
                                QStringLiteral("إضافة مستخدم"), content);
    add->setObjectName(QStringLiteral("addUser"));
    AppStyleSheet::setVariant(add, ButtonVariant::Filled);
    // The header is built before the tabs, when usersTab_ is still null. The lambda captures this
    // and reads the member at the click, by which time the constructor has set it.
    connect(add, &QPushButton::clicked, this, [this] { usersTab_->addUser(); });
    row->addWidget(add, 0, Qt::AlignVCenter);
    return new AppSurface(content, QMargins(20, 12, 20, 12), this);
}

void UsersScreen::showFigures(const QList<SystemUser>& users) {
    const UsersSummary summary = summarizeUsers(users);
    total_->setValue(QString::number(summary.total));
    active_->setValue(QString::number(summary.active));
    suspended_->setValue(QString::number(summary.suspended));
    // The counts are shown as plain numbers; only the salary sum goes through
    // groupedWholeNumber().
    salaries_->setValue(groupedWholeNumber(summary.salaries));
}

}  // namespace dovrel
