#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <memory>

class QPdfWriter;
class QTextLayout;

namespace dovrel {

// A PDF written in memory and drawn in points (1/72 inch), every text in the Cairo font and
// no other. Texts take their direction from their first strong letter, so an invoice number
// stays "INV-20260419-0001" on a right-to-left page; their horizontal alignment is absolute.
// Texts can be measured before the first page starts. Failures throw std::runtime_error.
class PdfCanvas {
public:
    struct TextStyle {
        double size = 10;  // points
        bool bold = false;
        QColor color = Qt::black;
        int maxLines = 0;          // 0: as many as the text needs
        double letterSpacing = 0;  // points added after each letter
    };

    PdfCanvas();
    ~PdfCanvas();
    PdfCanvas(const PdfCanvas&) = delete;
    PdfCanvas& operator=(const PdfCanvas&) = delete;

    // Wrapped at `width`; an empty text is one line high.
    double textHeight(const QString& text, const TextStyle& style, double width) const;
    double textWidth(const QString& text, const TextStyle& style) const;

    // The first call starts the document; every page has the first page's size.
    void beginPage(const QSizeF& size);
    // `alignment` is Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter of the page.
    void text(const QString& text, const TextStyle& style, const QRectF& box,
              Qt::Alignment alignment);
    void box(const QRectF& rect, double radius, const QColor& fill, const QColor& border,
             double borderWidth);
    // Fills the part of `rect` that lies inside the rounded `frame`.
    void fillWithin(const QRectF& rect, const QColor& fill, const QRectF& frame, double radius);
    void line(const QPointF& from, const QPointF& to, const QColor& color, double width);
    // Fitted inside `box`, centred, aspect kept.
    void image(const QImage& image, const QRectF& box);

    // Ends the document and gives its bytes.
    QByteArray finish();

private:
    std::unique_ptr<QTextLayout> layout(const QString& text, const TextStyle& style, double width,
                                        Qt::Alignment alignment) const;
    QRectF device(const QRectF& points) const;

    QByteArray bytes_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    QSizeF page_;
    QSize writtenPage_;
};

}  // namespace dovrel
