/*
 * A button whose click runs a stored function that can be replaced at any time. Setting the
 * function also decides whether the button is enabled and which tooltip it has.
 */
#include "features/dashboard/presentation/header_nav_entry.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/material_icon.h"

namespace dovrel {

HeaderNavEntry::HeaderNavEntry(const QString& label, const QString& icon, bool rounded,
                               QWidget* parent)
    : QToolButton(parent) {
    setText(label);
    setIcon(MaterialIcon::icon(icon, AppColors::ink(),
                               rounded ? MaterialIconStyle::Rounded : MaterialIconStyle::Outlined));
    setIconSize(QSize(20, 20));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setFont(AppFonts::font(11, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(54);
    connect(this, &QToolButton::clicked, this, [this] {
        // Read at the time of the click, so setAction needs no new connection. Until setAction is
        // first called the button is enabled but has nothing to run.
        if (action_) action_();
    });
}

void HeaderNavEntry::setAction(std::function<void()> action) {
    action_ = std::move(action);
    // Tests the member, because the parameter has been moved from.
    setEnabled(static_cast<bool>(action_));
    setToolTip(action_ ? QString() : QStringLiteral("لا تملك صلاحية تنفيذ هذا الإجراء."));
}

}  // namespace dovrel
