#pragma once

#include "core/widgets/decorated_box.h"

#include <QColor>

class QLabel;

namespace dovrel {

// A white card of one figure: its icon on a tile tinted with the card's colour, and beside it
// the value in bold above a small grey label.
class FigureCard final : public DecoratedBox {
public:
    FigureCard(const QString& icon, const QString& label, const QColor& color,
               QWidget* parent = nullptr);

    void setValue(const QString& text);
    QString valueText() const;
    QString label() const;

private:
    QLabel* value_;
    QLabel* label_;
};

}  // namespace dovrel
