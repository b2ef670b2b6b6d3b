#pragma once

#include <QByteArray>
#include <QString>

namespace dovrel {

// The printer test page: one roll page as tall as its content, 5 mm margins.
class TestPagePdf {
public:
    TestPagePdf() = delete;

    // An empty header prints the program's name; an empty footer leaves the footer out.
    // Throws std::runtime_error when the document cannot be made.
    static QByteArray render(const QString& header, const QString& footer, const QString& when,
                             double pageWidth);
};

}  // namespace dovrel
