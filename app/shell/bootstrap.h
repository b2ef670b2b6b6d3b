#pragma once

#include <QString>

#include <memory>

namespace dovrel {

class DovrelPosApp;

struct BootstrapResult {
    std::unique_ptr<DovrelPosApp> app;  // none when start-up failed
    QString error;                      // why it failed, in Arabic, for the shop
    QString detail;                     // the failure's own words, for the log
    bool alreadyRunning = false;        // another copy holds the data folder
};

// Start-up in its fixed order: the UI binding and platform services, the one-copy lock of the
// data folder, the translation layer, the local database, then the UI with one state
// container and the root app, which keeps the lock while it lives. Platform services already
// installed (tests) are kept. Failures come back as an error, not as an exception.
BootstrapResult bootstrap();

}  // namespace dovrel
