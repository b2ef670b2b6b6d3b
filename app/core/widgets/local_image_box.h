#pragma once

#include "core/utils/local_image_helper.h"
#include "core/widgets/image_fit.h"

#include <QImage>
#include <QMargins>
#include <QPixmap>
#include <QWidget>

#include <optional>

namespace dovrel {

// A product or store image from the app's assets or a file, with a fallback image (e.g. the
// store logo) and a placeholder icon when there is nothing to show or it cannot be decoded.
class LocalImageBox : public QWidget {
public:
    struct Options {
        LocalImageHelper::Path imagePath;
        LocalImageHelper::Path fallbackPath;
        std::optional<int> width;   // none: as wide as the layout gives
        std::optional<int> height;  // none: as tall as the layout gives
        ImageFit fit = ImageFit::Cover;
        qreal radius = 12;
        QString placeholderIcon = QStringLiteral("image");
        int placeholderSize = 28;
        bool tintedBackground = true;
        std::optional<ImageFit> fallbackFit;  // none: the image's fit
        QMargins fallbackPadding;
    };

    enum class Content { Placeholder, Image, Fallback };

    explicit LocalImageBox(Options options, QWidget* parent = nullptr);

    const Options& options() const { return options_; }
    // What is drawn: the image, the fallback image, or the placeholder (also for an image that
    // could not be read or decoded).
    Content content() const { return content_; }
    std::optional<QString> shownPath() const { return shown_; }
    ImageFit effectiveFit() const;
    QMargins effectivePadding() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void load();
    QPixmap scaledFor(const QRectF& target, const QRectF& source, qreal dpr);

    Options options_;
    std::optional<QString> shown_;
    bool fallbackShown_ = false;
    Content content_ = Content::Placeholder;
    QImage image_;
    QSize naturalSize_;
    QPixmap scaled_;
    QSize scaledSize_;
};

}  // namespace dovrel
