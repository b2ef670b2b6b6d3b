#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace dovrel {

class LogoImage {
public:
    LogoImage() = delete;

    // A null image for none; throws std::runtime_error for bytes that are no image.
    static QImage decode(const std::optional<QByteArray>& bytes);
};

}  // namespace dovrel
