#pragma once

#include <QString>

#include <optional>

namespace dovrel {

// The store's identity as printed documents and money texts show it.
struct StoreSettings {
    struct Changes {
        std::optional<QString> storeName{};
        std::optional<QString> logoPath{};
        std::optional<QString> phone{};
        std::optional<QString> altPhone{};
        std::optional<QString> address{};
        std::optional<QString> email{};
        std::optional<QString> currency{};
        std::optional<QString> taxNumber{};
        std::optional<QString> footerNote{};
        std::optional<QString> invoiceMessage{};
    };

    QString storeName = QStringLiteral("Dovrel Pos");
    // An "asset:" reference or a file path; empty when the store has no logo of its own.
    QString logoPath = QStringLiteral("asset:assets/branding/icondovrel.png");
    QString phone = QStringLiteral("07700000000");
    QString altPhone;
    QString address = QStringLiteral("بغداد - العراق");
    QString email;
    QString currency = QStringLiteral("IQD");
    QString taxNumber;
    QString footerNote = QStringLiteral("شكرًا لزيارتكم");
    QString invoiceMessage = QStringLiteral("نتمنى لكم تجربة شراء موفقة");

    // The currency of the copy is always a catalog code, whether or not it was given.
    StoreSettings copyWith(const Changes& c) const;

    friend bool operator==(const StoreSettings&, const StoreSettings&) = default;
};

}  // namespace dovrel
