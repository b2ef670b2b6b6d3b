#pragma once

#include <QAbstractButton>

#include <functional>

namespace dovrel {

// A 48 x 48 tinted icon button of the report and list toolbars. Without an action it is
// disabled; its tooltip still shows.
class MiniIconButton : public QAbstractButton {
public:
    // `icon` is a Material Symbols name.
    MiniIconButton(const QString& icon, std::function<void()> action, const QString& tooltip,
                   QWidget* parent = nullptr);

    QString iconName() const { return iconName_; }
    QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString iconName_;
};

}  // namespace dovrel
