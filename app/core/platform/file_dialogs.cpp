/*
 * Asks for a path with Qt's own file dialogs and turns the answer into an optional. Both dialogs
 * open in startFolder() and pass their result through chosen(), which remembers the folder, so
 * opening and saving share one last folder for the run. That folder is an unguarded static and
 * belongs, like the dialogs, to the UI thread.
 */
#include "core/platform/file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace dovrel {

namespace {

// For "csv" and "txt" this gives "*.csv *.txt"; an empty list gives an empty filter, which hides
// no files.
QString filterFor(const QStringList& extensions) {
    QStringList patterns;
    for (const QString& ext : extensions) patterns << QStringLiteral("*.") + ext;
    return patterns.isEmpty() ? QString() : patterns.join(QLatin1Char(' '));
}

// The folder of the last file chosen in this run.
QString& lastFolder() {
    static QString folder;
    return folder;
}

// Where the last file was chosen, else the user's documents, else home; never the folder the
// program was started in.
QString startFolder() {
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir()) return lastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Qt reports a cancelled dialog as an empty path; the remembered folder then stays as it was.
std::optional<QString> chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    lastFolder() = QFileInfo(path).absolutePath();
    return path;
}

}  // namespace

std::optional<QString> SystemFileDialogs::saveFile(const QString& title,
                                                   const QString& suggestedName,
                                                   const QStringList& extensions) {
    return chosen(QFileDialog::getSaveFileName(QApplication::activeWindow(), title,
                                               QDir(startFolder()).filePath(suggestedName),
                                               filterFor(extensions)));
}

std::optional<QString> SystemFileDialogs::openFile(const QString& title,
                                                   const QStringList& extensions) {
    return chosen(QFileDialog::getOpenFileName(QApplication::activeWindow(), title, startFolder(),
                                               filterFor(extensions)));
}

}  // namespace dovrel
