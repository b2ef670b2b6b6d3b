#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace dovrel {

class ProviderContainer;

// The test page of the printers settings: the stored receipt header and footer on one page of
// an 80 mm roll, whatever the stored paper, always through the system print dialog so that the
// user picks the printer there; it is never sent straight to a configured printer.
class PrinterTestPage {
public:
    explicit PrinterTestPage(ProviderContainer& container);

    // Throws std::exception when the document cannot be made.
    QByteArray build() const;
    // None when the dialog was done with, printed or cancelled; else why the page could not be
    // printed, in Arabic.
    std::optional<QString> print() const;

private:
    ProviderContainer& container_;
};

}  // namespace dovrel
