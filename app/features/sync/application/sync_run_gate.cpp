/*
 * Marks the gate open before scheduling the resumptions, and empties the waiter list so that no
 * coroutine resumes twice.
 */
#include "features/sync/application/sync_run_gate.h"

#include <QTimer>

#include <utility>

namespace dovrel {

void SyncRunGate::open() {
    open_ = true;
    for (std::coroutine_handle<> waiting : std::exchange(waiting_, {})) {
        QTimer::singleShot(0, [waiting] { waiting.resume(); });
    }
}

}  // namespace dovrel
