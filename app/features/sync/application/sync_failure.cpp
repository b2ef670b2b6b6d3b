/*
 * Turns a captured exception into what the sync state shows, by rethrowing it and letting its type
 * choose the text. Handlers are tried in order, so the general std::exception one has to stay
 * below the specific ones.
 */
#include "features/sync/application/sync_failure.h"

#include "core/database/database_error.h"
#include "core/database/db_row.h"
#include "core/network/api_exception.h"
#include "features/sync/data/sync_payload_error.h"
#include "features/sync/sync_log.h"

#include <QDebug>

namespace dovrel {

SyncFailure SyncFailure::of(const std::exception_ptr& error) {
    try {
        // `error` must hold an exception: rethrowing a null pointer is undefined behaviour.
        std::rethrow_exception(error);
    } catch (const ApiException& e) {
        if (!e.statusCode()) {
            // The network's own description is English and technical: it goes to the log.
            qCWarning(logSync, "the sync could not reach the server: %s",
                     qUtf8Printable(e.message()));
            // The flag marks any ApiException, so it is true here too; the empty status code tells
            // this case from a server answer.
            return {connectionMessage, std::nullopt, true};
        }
        return {e.message(), e.statusCode(), true};
    } catch (const SyncPayloadError& e) {
        // Shown in its own words and not logged here.
        return {e.message()};
    } catch (const DatabaseError& e) {
        qCWarning(logSync, "the sync could not use the local store: %s", e.what());
        return {storeMessage};
    } catch (const RowMappingError& e) {
        qCWarning(logSync, "the sync could not read a stored row: %s", e.what());
        return {storeMessage};
    } catch (const std::exception& e) {
        qCWarning(logSync, "the sync failed: %s", e.what());
        return {unexpectedMessage};
    } catch (...) {
        qCWarning(logSync, "the sync failed with an unknown error");
        return {unexpectedMessage};
    }
}

}  // namespace dovrel
