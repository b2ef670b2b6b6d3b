#include "features/accounts/presentation/accounts_and_cash_boxes_screen.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/tinted_icon_tile.h"
#include "features/accounts/presentation/simple_accounts_screen.h"
#include "shared/widgets/captioned_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dovrel {

AccountsAndCashBoxesScreen::AccountsAndCashBoxesScreen(ProviderContainer& container,
                                                       AccountsCashBoxesTab initialTab,
                                                       QWidget* parent)
    : QWidget(parent), initialTab_(initialTab) {
    setObjectName(QStringLiteral("accountsPage"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(24, 20, 24, 20);
    page->setSpacing(14);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    auto* tile = new TintedIconTile(QStringLiteral("account_balance_wallet"),
                                    AppColors::brandOrange(), 40, this);
    tile->setObjectName(QStringLiteral("accountsHeaderIcon"));
    head->addWidget(tile);
    head->addWidget(styledLabel(QStringLiteral("الحسابات"), AppTypography::headlineSmall(), this));
    head->addStretch(1);
    page->addLayout(head);
    accounts_ = new SimpleAccountsScreen(container, this);
    page->addWidget(accounts_, 1);
}

}  // namespace dovrel
