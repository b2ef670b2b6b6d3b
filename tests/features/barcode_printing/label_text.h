#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryFile>

#include <stdexcept>

namespace dovrel::test {

// The text pdftotext reads from a label document; digits and Latin text compare as written.
inline QString labelText(const QByteArray& pdf) {
    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) {
        throw std::runtime_error("cannot write the PDF");
    }
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {file.fileName(), QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        throw std::runtime_error("pdftotext failed");
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace dovrel::test
