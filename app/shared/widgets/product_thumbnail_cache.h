#pragma once

#include <QCache>
#include <QImage>
#include <QString>

namespace dovrel {

// Product and logo pictures for painted tiles: decoded once per path, shrunk to tile size and
// kept within a memory budget; a path that gives no picture is remembered too.
class ProductThumbnailCache {
public:
    // The picture of the path, or null when it gives none.
    const QImage* image(const QString& path) const;

private:
    mutable QCache<QString, QImage> images_{32 * 1024 * 1024};  // cost in bytes
};

}  // namespace dovrel
