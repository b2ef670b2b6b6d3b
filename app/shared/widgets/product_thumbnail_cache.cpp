#include "shared/widgets/product_thumbnail_cache.h"

#include "core/utils/asset_pictures.h"
#include "core/utils/local_image_helper.h"

#include <algorithm>

namespace dovrel {

const QImage* ProductThumbnailCache::image(const QString& path) const {
    if (const QImage* cached = images_.object(path)) return cached->isNull() ? nullptr : cached;
    constexpr int kLargest = 320;
    // The assets that come with the app are smaller than a tile and decoded once for all.
    const std::optional<QImage> asset = AssetPictures::find(path);
    auto* kept = new QImage(asset ? *asset : LocalImageHelper::loadPicture(path, kLargest));
    const bool found = !kept->isNull();
    images_.insert(path, kept, std::max<qsizetype>(1, kept->sizeInBytes()));
    return found ? images_.object(path) : nullptr;
}

}  // namespace dovrel
