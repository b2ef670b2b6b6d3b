#pragma once

#include "features/shortages/domain/shortage_entry.h"

#include <QList>

namespace dovrel {

// The three demo entries a demo store starts with when it has none stored.
QList<ShortageEntry> shortageSeedEntries();

}  // namespace dovrel
