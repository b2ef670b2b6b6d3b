#pragma once

#include "core/widgets/app_badge_tone.h"

#include <QColor>
#include <QWidget>

namespace dovrel {

// A status pill only as wide as its label, coloured by its tone.
class AppBadge : public QWidget {
public:
    struct Colors {
        QColor background;
        QColor text;
    };

    AppBadge(const QString& label, AppBadgeTone tone, QWidget* parent = nullptr);

    QString label() const { return label_; }
    AppBadgeTone tone() const { return tone_; }
    static Colors colors(AppBadgeTone tone);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    AppBadgeTone tone_;
};

}  // namespace dovrel
