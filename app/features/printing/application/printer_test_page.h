#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace dovrel {

class ProviderContainer;

// The test page of the printers settings: the stored receipt header and footer on the roll of
// the stored paper size, sent to the cashier printer when one is chosen and listed, else
// through the system print dialog.
class PrinterTestPage {
public:
    static inline const QString kJobName = QStringLiteral("Dovrel Pos - اختبار طباعة");

    explicit PrinterTestPage(ProviderContainer& container);

    // Throws std::exception when the document cannot be made.
    QByteArray build() const;
    // None when the page was printed; else why not, in Arabic. A cancelled dialog printed
    // nothing, and says so like a failure.
    std::optional<QString> print() const;

private:
    ProviderContainer& container_;
};

}  // namespace dovrel
