/*
 * Sets up the application's look from one set of colours and fonts. applyLightTheme() is the entry
 * point: it makes the fonts available, then installs the style, default font, palette and style
 * sheet in that order. The palette comes from lightPalette(), which can also be called alone and
 * returns a new value each time.
 */
#include "core/theme/app_theme.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_style.h"
#include "core/theme/app_style_sheet.h"

#include <QApplication>
#include <QPalette>

namespace dovrel {

QPalette AppTheme::lightPalette() {
    QPalette p;
    p.setColor(QPalette::Window, AppColors::pageBackground());
    p.setColor(QPalette::Base, AppColors::white());
    p.setColor(QPalette::AlternateBase, AppColors::pageBackground());
    p.setColor(QPalette::WindowText, AppColors::ink());
    p.setColor(QPalette::Text, AppColors::ink());
    p.setColor(QPalette::PlaceholderText, AppColors::withAlpha(AppColors::muted(), 0.8));
    p.setColor(QPalette::Button, AppColors::white());
    p.setColor(QPalette::ButtonText, AppColors::ink());
    p.setColor(QPalette::BrightText, AppColors::white());
    p.setColor(QPalette::Highlight, AppColors::brandOrange());
    p.setColor(QPalette::HighlightedText, AppColors::white());
    p.setColor(QPalette::Link, AppColors::brandOrange());
    p.setColor(QPalette::LinkVisited, AppColors::darkOrange());
    p.setColor(QPalette::ToolTipBase, AppColors::ink());
    p.setColor(QPalette::ToolTipText, AppColors::white());
    p.setColor(QPalette::Light, AppColors::white());
    p.setColor(QPalette::Midlight, AppColors::lightLine());
    p.setColor(QPalette::Mid, AppColors::line());
    p.setColor(QPalette::Dark, AppColors::muted());
    p.setColor(QPalette::Shadow, AppColors::shadow());
    // The two-argument setColor() above fills every colour group, so these disabled shades must
    // come after it or they would be overwritten.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, AppColors::withAlpha(AppColors::ink(), 0.38));
    }
    return p;
}

void AppTheme::applyLightTheme(QApplication& app) {
    // Must run before AppFonts::font() below asks for a face.
    AppFonts::ensureLoaded();
    // QApplication takes ownership of the style and deletes it.
    app.setStyle(new AppStyle);
    app.setFont(AppFonts::font(13));
    app.setPalette(lightPalette());
    app.setStyleSheet(AppStyleSheet::build());
}

}  // namespace dovrel
