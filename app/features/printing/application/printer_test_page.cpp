/*
 * Builds a one-page PDF from the printer settings and the current time and offers it in the print
 * dialog. Printing returns nothing on completion and an Arabic message when there is no service or
 * an exception is caught.
 */
#include "features/printing/application/printer_test_page.h"

#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "features/printing/data/test_page_pdf.h"
#include "features/printing/domain/sales_page_formats.h"
#include "features/settings/application/settings_providers.h"
#include "core/utils/shown_time.h"

#include <QLoggingCategory>

#include <exception>

namespace dovrel {

namespace {

Q_LOGGING_CATEGORY(lcTestPage, "dovrel.printing")

}  // namespace

PrinterTestPage::PrinterTestPage(ProviderContainer& container) : container_(container) {}

QByteArray PrinterTestPage::build() const {
    // Read at each build, so a header or footer changed in the settings shows on the next page
    // without making a new object.
    const PrinterSettings& printers = container_.read(printerSettingsProvider).state();
    const QString when = shownTime(platform().clock->now(), ShownForm::dayAndTime);
    return TestPagePdf::render(printers.receiptHeader, printers.receiptFooter, when,
                               SalesPageFormats::rollWidth(QStringLiteral("80mm")));
}

std::optional<QString> PrinterTestPage::print() const {
    const std::shared_ptr<PrintingService> printing = platform().printing;
    if (!printing) return QStringLiteral("تعذرت طباعة صفحة الاختبار: لا تتوفر خدمة طباعة.");
    // The build runs inside the try as well, so a rendering failure gives the user the same
    // message as a failing dialog.
    try {
        // A cancelled dialog printed nothing and asked for nothing to be said.
        printing->printWithDialog(build(), PrintingService::defaultJobName);
        return std::nullopt;
    } catch (const std::exception& e) {
        qCWarning(lcTestPage) << "the test page failed:" << e.what();
        return QStringLiteral("تعذرت طباعة صفحة الاختبار.");
    }
}

}  // namespace dovrel
