/*
 * Hands links to the desktop's own handler and launches files as detached processes without
 * arguments.
 */
#include "core/platform/shell.h"

#include <QDesktopServices>
#include <QProcess>

namespace dovrel {

bool SystemShell::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool SystemShell::startFile(const QString& path) { return QProcess::startDetached(path, {}); }

}  // namespace dovrel
