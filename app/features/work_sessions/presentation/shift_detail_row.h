#pragma once

#include <QWidget>

class QLabel;

namespace dovrel {

// A label and, at the row's end, its value in bold.
class ShiftDetailRow final : public QWidget {
public:
    ShiftDetailRow(const QString& label, const QString& value, const QColor& valueColor,
                   QWidget* parent = nullptr);

    QString value() const;
    void setValue(const QString& value);
    // A value of any length (a note) wraps within the row instead of widening it.
    void wrapValue();

private:
    QLabel* value_;
};

}  // namespace dovrel
