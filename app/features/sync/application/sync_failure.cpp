#include "features/sync/application/sync_failure.h"

#include "core/network/api_exception.h"
#include "features/sync/data/sync_payload_error.h"

namespace dovrel {

SyncFailure SyncFailure::of(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& e) {
        return {e.message(), e.statusCode(), true};
    } catch (const SyncPayloadError& e) {
        return {e.message()};
    } catch (const std::exception& e) {
        return {QString::fromUtf8(e.what())};
    } catch (...) {
        return {QStringLiteral("unknown error")};
    }
}

}  // namespace dovrel
