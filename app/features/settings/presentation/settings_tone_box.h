#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace dovrel {

// A message on a light tint of its colour, with a border of it and an optional icon.
class SettingsToneBox final : public QWidget {
public:
    explicit SettingsToneBox(QWidget* parent = nullptr);

    // `icon` is a Material Symbols name, empty for none.
    void setContent(const QString& text, const QColor& color, const QString& icon = QString(),
                    bool bold = false, bool coloredText = false);
    QString text() const;
    QColor color() const { return color_; }
    QString icon() const { return iconName_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* icon_;
    QLabel* text_;
    QColor color_;
    QString iconName_;
};

}  // namespace dovrel
