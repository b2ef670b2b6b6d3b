#include "core/theme/app_theme.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"

#include <QApplication>
#include <QPalette>

namespace dovrel {

void AppTheme::applyLightTheme(QApplication& app) {
    AppFonts::ensureLoaded();
    app.setFont(AppFonts::font(13));

    QPalette p = app.palette();
    p.setColor(QPalette::Window, AppColors::pageBackground());
    p.setColor(QPalette::Base, AppColors::white());
    p.setColor(QPalette::AlternateBase, AppColors::pageBackground());
    p.setColor(QPalette::WindowText, AppColors::ink());
    p.setColor(QPalette::Text, AppColors::ink());
    p.setColor(QPalette::PlaceholderText, AppColors::muted());
    p.setColor(QPalette::Button, AppColors::white());
    p.setColor(QPalette::ButtonText, AppColors::ink());
    p.setColor(QPalette::Highlight, AppColors::brandOrange());
    p.setColor(QPalette::HighlightedText, AppColors::white());
    p.setColor(QPalette::Link, AppColors::brandOrange());
    p.setColor(QPalette::ToolTipBase, AppColors::ink());
    p.setColor(QPalette::ToolTipText, AppColors::white());
    app.setPalette(p);
}

}  // namespace dovrel
