#pragma once

class QThreadPool;

namespace dovrel {

// The threads for work that may take seconds: a file written, a document printed or rendered,
// a download, a folder read. Never Qt's global pool: the painter splits large fills and scaled
// pictures over that one and waits for them, so a global pool kept busy stops the window from
// painting until the work ends.
QThreadPool* backgroundPool();

}  // namespace dovrel
