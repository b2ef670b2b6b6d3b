#pragma once

#include <QByteArray>
#include <QSize>
#include <QSizeF>

namespace dovrel {

// Qt writes page boxes in whole points, but a roll of 80 mm is 226.77 points wide. Pages are
// written at the exact size rounded up; this rewrites each page box to the exact size, keeping
// the top-left corner where drawing starts. The new box has the old one's length, so the
// file's cross-reference offsets stay valid.
class PdfPageBox {
public:
    PdfPageBox() = delete;

    // Boxes that were not written at `written` are left as they are.
    static QByteArray setExactSize(QByteArray pdf, QSize written, QSizeF exact);
};

}  // namespace dovrel
