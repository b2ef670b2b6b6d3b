#pragma once

#include <QObject>

#include <functional>

namespace dovrel {

// Runs `show` now and every half minute while `owner` lives: a form that shows the time its
// document will be recorded at keeps it current while it stands open.
void showEveryHalfMinute(QObject* owner, const std::function<void()>& show);

}  // namespace dovrel
