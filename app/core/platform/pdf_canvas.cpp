/*
 * Draws a PDF into a memory buffer through a QPainter on a QPdfWriter. Callers speak in points,
 * and each drawing call scales to device units just before painting. Texts are measured and drawn
 * through the same layout(), so a measured height matches what is drawn. beginPage() must come
 * before any drawing, and finish() ends the painter and then corrects the page boxes, which the
 * writer could only store in whole points.
 */
#include "core/platform/pdf_canvas.h"

#include "core/platform/pdf_page_box.h"
#include "core/theme/app_fonts.h"

#include <QFontDatabase>
#include <QPageSize>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextLayout>

#include <cmath>
#include <stdexcept>

namespace dovrel {

namespace {

// Ten device units a point: fonts are shaped at ten times their size, so glyph advances
// are not rounded to whole points.
constexpr int kResolution = 720;
constexpr double kScale = kResolution / 72.0;

// The size is in points and is resolved against the writer's resolution, but absolute letter
// spacing is in device units and is scaled here: 0.5 points become 5 units. Without font merging a
// missing glyph is not borrowed from another font.
QFont cairo(const PdfCanvas::TextStyle& style) {
    QFont font(AppFonts::family());
    font.setPointSizeF(style.size);
    font.setWeight(style.bold ? QFont::Bold : QFont::Normal);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    if (style.letterSpacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing * kScale);
    }
    return font;
}

}  // namespace

PdfCanvas::PdfCanvas() : buffer_(&bytes_) {
    // Looked up once per process; later canvases reuse the answer, a failed one included.
    static const bool cairoAvailable =
        AppFonts::ensureLoaded() && QFontDatabase::families().contains(AppFonts::family());
    if (!cairoAvailable) throw std::runtime_error("the Cairo font is not available");
    buffer_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setResolution(kResolution);
    writer_->setCreator(QStringLiteral("Dovrel Pos"));
}

// Covers a canvas dropped before finish(), for instance after an exception: the painter ends while
// writer and buffer still exist.
PdfCanvas::~PdfCanvas() {
    if (painter_.isActive()) painter_.end();
}

// Takes `width` in points but gives a layout in device units, which callers divide by kScale. The
// writer is passed as paint device so that the metrics are those of the page, not of the screen.
std::unique_ptr<QTextLayout> PdfCanvas::layout(const QString& text, const TextStyle& style,
                                               double width, Qt::Alignment alignment) const {
    auto out = std::make_unique<QTextLayout>(text, cairo(style), writer_.get());
    QTextOption option(alignment | Qt::AlignAbsolute);
    option.setTextDirection(Qt::LayoutDirectionAuto);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    out->setTextOption(option);
    out->beginLayout();
    double y = 0;
    // Text past the last allowed line is left out.
    for (int lines = 0; style.maxLines <= 0 || lines < style.maxLines; ++lines) {
        QTextLine line = out->createLine();
        if (!line.isValid()) break;
        // The width comes before height() is read, because it decides which text falls on the line
        // and so how high the line is.
        line.setLineWidth(width * kScale);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    out->endLayout();
    return out;
}

double PdfCanvas::textHeight(const QString& text, const TextStyle& style, double width) const {
    return layout(text, style, width, Qt::AlignLeft)->boundingRect().height() / kScale;
}

double PdfCanvas::textWidth(const QString& text, const TextStyle& style) const {
    // A million points keep ordinary text from wrapping; naturalTextWidth() then gives the extent
    // of the text itself, not of that line width.
    const auto one = layout(text, style, 1e6, Qt::AlignLeft);
    double widest = 0;
    for (int i = 0; i < one->lineCount(); ++i) {
        widest = std::max(widest, one->lineAt(i).naturalTextWidth());
    }
    return widest / kScale;
}

void PdfCanvas::beginPage(const QSizeF& size) {
    // An active painter means a page is already open, so this call only adds another, and `size`
    // is ignored.
    if (painter_.isActive()) {
        if (!writer_->newPage()) throw std::runtime_error("the PDF page could not be added");
        return;
    }
    page_ = size;
    // Both sizes are kept for finish(): 226.77 points are written as 227, and the box is cut back
    // to 226.77 at the end. The page size is set before painter_.begin(), which opens the first
    // page with it.
    writtenPage_ = QSize(static_cast<int>(std::ceil(size.width())),
                         static_cast<int>(std::ceil(size.height())));
    writer_->setPageSize(QPageSize(writtenPage_, QString(), QPageSize::ExactMatch));
    writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
    if (!painter_.begin(writer_.get())) throw std::runtime_error("the PDF could not be started");
    painter_.setLayoutDirection(Qt::RightToLeft);
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                            QPainter::SmoothPixmapTransform);
}

QRectF PdfCanvas::device(const QRectF& points) const {
    return {points.x() * kScale, points.y() * kScale, points.width() * kScale,
            points.height() * kScale};
}

// Only the left, top and width of `box` count. Its height does not clip, so a long text runs on
// below it unless maxLines stops it.
void PdfCanvas::text(const QString& text, const TextStyle& style, const QRectF& box,
                     Qt::Alignment alignment) {
    const auto laidOut = layout(text, style, box.width(), alignment);
    painter_.setPen(style.color);
    laidOut->draw(&painter_, device(box).topLeft());
}

// An invalid colour leaves out the fill or the border. The border is stroked along the middle of
// the edge, so half its width lies outside `rect`.
void PdfCanvas::box(const QRectF& rect, double radius, const QColor& fill, const QColor& border,
                    double borderWidth) {
    painter_.save();
    painter_.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    if (border.isValid() && borderWidth > 0) {
        QPen pen(border, borderWidth * kScale);
        pen.setCosmetic(false);
        painter_.setPen(pen);
    } else {
        // Needed for a zero width too, since a pen of width 0 would still draw a hairline.
        painter_.setPen(Qt::NoPen);
    }
    painter_.drawRoundedRect(device(rect), radius * kScale, radius * kScale);
    painter_.restore();
}

// Intersecting the two shapes lets, say, a header band follow the round corners of its frame
// without setting a clip on the painter.
void PdfCanvas::fillWithin(const QRectF& rect, const QColor& fill, const QRectF& frame,
                           double radius) {
    QPainterPath rounded;
    rounded.addRoundedRect(device(frame), radius * kScale, radius * kScale);
    QPainterPath part;
    part.addRect(device(rect));
    painter_.fillPath(rounded.intersected(part), fill);
}

void PdfCanvas::line(const QPointF& from, const QPointF& to, const QColor& color, double width) {
    QPen pen(color, width * kScale);
    pen.setCosmetic(false);
    // A flat cap ends the line exactly at its points; the default square cap would add half the
    // width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    painter_.save();
    painter_.setPen(pen);
    painter_.drawLine(from * kScale, to * kScale);
    painter_.restore();
}

void PdfCanvas::image(const QImage& image, const QRectF& box) {
    if (image.isNull() || box.isEmpty()) return;
    // A 200 x 100 image in a 100 x 100 box becomes 100 x 50 and is moved down by 25.
    const QSizeF fitted = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.x() + (box.width() - fitted.width()) / 2,
                        box.y() + (box.height() - fitted.height()) / 2, fitted.width(),
                        fitted.height());
    // Three hundred dots an inch are plenty for paper; a bigger image only swells the file.
    const QSize dots = (fitted * 300.0 / 72.0).toSize().expandedTo(QSize(1, 1));
    // Only ever shrinks: a smaller image keeps its own pixels and is stretched by drawImage(). At
    // least one dot each way is kept above, so a very thin image does not vanish.
    const QImage scaled = image.width() > dots.width() || image.height() > dots.height()
                              ? image.scaled(dots, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              : image;
    painter_.drawImage(device(target), scaled);
}

QByteArray PdfCanvas::finish() {
    if (!painter_.isActive()) throw std::runtime_error("the PDF has no page");
    // Ending the painter makes the writer put out the rest of the file, so bytes_ is complete only
    // after this. A second finish() finds no active painter and throws.
    if (!painter_.end()) throw std::runtime_error("the PDF could not be written");
    buffer_.close();
    if (bytes_.isEmpty()) throw std::runtime_error("the PDF came out empty");
    return PdfPageBox::setExactSize(bytes_, writtenPage_, page_);
}

}  // namespace dovrel
