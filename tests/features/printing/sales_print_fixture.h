/*
 * Supplies the printing tests with a known sale and a fixture that joins a local store, a state
 * container and a scripted printing service. SetUp opens the store and saves a session before the
 * container is pointed at it, then puts the fake service on the platform and saves two printers
 * that the fake also lists. Tests change settings and print through that same container, so a
 * saved change affects the next document.
 */
#pragma once

#include "core/database/local_database_fixture.h"
#include "core/database/local_database_provider.h"
#include "core/state/provider_container.h"
#include "features/printing/application/printing_providers.h"
#include "support/await_task.h"
#include "support/fake_printing_service.h"

#include <memory>

namespace dovrel::test {

// A sale of three lines: 2 x 1500, 3 x 2500 less 500, and 1 x 3000 with a long name.
inline Sale sampleSale() {
    Sale sale;
    sale.id = QStringLiteral("sale-7");
    // The job names begin with this number, as in INV-20260419-0007-thermal, and the tests compare
    // them literally.
    sale.invoiceNumber = QStringLiteral("INV-20260419-0007");
    sale.createdAt = localTime(2026, 4, 19, 14, 30, 0);
    sale.customerName = QStringLiteral("زبون نقدي");
    sale.branchId = QStringLiteral("branch-main");
    sale.type = SaleType::dineIn;
    sale.items = {
        SaleItem{QStringLiteral("l1"), QStringLiteral("p1"), QStringLiteral("شاي كرك"),
                 QStringLiteral("كوب"), 2, 1500, 0},
        SaleItem{QStringLiteral("l2"), QStringLiteral("p2"), QStringLiteral("Pepsi 330ml"),
                 QStringLiteral("علبة"), 3, 2500, 500},
        SaleItem{QStringLiteral("l3"), QStringLiteral("p3"),
                 QStringLiteral("سندويش فلافل بالخبز العربي مع المخللات والطحينة والسلطة"),
                 QStringLiteral("حبة"), 1, 3000, 0}};
    // The lines come to 3000 + 7000 + 3000 = 13000, and the discount of 1000 leaves 12000. These
    // figures are set by hand, so a test that alters the lines does not change them.
    sale.subtotal = 13000;
    sale.discount = 1000;
    sale.tax = 0;
    sale.total = 12000;
    sale.paymentMethodId = QStringLiteral("cash");
    sale.paymentMethodName = QStringLiteral("نقدي");
    sale.paidAmount = 12000;
    sale.isDraft = false;
    sale.cashierName = QStringLiteral("سارة");
    return sale;
}

// A store with its settings, a container whose controllers use it, and a scripted printing
// service with a counter and a kitchen printer.
class SalesPrintTest : public LocalDatabaseTest {
protected:
    // Declared before the container so that it is destroyed after it: the container is given only
    // a raw pointer to the store.
    std::unique_ptr<LocalDatabaseService> store;
    std::unique_ptr<ProviderContainer> container;
    std::shared_ptr<FakePrintingService> printing = std::make_shared<FakePrintingService>();

    void SetUp() override {
        store = openStore();
        store->saveAuthSession(storeSession(QStringLiteral("s-1")));
        container = std::make_unique<ProviderContainer>();
        // The unique_ptr owns a small object holding the pointer, not the store itself, which
        // stays with the fixture. The override is in place before the first read below.
        container->overrideWith(localDatabaseProvider, [this](ProviderContainer&) {
            return std::make_unique<LocalDatabaseService*>(store.get());
        });
        printing->printers = {
            {QStringLiteral("Counter"), QStringLiteral("usb://Epson/TM-T20"), true},
            {QStringLiteral("Kitchen"), QStringLiteral("socket://10.0.0.9"), false}};
        platform().printing = printing;
        // Names and addresses repeat those listed above, so direct printing finds both printers.
        // If the save fails, the test body does not run.
        ASSERT_TRUE(container->read(printerSettingsProvider)
                        .save(PrinterSettings{}.copyWith(
                            {.mainPrinterName = QStringLiteral("Counter"),
                             .mainPrinterUrl = QStringLiteral("usb://Epson/TM-T20"),
                             .kitchenPrinterName = QStringLiteral("Kitchen"),
                             .kitchenPrinterUrl = QStringLiteral("socket://10.0.0.9")})));
    }

    SalesPrintService& service() { return container->read(salesPrintServiceProvider); }
    PrinterSettings printerSettings() { return container->read(printerSettingsProvider).state(); }
    // Fields that are not named in the changes keep their stored value. A failed assertion here
    // marks the test as failed but leaves only this helper, so the test itself goes on.
    void setPrinter(const PrinterSettings::Changes& changes) {
        ASSERT_TRUE(
            container->read(printerSettingsProvider).save(printerSettings().copyWith(changes)));
    }
    void setStore(const StoreSettings::Changes& changes) {
        auto& c = container->read(storeSettingsProvider);
        ASSERT_TRUE(c.save(c.state().copyWith(changes)));
    }
    void setDesign(const InvoiceDesignSettings::Changes& changes) {
        auto& c = container->read(invoiceDesignSettingsProvider);
        ASSERT_TRUE(c.save(c.state().copyWith(changes)));
    }

    // Waits for the asynchronous print and returns its result. The false value carries no reason,
    // so tests look at the jobs of the fake to see what happened.
    bool printReceipt(const Sale& sale = sampleSale()) {
        return awaitTask(service().printThermalReceipt(QStringLiteral("الفرع الرئيسي"), sale));
    }
    bool printKitchen(const Sale& sale = sampleSale()) {
        return awaitTask(service().printKitchenTicket(QStringLiteral("الفرع الرئيسي"), sale));
    }
    bool printInvoice(const Sale& sale = sampleSale()) {
        return awaitTask(service().printInvoice(QStringLiteral("الفرع الرئيسي"), sale));
    }
};

}  // namespace dovrel::test
