#pragma once

#include "core/utils/local_image_helper.h"

#include <QImage>
#include <QString>

#include <optional>

namespace dovrel {

// Pictures that come with the app, decoded once for the whole run: the brand is the window's
// icon and shows on the sign-in card, in the header and on every tile without a picture of its
// own, and each decode of it held the window's thread for milliseconds.
class AssetPictures {
public:
    AssetPictures() = delete;

    static inline const QString kBrand = QStringLiteral("asset:assets/branding/icondovrel.png");

    // An asset path's picture as LocalImageHelper::loadPicture gives it whole (null when the
    // asset gives none); none for a path that is no asset. The window's thread only.
    static std::optional<QImage> find(const LocalImageHelper::Path& path);
};

}  // namespace dovrel
