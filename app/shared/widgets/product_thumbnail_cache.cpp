#include "shared/widgets/product_thumbnail_cache.h"

#include "core/utils/local_image_helper.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace dovrel {

const QImage* ProductThumbnailCache::image(const QString& path) const {
    if (const QImage* cached = images_.object(path)) return cached->isNull() ? nullptr : cached;
    QImage decoded;
    if (const std::optional<QByteArray> bytes = LocalImageHelper::loadBytes(path)) {
        QBuffer buffer;
        buffer.setData(*bytes);
        QImageReader reader(&buffer);
        constexpr int kLargest = 320;
        const QSize size = reader.size();
        if (size.isValid() && (size.width() > kLargest || size.height() > kLargest)) {
            reader.setScaledSize(size.scaled(kLargest, kLargest, Qt::KeepAspectRatio));
        }
        decoded = reader.read();
    }
    auto* kept = new QImage(std::move(decoded));
    const bool found = !kept->isNull();
    images_.insert(path, kept, std::max<qsizetype>(1, kept->sizeInBytes()));
    return found ? images_.object(path) : nullptr;
}

}  // namespace dovrel
