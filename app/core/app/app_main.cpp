/*
 * Hands the caller a parentless text label as root widget; pluginRegistrar always yields null.
 */
#include "core/app/app_main.h"

#include <QLabel>

namespace dovrel {

AppMainResult appMain(const QStringList&) {
    AppMainResult r;
    r.rootWidget = new QLabel(QStringLiteral("Dovrel Pos"));
    return r;
}

void* pluginRegistrar(const QString&) { return nullptr; }

}  // namespace dovrel
