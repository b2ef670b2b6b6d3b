#pragma once

#include <QList>
#include <QPair>
#include <QStringList>

namespace dovrel {

// The entries of the settings drop-downs. A stored value that is none of them selects nothing.
class SettingsChoices {
public:
    SettingsChoices() = delete;

    static QStringList paperSizes() {
        return {QStringLiteral("80mm"), QStringLiteral("58mm"), QStringLiteral("A4")};
    }
    static QStringList labelSizes() {
        return {QStringLiteral("40x20"), QStringLiteral("50x25"), QStringLiteral("50x30")};
    }
    // Shown name and stored code.
    static QList<QPair<QString, QString>> languages() {
        return {{QStringLiteral("العربية"), QStringLiteral("ar")},
                {QStringLiteral("English"), QStringLiteral("en")}};
    }
    static QStringList dateFormats() {
        return {QStringLiteral("yyyy/MM/dd"), QStringLiteral("dd/MM/yyyy"),
                QStringLiteral("MM/dd/yyyy")};
    }
};

}  // namespace dovrel
