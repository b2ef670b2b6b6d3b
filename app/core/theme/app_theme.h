#pragma once

class QApplication;

namespace dovrel {

// The one light theme: palette, Cairo font and the base style sheet of the whole app.
class AppTheme {
public:
    static void applyLightTheme(QApplication& app);
};

}  // namespace dovrel
