#pragma once

#include <QString>

#include <optional>

namespace dovrel {

// General preferences. Only autoCheckForUpdates steers behaviour; the others are stored,
// edited and backed up. The interface language is the translation layer's own choice.
struct SystemPreferences {
    // The theme mode and the interface scale are not changeable through a copy.
    struct Changes {
        std::optional<QString> languageCode{};
        std::optional<QString> dateFormat{};
        std::optional<bool> notificationsEnabled{};
        std::optional<QString> welcomeMessage{};
        std::optional<bool> autoCheckForUpdates{};
    };

    QString languageCode = QStringLiteral("ar");
    QString themeMode = QStringLiteral("light");
    double interfaceScale = 1.0;
    QString dateFormat = QStringLiteral("yyyy/MM/dd");
    bool notificationsEnabled = true;
    QString welcomeMessage = QStringLiteral("مرحبًا بك في Dovrel Pos");
    bool autoCheckForUpdates = true;

    SystemPreferences copyWith(const Changes& c) const {
        SystemPreferences s = *this;
        if (c.languageCode) s.languageCode = *c.languageCode;
        if (c.dateFormat) s.dateFormat = *c.dateFormat;
        if (c.notificationsEnabled) s.notificationsEnabled = *c.notificationsEnabled;
        if (c.welcomeMessage) s.welcomeMessage = *c.welcomeMessage;
        if (c.autoCheckForUpdates) s.autoCheckForUpdates = *c.autoCheckForUpdates;
        return s;
    }

    friend bool operator==(const SystemPreferences&, const SystemPreferences&) = default;
};

}  // namespace dovrel
