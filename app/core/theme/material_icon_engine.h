/*
 * Declares the QIcon engine behind MaterialIcon::icon(). It holds only a name, a colour and a
 * face, and draws anew for each request, so no rendered pixels are cached here.
 */
#pragma once

#include "core/theme/material_icon_style.h"

#include <QColor>
#include <QIconEngine>

namespace dovrel {

// Renders one Material Symbol at whatever size and pixel ratio a QIcon is asked for.
class MaterialIconEngine final : public QIconEngine {
public:
    MaterialIconEngine(QString name, QColor color, MaterialIconStyle style);

    // QIcon calls these overrides; a QIcon built from the engine owns it.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QIconEngine* clone() const override;
    QString key() const override { return QStringLiteral("dovrel-material-symbol"); }
    QString iconName() override { return name_; }

private:
    QColor colorFor(QIcon::Mode mode) const;

    // Nothing changes these after construction, so clone() only has to copy them.
    QString name_;
    QColor color_;
    MaterialIconStyle style_;
};

}  // namespace dovrel
