#include "core/theme/app_style.h"

#include <QMenu>
#include <QStyleFactory>

namespace dovrel {

AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                          const QWidget* widget) const {
    switch (metric) {
        case PM_HeaderDefaultSectionSizeVertical:
            return 38;  // table rows: 38 to 48
        case PM_ScrollBarExtent:
            return 8;
        case PM_ScrollBarSliderMin:
            return 48;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const {
    switch (hint) {
        case SH_ScrollBar_Transient:
            return 0;
        case SH_ComboBox_Popup:
            // The list drops under its field, as tall as its entries; the menu-like list
            // Fusion would lay over the field comes out one entry short, the last one cut.
            return 0;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

void AppStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // Rounded corners of top-level pop-ups need a see-through window behind them.
    if (qobject_cast<QMenu*>(widget) != nullptr || widget->inherits("QTipLabel")) {
        widget->setAttribute(Qt::WA_TranslucentBackground);
    }
}

}  // namespace dovrel
