#pragma once

#include "core/state/provider_watch.h"
#include "features/settings/application/store_settings_controller.h"
#include "features/settings/presentation/settings_section_frame.h"
#include "features/settings/presentation/stored_text_follower.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace dovrel {

class LocalImageBox;

// The store's identity: name, logo, phones, address, e-mail, currency, tax number and the two
// texts printed documents carry. Typed texts wait for the save button; the logo saves at once.
class StoreSettingsSection final : public SettingsSectionFrame {
public:
    explicit StoreSettingsSection(ProviderContainer& container, QWidget* parent = nullptr);

    LocalImageBox* logoBox() const { return logoBox_; }
    // The currency the drop-down shows; stored only by the save button.
    QString chosenCurrency() const { return currency_; }

    void save();
    void uploadLogo();
    void removeLogo();

private:
    void refresh();
    QLineEdit* field(const QString& objectName, const QString& text);
    QPlainTextEdit* noteField(const QString& objectName, const QString& text);

    ProviderContainer& container_;
    ProviderWatch<StoreSettingsController> store_;
    StoredTextFollower follower_;
    QVBoxLayout* logoColumn_ = nullptr;
    LocalImageBox* logoBox_ = nullptr;
    QString shownLogo_;
    QPushButton* upload_ = nullptr;
    QPushButton* remove_ = nullptr;
    QString currency_;
    QComboBox* currencyBox_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLineEdit* altPhone_ = nullptr;
    QLineEdit* email_ = nullptr;
    QLineEdit* taxNumber_ = nullptr;
    QLineEdit* address_ = nullptr;
    QPlainTextEdit* footerNote_ = nullptr;
    QPlainTextEdit* invoiceMessage_ = nullptr;
};

}  // namespace dovrel
