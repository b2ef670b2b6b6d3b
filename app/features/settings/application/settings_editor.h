#pragma once

#include <QString>

#include <optional>

namespace dovrel {

class ProviderContainer;

// The store section's typed fields, as the user left them.
struct StoreIdentityTexts {
    QString storeName;
    QString phone;
    QString altPhone;
    QString address;
    QString email;
    QString currency;
    QString taxNumber;
    QString footerNote;
    QString invoiceMessage;
};

// The saves of the settings sections that do more than store one changed field. Each starts
// from the record as it is now and answers whether everything was stored.
class SettingsEditor {
public:
    explicit SettingsEditor(ProviderContainer& container);

    // Every text trimmed; the logo is left alone. A logo of the store's own makes printed
    // invoices show it.
    [[nodiscard]] bool saveStoreIdentity(const StoreIdentityTexts& typed);
    // Copies the picked image into the app's image folder and makes the copy the logo.
    // None when stored; else why not, in Arabic.
    [[nodiscard]] std::optional<QString> adoptStoreLogo(const QString& pickedPath);
    [[nodiscard]] bool removeStoreLogo();
    [[nodiscard]] bool saveInvoiceTexts(const QString& header, const QString& footer);
    [[nodiscard]] bool saveReceiptTexts(const QString& header, const QString& footer);
    [[nodiscard]] bool saveWelcomeMessage(const QString& message);

    // What a file dialog gave, when it names an existing file: the path as given.
    static std::optional<QString> existingFile(const std::optional<QString>& chosen);
    // Where copied store images are kept.
    static QString imagesFolder();

private:
    ProviderContainer& container_;
};

}  // namespace dovrel
