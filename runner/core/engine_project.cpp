/*
 * Builds the paths of an app's files and anchors them to the program's folder. FromDataFolder
 * joins fixed file names to the data folder, which may still be relative. ResolvedAgainst then
 * returns a copy with the paths anchored and leaves the original alone.
 */
#include "runner/core/engine_project.h"

#include <QDir>

namespace dovrel {

namespace {

QString resolved(const QString& path, const QString& programFolder) {
    // An empty path stays empty; joined, it would become the program's folder itself.
    if (path.isEmpty()) return path;
    // With /opt/pos, data/assets becomes /opt/pos/data/assets; an absolute path is only cleaned.
    return QDir::cleanPath(QDir(programFolder).absoluteFilePath(path));
}

}  // namespace

QString AppLibraryFileName() {
#ifdef _WIN32
    return QStringLiteral("app.dll");
#else
    return QStringLiteral("libapp.so");
#endif
}

EngineProject EngineProject::FromDataFolder(const QString& dataFolder) {
    EngineProject project;
    project.assetsPath = dataFolder + QStringLiteral("/assets");
    project.icuDataPath = dataFolder + QStringLiteral("/icudtl.dat");
    project.appLibraryPath = dataFolder + QLatin1Char('/') + AppLibraryFileName();
    return project;
}

EngineProject EngineProject::ResolvedAgainst(const QString& programFolder) const {
    EngineProject project = *this;
    project.assetsPath = resolved(assetsPath, programFolder);
    project.icuDataPath = resolved(icuDataPath, programFolder);
    project.appLibraryPath = resolved(appLibraryPath, programFolder);
    return project;
}

}  // namespace dovrel
