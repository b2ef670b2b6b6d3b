#pragma once

#include <QApplication>

namespace dovrel {

// The program's Qt application with a last-resort guard: an exception that escapes an event
// handler or a slot is logged and shown in a message window, and the program goes on instead
// of ending. The action that threw is abandoned; whatever it had stored stays stored.
class GuardedApplication final : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void report(const char* what);

    bool reporting_ = false;  // one message window at a time
};

}  // namespace dovrel
