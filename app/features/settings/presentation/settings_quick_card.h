#pragma once

#include "core/widgets/app_surface.h"

class QLabel;

namespace dovrel {

class ElidedLabel;

// A summary card of the settings screen: an icon tile, the title, the value and a subtitle.
class SettingsQuickCard final : public AppSurface {
public:
    SettingsQuickCard(const QString& title, const QString& icon, const QColor& accent,
                      QWidget* parent = nullptr);

    void setTexts(const QString& value, const QString& subtitle);
    QString value() const;
    QString subtitle() const;

private:
    ElidedLabel* value_;
    ElidedLabel* subtitle_;
};

}  // namespace dovrel
