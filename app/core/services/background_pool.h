#pragma once

#include <functional>
#include <memory>
#include <utility>

class QThreadPool;

namespace dovrel {

// The threads for work that may take seconds: a file written, a document printed or rendered,
// a download, a folder read. Never Qt's global pool: the painter splits large fills and scaled
// pictures over that one and waits for them, so a global pool kept busy stops the window from
// painting until the work ends.
QThreadPool* backgroundPool();

void runInBackground(std::function<void()> work);

// Lets go of `held` on the pool: freeing the last copy of a list of tens of thousands of records
// would hold the window's thread for tens of milliseconds. What others still share stays theirs.
template <typename T>
void releaseInBackground(T held) {
    auto kept = std::make_shared<T>(std::move(held));
    runInBackground([kept]() mutable { kept.reset(); });
}

}  // namespace dovrel
