#pragma once

#include <QObject>

class QApplication;
class QWidget;

namespace dovrel {

// A wheel turned over a drop-down, a number or date box, a slider or a row of tabs that the
// keyboard is not in changes nothing there: it goes on to what lies around the field, so the
// page or table under the pointer scrolls. In the field that holds the focus the wheel works as usual. Installed
// once on the application, by the program and by every test that shows screens.
class WheelFollowsFocus final : public QObject {
public:
    static void install(QApplication& application);
    // Whether a wheel over `widget` would change a value it holds.
    static bool changesValue(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

}  // namespace dovrel
