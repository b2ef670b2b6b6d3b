/*
 * Looks up asset pictures by normalised path in a static hash, decoding on a miss.
 */
#include "core/utils/asset_pictures.h"

#include <QHash>

namespace dovrel {

std::optional<QImage> AssetPictures::find(const LocalImageHelper::Path& path) {
    if (!LocalImageHelper::isAssetPath(path)) return std::nullopt;
    static QHash<QString, QImage> decoded;
    const QString key = *LocalImageHelper::normalize(path);
    const auto kept = decoded.constFind(key);
    if (kept != decoded.constEnd()) return *kept;
    QImage picture = LocalImageHelper::loadPicture(key);
    // Null pictures are kept too, so a failing asset is not decoded again.
    decoded.insert(key, picture);
    return picture;
}

}  // namespace dovrel
