#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace dovrel {

// A Material symbol centred on a filled circle.
class RoundIcon final : public QWidget {
public:
    RoundIcon(QString name, QColor fill, QColor color, int diameter, QWidget* parent = nullptr);

    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    QColor fill_;
    QColor color_;
};

}  // namespace dovrel
