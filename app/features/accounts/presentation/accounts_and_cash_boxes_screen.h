#pragma once

#include <QWidget>

namespace dovrel {

class ProviderContainer;
class SimpleAccountsScreen;

// The page tab the route opens on; both show the same page.
enum class AccountsCashBoxesTab { accounts, cashBoxes };

// The accounts page: a head line over the chart of accounts.
class AccountsAndCashBoxesScreen final : public QWidget {
public:
    AccountsAndCashBoxesScreen(ProviderContainer& container, AccountsCashBoxesTab initialTab,
                               QWidget* parent = nullptr);

    AccountsCashBoxesTab initialTab() const { return initialTab_; }
    SimpleAccountsScreen* accounts() const { return accounts_; }

private:
    AccountsCashBoxesTab initialTab_;
    SimpleAccountsScreen* accounts_;
};

}  // namespace dovrel
