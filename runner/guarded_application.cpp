/*
 * Keeps the program running when an exception escapes from event delivery. notify catches it and
 * passes its text to report, which logs each failure to standard error. The message window is
 * opened later through a timer, and a flag covers the time from queueing it until it is gone.
 */
#include "runner/guarded_application.h"

#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <exception>

namespace dovrel {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report("an unknown exception");
    }
    // Reached only after an exception; the event counts as not handled.
    return false;
}

void GuardedApplication::report(const char* what) {
    std::fprintf(stderr, "Dovrel Pos: an action failed and was stopped: %s\n", what);
    std::fflush(stderr);
    if (reporting_) return;
    // Set before the timer fires, so failures in between are only logged.
    reporting_ = true;
    // Shown from the event loop, not from inside the handler that failed.
    QTimer::singleShot(0, this, [this] {
        auto* box = new QMessageBox(
            QMessageBox::Warning, QStringLiteral("Dovrel Pos"),
            QStringLiteral("تعذر إكمال العملية الأخيرة بسبب خطأ غير متوقع. ما زال البرنامج يعمل، "
                           "وما حُفظ قبل الخطأ باقٍ كما هو. حاول مرة أخرى."),
            QMessageBox::Ok);
        box->setLayoutDirection(Qt::RightToLeft);
        box->setAttribute(Qt::WA_DeleteOnClose);
        // Closing deletes the box, and that deletion is what lets the next failure open a window.
        connect(box, &QObject::destroyed, this, [this] { reporting_ = false; });
        box->show();
    });
}

}  // namespace dovrel
