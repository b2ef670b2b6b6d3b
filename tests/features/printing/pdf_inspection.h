#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace dovrel::test {

// What poppler's command-line tools read from a PDF. pdftotext gives Arabic as presentation
// forms: the text comes back folded (NFKC) and without direction marks, so plain Arabic
// words compare as typed.
QString pdfText(const QByteArray& pdf);
// Pixel sizes of the images on the pages (soft masks left out).
QList<QSize> pdfImages(const QByteArray& pdf);
QStringList pdfFonts(const QByteArray& pdf);

}  // namespace dovrel::test
