#include "core/platform/file_dialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace dovrel {

namespace {

QString filterFor(const QStringList& extensions) {
    QStringList patterns;
    for (const QString& ext : extensions) patterns << QStringLiteral("*.") + ext;
    return patterns.isEmpty() ? QString() : patterns.join(QLatin1Char(' '));
}

}  // namespace

std::optional<QString> SystemFileDialogs::saveFile(const QString& title,
                                                   const QString& suggestedName,
                                                   const QStringList& extensions) {
    const QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), title,
                                                      suggestedName, filterFor(extensions));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> SystemFileDialogs::openFile(const QString& title,
                                                   const QStringList& extensions) {
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), title,
                                                      QString(), filterFor(extensions));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

}  // namespace dovrel
