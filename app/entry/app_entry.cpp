/*
 * Bridges the C entry points of the app library to the C++ start-up code. Failures come back as a
 * code with a text in the result: 2 for a call that does not match, 1 when start-up gives no
 * widget.
 */
#include "app_entry.h"

#include "shell/app_main.h"

#include <QStringList>

#include <cstring>

#define DOVREL_EXPORT extern "C" __attribute__((visibility("default")))

DOVREL_EXPORT int dovrel_app_main(const DovrelAppStart* start, DovrelAppResult* result) {
    if (start == nullptr || result == nullptr) return 2;
    result->rootWidget = nullptr;
    result->error[0] = '\0';
    // Checked before the arguments are read, since another version may lay them out differently.
    if (start->abiVersion != DOVREL_APP_ENTRY_ABI) {
        std::strncpy(result->error, "the program and its app library do not match",
                     sizeof(result->error) - 1);
        return 2;
    }
    QStringList arguments;
    for (int i = 0; i < start->argumentCount; ++i) {
        arguments << QString::fromUtf8(start->arguments[i]);
    }
    const dovrel::AppMainResult outcome = dovrel::appMain(arguments);
    if (outcome.rootWidget == nullptr) {
        const QByteArray reason = outcome.error.toUtf8();
        std::strncpy(result->error, reason.constData(), sizeof(result->error) - 1);
        // strncpy adds no terminator when the reason fills the buffer, so the last byte is set by
        // hand.
        result->error[sizeof(result->error) - 1] = '\0';
        return 1;
    }
    result->rootWidget = outcome.rootWidget;
    return 0;
}

DOVREL_EXPORT void* dovrel_app_plugin_registrar(const char* pluginName) {
    return dovrel::pluginRegistrar(pluginName == nullptr ? QString() : QString::fromUtf8(pluginName));
}
