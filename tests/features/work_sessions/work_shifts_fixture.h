/*
 * Gives the work-shift tests their access to a store built by StoreTest. The shift controller, the
 * active shift and the audit log are looked up in the container at call time, so a test acts
 * through one and checks the effect through another. The free functions only forward to the shared
 * session helpers.
 */
#pragma once

#include "core/config/build_settings.h"
#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "core/state/provider_container.h"
#include "features/audit_log/application/audit_log_providers.h"
#include "features/auth/application/auth_providers.h"
#include "features/settings/application/settings_providers.h"
#include "features/work_sessions/application/work_sessions_providers.h"
#include "features/work_sessions/data/work_shift_json.h"
#include "support/store_test.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

namespace dovrel::test {

inline AuthSession shiftStoreSession(const QString& username = QStringLiteral("admin")) {
    return realStoreSession(username);
}

inline AuthSession demoSession() { return localDemoSession(); }

class WorkShiftsTest : public StoreTest {
protected:
    WorkSessionsController& shifts() { return container->read(workSessionsProvider); }
    // Hands out a reference, so take the fields you need before a call that changes the shift.
    const std::optional<WorkShift>& active() {
        return container->read(activeWorkShiftProvider).state();
    }
    AuditLogController& auditLog() { return container->read(auditLogProvider); }
};

}  // namespace dovrel::test
