/*
 * Hands PDF bytes to poppler's command-line tools and turns their printed output into text, image
 * sizes and font names for tests to compare. The three readers share run(), which works through a
 * temporary file. A tool that cannot start, fails or takes over 30 seconds adds a test failure and
 * yields empty output, so the readers then return empty results instead of stopping the test.
 */
#include "pdf_inspection.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace dovrel::test {

namespace {

QString run(const QString& tool, QStringList arguments, const QByteArray& pdf) {
    QTemporaryFile file;
    // The flush matters because another process reads the file by name and would miss bytes still
    // held in this one's buffer.
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) {
        ADD_FAILURE() << "the PDF could not be written for " << tool.toStdString();
        return {};
    }
    arguments << file.fileName();
    // Without "-" as its output name, pdftotext writes a text file instead of standard output.
    if (tool == QLatin1String("pdftotext")) arguments << QStringLiteral("-");
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QString pdfText(const QByteArray& pdf) {
    QString text =
        run(QStringLiteral("pdftotext"), {}, pdf).normalized(QString::NormalizationForm_KC);
    text.remove(QRegularExpression(QStringLiteral("[\u200e\u200f\u202a-\u202e\u2066-\u2069]")));
    return text;
}

QList<QSize> pdfImages(const QByteArray& pdf) {
    QList<QSize> images;
    const QStringList lines =
        run(QStringLiteral("pdfimages"), {QStringLiteral("-list")}, pdf).split(QLatin1Char('\n'));
    // The first two lines are the column heads and the rule beneath them.
    for (const QString& line : lines.mid(2)) {
        const QStringList cells = line.simplified().split(QLatin1Char(' '));
        // Cells 2, 3 and 4 hold type, width and height. Soft masks are listed with another type
        // and so drop out.
        if (cells.size() > 4 && cells[2] == QLatin1String("image")) {
            images << QSize(cells[3].toInt(), cells[4].toInt());
        }
    }
    return images;
}

QStringList pdfFonts(const QByteArray& pdf) {
    QStringList fonts;
    const QStringList lines = run(QStringLiteral("pdffonts"), {}, pdf).split(QLatin1Char('\n'));
    for (const QString& line : lines.mid(2)) {
        if (!line.trimmed().isEmpty()) fonts << line.section(QLatin1Char(' '), 0, 0);
    }
    return fonts;
}

}  // namespace dovrel::test
