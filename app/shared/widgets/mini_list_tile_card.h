#pragma once

#include "core/widgets/decorated_box.h"

#include <QList>

namespace dovrel {

// A tinted row card: leading part, title over subtitle, chips in equal shares, trailing part.
// Leading and trailing may be null.
class MiniListTileCard : public DecoratedBox {
public:
    MiniListTileCard(QWidget* leading, const QString& title, const QString& subtitle,
                     const QList<QWidget*>& chips, QWidget* trailing, QWidget* parent = nullptr);
};

}  // namespace dovrel
