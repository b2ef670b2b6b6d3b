/*
 * Fetches the printer list on the background pool and hands it to the controller as a single state
 * change. The constructor starts the work and returns without waiting. listFrom runs in the pool,
 * is static and so touches no controller member, and turns standard exceptions into a result that
 * the finished handler can store as it is.
 */
#include "features/settings/application/available_printers_controller.h"
#include "core/services/background_pool.h"
#include "features/settings/settings_log.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QtConcurrent>

#include <exception>

namespace dovrel {

namespace {

AvailablePrinters ready(QList<PrinterInfo> printers = {}) {
    return AvailablePrinters{AvailablePrinters::Status::ready, std::move(printers), QString()};
}

}  // namespace

AvailablePrintersController::AvailablePrintersController(std::shared_ptr<PrintingService> service) {
    auto* watcher = new QFutureWatcher<AvailablePrinters>(this);
    // Connected before the watcher gets its future, so that a listing that ends at once is not
    // missed.
    connect(watcher, &QFutureWatcher<AvailablePrinters>::finished, this, [this, watcher] {
        setState(watcher->result());
        watcher->deleteLater();
    });
    // The task holds its own shared_ptr, so the service outlives a controller destroyed during the
    // listing.
    watcher->setFuture(
        QtConcurrent::run(backgroundPool(), [service] { return listFrom(service.get()); }));
}

AvailablePrinters AvailablePrintersController::listFrom(PrintingService* service) {
    if (!service) return ready();
    try {
        if (!service->canListPrinters()) return ready();
    } catch (const std::exception& e) {
        qCWarning(logSettings, "the printing service did not answer: %s", e.what());
        return ready();
    }
    try {
        return ready(service->listPrinters());
    } catch (const std::exception& e) {
        qCWarning(logSettings, "the system printers could not be listed: %s", e.what());
        return AvailablePrinters{AvailablePrinters::Status::failed, {},
                                 QString::fromUtf8(e.what())};
    }
}

}  // namespace dovrel
