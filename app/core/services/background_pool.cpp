/*
 * Keeps one thread pool for the process, created on first use, and queues work on it.
 */
#include "core/services/background_pool.h"

#include <QThreadPool>

namespace dovrel {

Q_GLOBAL_STATIC(QThreadPool, pool)

QThreadPool* backgroundPool() { return pool(); }

void runInBackground(std::function<void()> work) { pool()->start(std::move(work)); }

}  // namespace dovrel
