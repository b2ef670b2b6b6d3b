#include "core/platform/standard_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace dovrel {

QString SystemStandardFolders::appDataFolder() const {
    // XDG_DATA_HOME (else ~/.local/share) plays the part of the roaming data folder.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QCoreApplication::organizationName() + QLatin1Char('/') +
                               QCoreApplication::applicationName());
}

QString SystemStandardFolders::downloadsFolder() const {
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

}  // namespace dovrel
