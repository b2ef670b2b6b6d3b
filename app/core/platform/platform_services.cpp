/*
 * Keeps one set of services for the whole process, which platform() gives by reference and
 * setPlatform() replaces as a whole. Until the first setPlatform() its pointers are null.
 */
#include "core/platform/platform_services.h"

#include "core/platform/cups_printing_service.h"

#include <QDir>

namespace dovrel {

namespace {
PlatformServices& current() {
    static PlatformServices services;
    return services;
}
}  // namespace

PlatformServices& platform() { return current(); }

void setPlatform(PlatformServices services) { current() = std::move(services); }

PlatformServices systemPlatformServices() {
    PlatformServices s;
    s.clock = std::make_shared<SystemClock>();
    s.folders = std::make_shared<SystemStandardFolders>();
    s.fileDialogs = std::make_shared<SystemFileDialogs>();
    s.shell = std::make_shared<SystemShell>();
    // Needs s.folders, so that is set first. The key file itself is not touched before the first
    // protect() or unprotect().
    s.dataProtection = std::make_shared<SodiumDataProtection>(
        QDir(s.folders->appDataFolder()).filePath(QStringLiteral("data_protection.key")));
    s.printing = std::make_shared<CupsPrintingService>();
    return s;
}

}  // namespace dovrel
