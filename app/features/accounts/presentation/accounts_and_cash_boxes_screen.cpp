/*
 * Builds the whole page once, in the constructor: a scrolling body holds a head line with icon
 * tile and title, and below it the accounts list. Nothing here listens to a provider; the
 * container is only passed on to SimpleAccountsScreen, which does the filtering, selecting and
 * editing.
 */
#include "features/accounts/presentation/accounts_and_cash_boxes_screen.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/tinted_icon_tile.h"
#include "features/accounts/presentation/simple_accounts_screen.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/rows_in_sight.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dovrel {

// The tab is stored for initialTab() to report and changes nothing in the layout.
AccountsAndCashBoxesScreen::AccountsAndCashBoxesScreen(ProviderContainer& container,
                                                       AccountsCashBoxesTab initialTab,
                                                       QWidget* parent)
    : QWidget(parent), initialTab_(initialTab) {
    setObjectName(QStringLiteral("accountsPage"));
    // A short window scrolls the page rather than squeezing the account's details.
    QWidget* body = scrollingPageBody(this, QStringLiteral("accountsPageScroll"));
    auto* page = new QVBoxLayout(body);
    page->setContentsMargins(24, 20, 24, 20);
    page->setSpacing(14);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    auto* tile = new TintedIconTile(QStringLiteral("account_balance_wallet"),
                                    AppColors::brandOrange(), 40, body);
    tile->setObjectName(QStringLiteral("accountsHeaderIcon"));
    head->addWidget(tile);
    head->addWidget(styledLabel(QStringLiteral("الحسابات"), AppTypography::headlineSmall(), body));
    // The stretch keeps the tile and the title together at the leading edge.
    head->addStretch(1);
    page->addLayout(head);
    accounts_ = new SimpleAccountsScreen(container, body);
    // The list alone has a stretch factor, so spare height goes to it and not to the head.
    page->addWidget(accounts_, 1);
}

}  // namespace dovrel
