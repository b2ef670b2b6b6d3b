#include "core/services/background_pool.h"

#include <QThreadPool>

namespace dovrel {

Q_GLOBAL_STATIC(QThreadPool, pool)

QThreadPool* backgroundPool() { return pool(); }

}  // namespace dovrel
