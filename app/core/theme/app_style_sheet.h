#pragma once

#include "core/theme/button_variant.h"

#include <QString>

class QAbstractButton;
class QWidget;

namespace dovrel {

// The application style sheet: every component look of the theme in one place.
class AppStyleSheet {
public:
    AppStyleSheet() = delete;

    static QString build();

    // Dynamic properties the sheet keys on; setting them re-applies the sheet to the widget.
    static void setVariant(QAbstractButton* button, ButtonVariant variant);
    // A text field (line edit, text edit, spin or combo box) in error: red outline.
    static void setError(QWidget* field, bool error);
    // Sets a property the application style sheet keys its rules on ("role", "tone", ...) and
    // restyles the widget when it changed.
    static void setStyleProperty(QWidget* widget, const char* name, const QString& value);
};

}  // namespace dovrel
