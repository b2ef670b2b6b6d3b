#pragma once

class QApplication;
class QPalette;

namespace dovrel {

// The one light theme: style, palette, Cairo font and the style sheet of the whole app.
class AppTheme {
public:
    // Builds the theme anew and sets it on the application.
    static void applyLightTheme(QApplication& app);
    static QPalette lightPalette();
};

}  // namespace dovrel
