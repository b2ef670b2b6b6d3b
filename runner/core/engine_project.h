#pragma once

#include <QString>

#include <string>
#include <vector>

namespace dovrel {

// Where the engine finds the app and how it starts it. Paths are relative to the program's
// folder until resolved; the working folder never counts.
struct EngineProject {
    QString assetsPath;
    QString icuDataPath;
    QString appLibraryPath;
    std::string entrypoint;                       // empty: the app's default entry point
    std::vector<std::string> entrypointArguments;  // UTF-8, program path left out
    int gpuPreference = 0;                        // no preference
    int uiThreadPolicy = 0;                       // the engine's default

    // The project of an app shipped in dataFolder (relative to the program's folder).
    static EngineProject FromDataFolder(const QString& dataFolder);

    // The same project with every relative path made absolute against programFolder.
    EngineProject ResolvedAgainst(const QString& programFolder) const;
};

// File name of the app library inside the data folder on this system.
QString AppLibraryFileName();

}  // namespace dovrel
