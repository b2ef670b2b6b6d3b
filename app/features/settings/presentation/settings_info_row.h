#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace dovrel {

// A rounded light box: the label in grey at the start, the value in heavy type at the end.
class SettingsInfoRow final : public QWidget {
public:
    explicit SettingsInfoRow(const QString& label, QWidget* parent = nullptr);

    void setValue(const QString& value, const QColor& color);
    QString value() const;
    QColor valueColor() const { return color_; }

private:
    QLabel* value_;
    QColor color_;
};

}  // namespace dovrel
