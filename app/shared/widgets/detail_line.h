#pragma once

#include <QWidget>

namespace dovrel {

class ElidedLabel;

// A grey label and a bold value on one line, the value cut with an ellipsis.
class DetailLine final : public QWidget {
public:
    // A labelWidth of 0 lets the label take its own width and puts the value at the far end.
    DetailLine(const QString& label, const QString& value, int labelWidth = 0,
               QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const;

private:
    ElidedLabel* value_;
};

}  // namespace dovrel
