#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace dovrel {

struct AppMainResult {
    QWidget* rootWidget = nullptr;  // the caller owns it
    QString error;                  // why start-up failed, when it did
};

// The app's entry point: runs bootstrap and gives the root widget. The program's arguments
// are accepted and change nothing. A failed start-up has been shown in a message window.
AppMainResult appMain(const QStringList& arguments);

// The registrar a native plug-in registers with, by the plug-in's name; null when unknown.
void* pluginRegistrar(const QString& pluginName);

}  // namespace dovrel
