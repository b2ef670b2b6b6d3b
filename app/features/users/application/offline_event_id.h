#pragma once

#include <QString>

namespace dovrel {

// The id of an offline event: its type, "-" and the current microseconds since the epoch. Two
// events in the same microsecond (or under a clock that went back) take the next free number,
// so an id never repeats within a run and no queued event is replaced.
QString nextOfflineEventId(const QString& type);

}  // namespace dovrel
