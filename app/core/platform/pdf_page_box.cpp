/*
 * Swaps each page box of the written size in finished PDF bytes for one of the exact size, padded
 * with spaces to the same length.
 */
#include "core/platform/pdf_page_box.h"

#include <stdexcept>

namespace dovrel {

namespace {

QByteArray number(double value) {
    QByteArray text = QByteArray::number(value, 'f', 6);
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
    return text;
}

}  // namespace

QByteArray PdfPageBox::setExactSize(QByteArray pdf, QSize written, QSizeF exact) {
    const QByteArray old = "/MediaBox [0 0 " + QByteArray::number(written.width()) + ".000000 " +
                           QByteArray::number(written.height()) + ".000000]";
    // PDF space runs upwards from the bottom edge: the box keeps the written top edge.
    QByteArray box = "/MediaBox [0 " + number(written.height() - exact.height()) + ' ' +
                     number(exact.width()) + ' ' + QByteArray::number(written.height());
    if (box.size() + 1 > old.size()) throw std::logic_error("the exact page box does not fit");
    // Written 227 x 842 and exact 226.77 x 841.89 give "0 0.11 226.77 842", then spaces up to the
    // bracket.
    box += QByteArray(old.size() - box.size() - 1, ' ') + ']';
    return pdf.replace(old, box);
}

}  // namespace dovrel
