#pragma once

#include <QProxyStyle>

namespace dovrel {

// Fusion on every platform, with the few metrics and window attributes a style sheet can't set:
// rows of the theme's height, scroll bars that never fade out, rounded pop-ups and tooltips.
class AppStyle final : public QProxyStyle {
public:
    AppStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
};

}  // namespace dovrel
