#pragma once

#include "core/platform/clock.h"
#include "core/platform/data_protection.h"
#include "core/platform/file_dialogs.h"
#include "core/platform/printing_service.h"
#include "core/platform/shell.h"
#include "core/platform/standard_folders.h"

#include <memory>

namespace dovrel {

// What the app needs from the machine. The program installs the system implementations at
// start-up (printing comes from the runner's native plug-in); tests install fakes.
struct PlatformServices {
    std::shared_ptr<Clock> clock;
    std::shared_ptr<StandardFolders> folders;
    std::shared_ptr<FileDialogs> fileDialogs;
    std::shared_ptr<Shell> shell;
    std::shared_ptr<DataProtection> dataProtection;
    std::shared_ptr<PrintingService> printing;  // none until a printing plug-in registers
};

PlatformServices& platform();
void setPlatform(PlatformServices services);

// The system implementations; the key file of data protection lies in the app-data folder.
PlatformServices systemPlatformServices();

}  // namespace dovrel
