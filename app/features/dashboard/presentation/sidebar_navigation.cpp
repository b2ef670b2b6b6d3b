/*
 * Builds the column of section links from the user's permissions and keeps the selection in step
 * with navigation. A change of permission state rebuilds the whole list, so whatever must outlast
 * the widgets, namely the current section and whether the reports are open, lives in this class
 * and is applied to the new ones. Clicks only ask the navigator for a route; the highlight moves
 * when setCurrentSection is called.
 */
#include "features/dashboard/presentation/sidebar_navigation.h"

#include "core/i18n/translator_provider.h"
#include "core/routing/navigator.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/material_icon.h"
#include "features/auth/application/auth_providers.h"
#include "features/dashboard/application/sidebar_menu.h"
#include "features/dashboard/presentation/reports_dropdown.h"
#include "features/dashboard/presentation/sidebar_item.h"
#include "features/users/application/users_providers.h"
#include "shared/navigation/app_sections.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace dovrel {

SidebarNavigation::SidebarNavigation(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("sidebarNavigation"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 12, 10, 12);
    column->setSpacing(8);

    auto* caption = new QLabel(QStringLiteral("القائمة الرئيسية"), this);
    caption->setObjectName(QStringLiteral("sidebarCaption"));
    caption->setFont(AppFonts::font(11, QFont::DemiBold));
    QPalette captionPalette = caption->palette();
    captionPalette.setColor(QPalette::WindowText, AppColors::muted());
    caption->setPalette(captionPalette);
    caption->setContentsMargins(6, 0, 6, 0);
    column->addWidget(caption);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The list is stretched to the viewport's width, which suits the horizontal bar being off:
    // long titles are shortened by the items themselves.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setProperty("role", QStringLiteral("thinScroll"));
    // The stretch gives the scroll area all spare height and so holds the logout button at the
    // bottom.
    column->addWidget(scroll_, 1);

    const Translator& translator = *container_.read(translatorProvider);
    logout_ = new QPushButton(MaterialIcon::icon(QStringLiteral("logout"), AppColors::errorRed()),
                              translator.tr(QStringLiteral("sidebar.logout")), this);
    logout_->setObjectName(QStringLiteral("sidebarLogout"));
    logout_->setFixedHeight(42);
    logout_->setCursor(Qt::PointingHandCursor);
    connect(logout_, &QPushButton::clicked, this, [this] { logout(); });
    column->addWidget(logout_);

    access_ = ProviderWatch<PermissionAccessController>(
        container_, permissionAccessProvider, this, [this](PermissionAccessController&) {
            rebuild();
        });
    // This has to follow the assignment of access_, because rebuild reads the permission state
    // through it.
    rebuild();
}

// Replaces every link with new widgets made from the present permission state, then restores the
// open flag and the selection.
void SidebarNavigation::rebuild() {
    const SidebarMenu menu = SidebarMenu::build(access_.current().state());
    const Translator& translator = *container_.read(translatorProvider);

    // A fresh list widget: the old one goes with its items.
    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    QList<SidebarItem*> items;
    // Stays null when the menu has no reports entry; the other methods therefore test reports_
    // before using it.
    ReportsDropdown* reports = nullptr;
    for (const SidebarMenu::Entry& entry : menu.entries) {
        if (entry.isReports) {
            reports = new ReportsDropdown(menu.reports, translator, list);
            // The dropdown only asks. The answer is stored first, so the next rebuild brings the
            // entry back as the user left it.
            connect(reports, &ReportsDropdown::toggleRequested, this, [this](bool open) {
                reportsExpanded_ = open;
                if (reports_) reports_->setExpanded(open);
            });
            connect(reports, &ReportsDropdown::reportOpened, this,
                    [this](AppSection section) { open(section); });
            layout->addWidget(reports);
            continue;
        }
        auto* item = new SidebarItem(entry.section,
                                     translator.tr(AppSections::labelKey(entry.section)), false,
                                     list);
        item->setObjectName(QStringLiteral("sidebarItem-") + AppSections::slug(entry.section));
        const AppSection section = entry.section;
        connect(item, &QAbstractButton::clicked, this, [this, section] { open(section); });
        layout->addWidget(item);
        items.append(item);
    }
    // Without this stretch, a list shorter than the viewport would spread its spare height between
    // the links.
    layout->addStretch(1);
    // takeWidget hands the old list back to the caller, and on the first build returns null, which
    // delete accepts. From here until the two assignments below, items_ and reports_ still name
    // deleted widgets, so nothing in between may read them.
    delete scroll_->takeWidget();
    scroll_->setWidget(list);
    items_ = items;
    reports_ = reports;
    // This is a restored state and not a user's action, so it is set without a slide.
    if (reports_) reports_->setExpanded(reportsExpanded_, false);
    showSelection();
}

void SidebarNavigation::setCurrentSection(AppSection section) {
    current_ = section;
    const bool isReport = SidebarMenu::reportSections().contains(section);
    // The first time the flag follows the section; later only a report opens the entry.
    if (!shown_) {
        reportsExpanded_ = isReport;
        shown_ = true;
    } else if (isReport) {
        // A plain section leaves the flag alone. Someone who goes from a report to a plain section
        // still finds the entry open, while one who shut it sees it open again on the next report.
        reportsExpanded_ = true;
    }
    if (reports_) reports_->setExpanded(reportsExpanded_);
    showSelection();
    // Once laid out (and the reports slid open), the current link is scrolled into view.
    QTimer::singleShot(150, this, [this] { revealCurrent(); });
}

void SidebarNavigation::revealCurrent() {
    QList<SidebarItem*> candidates = items_;
    // Links in a shut entry are hidden and have no place to scroll to, so they are left out.
    if (reports_ && reportsExpanded_) candidates += reports_->items();
    for (SidebarItem* item : candidates) {
        if (item->isSelected()) scroll_->ensureWidgetVisible(item, 0, 12);
    }
}

// Passes current_ on to the links. Plain items go through SidebarMenu::isSelected, while the
// dropdown compares its own sections for equality and also lights its header on a match.
void SidebarNavigation::showSelection() {
    for (SidebarItem* item : items_) {
        item->setSelected(SidebarMenu::isSelected(item->section(), current_));
    }
    if (reports_) reports_->setCurrent(current_);
}

void SidebarNavigation::open(AppSection section) {
    // current_ is left untouched here, so a navigation that ends elsewhere does not leave the
    // wrong link lit.
    container_.read(navigatorProvider).go(AppSections::route(section));
}

void SidebarNavigation::logout() {
    // The redirect keeps the user on the login page once the session is cleared.
    container_.read(authControllerProvider).logout();
    container_.read(navigatorProvider).go(QStringLiteral("/login"));
}

void SidebarNavigation::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::white());
    // The inner edge faces the page: the left one in a right-to-left window.
    const int x = layoutDirection() == Qt::RightToLeft ? 0 : width() - 1;
    painter.fillRect(QRect(x, 0, 1, height()), AppColors::line());
}

}  // namespace dovrel
