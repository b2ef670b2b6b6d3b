/*
 * Decodes the optional logo, keeping a missing or empty one apart from bytes that cannot be read.
 */
#include "features/printing/data/logo_image.h"

#include <stdexcept>

namespace dovrel {

QImage LogoImage::decode(const std::optional<QByteArray>& bytes) {
    if (!bytes || bytes->isEmpty()) return {};
    QImage image = QImage::fromData(*bytes);
    if (image.isNull()) throw std::runtime_error("the logo is not an image");
    return image;
}

}  // namespace dovrel
