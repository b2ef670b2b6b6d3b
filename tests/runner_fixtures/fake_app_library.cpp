// A stand-in for the app library, loaded by the runner's tests. It records what the program
// asked of it, prints the record for tests that run the program, and behaves as
// DOVREL_FAKE_APP_MODE says: "fail" refuses to start, "close" closes the window once shown,
// "throw" throws from a slot once shown and closes the window afterwards.

#include "app_entry.h"

#include <QLabel>
#include <QShowEvent>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::string& record() {
    static std::string text;
    return text;
}

void note(const std::string& line) {
    record() += line + '\n';
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class FakeRoot final : public QLabel {
public:
    FakeRoot(bool closeWhenShown, bool throwWhenShown)
        : QLabel(QStringLiteral("fake app")),
          closeWhenShown_(closeWhenShown),
          throwWhenShown_(throwWhenShown) {}

protected:
    void showEvent(QShowEvent* event) override {
        QLabel::showEvent(event);
        note("shown " + std::to_string(width()) + "x" + std::to_string(height()));
        if (throwWhenShown_) {
            QTimer::singleShot(0, this, [] { throw std::runtime_error("fake failure in a slot"); });
            QTimer::singleShot(300, this, [] { note("still running"); });
        }
        if (closeWhenShown_) QTimer::singleShot(throwWhenShown_ ? 400 : 0, this, [this] {
            window()->close();
        });
    }

private:
    bool closeWhenShown_;
    bool throwWhenShown_;
};

}  // namespace

FAKE_EXPORT int dovrel_app_main(const DovrelAppStart* start, DovrelAppResult* result) {
    for (int i = 0; i < start->argumentCount; ++i) note(std::string("argument:") + start->arguments[i]);
    const QByteArray mode = qgetenv("DOVREL_FAKE_APP_MODE");
    if (mode == "fail") {
        std::strncpy(result->error, "fake app refused to start", sizeof(result->error) - 1);
        return 1;
    }
    result->rootWidget = new FakeRoot(mode == "close" || mode == "throw", mode == "throw");
    return 0;
}

FAKE_EXPORT void* dovrel_app_plugin_registrar(const char* pluginName) {
    note(std::string("registrar:") + pluginName);
    static int registrar = 0;
    return &registrar;
}

// What the program asked so far, one line each; cleared by the call.
FAKE_EXPORT const char* fake_app_take_record() {
    static std::string taken;
    taken = record();
    record().clear();
    return taken.c_str();
}
