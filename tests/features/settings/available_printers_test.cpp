/*
 * Checks how the printer list goes from loading to ready or failed, with a fake printing service
 * standing in for the platform's. One test runs scripted services through controllers of its own;
 * the other reads the shared provider and checks that a tenant refresh leaves its controller and
 * list alone.
 */
#include "features/settings/application/settings_providers.h"

#include "core/state/provider_container.h"
#include "support/fake_printing_service.h"
#include "support/test_environment.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;
using Status = AvailablePrinters::Status;

// The list must still be loading right after construction, even without a service, so the outcome
// has to arrive later. qWaitFor runs the event loop until then, for at most 5 seconds.
AvailablePrinters settledList(std::shared_ptr<PrintingService> service) {
    AvailablePrintersController controller(std::move(service));
    EXPECT_EQ(controller.state().status, Status::loading);
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller.state().status != Status::loading; },
                                5000));
    return controller.state();
}

// Leaves out the third field of PrinterInfo, so the comparisons cover name, url and order only.
QStringList namesAndUrls(const QList<PrinterInfo>& printers) {
    QStringList out;
    for (const PrinterInfo& p : printers) out << p.name + u'|' + p.url;
    return out;
}

TEST(AvailablePrinters, FollowsWhatThePrintingServiceCanSay) {
    const QList<PrinterInfo> listed = {{u"Kitchen"_s, u"socket://10.0.0.9"_s, false},
                                       {u"Counter"_s, u"usb://Epson/TM-T20"_s, true}};
    struct Case {
        const char* what;
        std::function<void(FakePrintingService&)> script;
        Status status;
        QStringList printers;
        int listCalls;
    };
    // Being unable to list, or throwing when asked, counts as having no printers: ready, empty and
    // with no listing call. Only a listing that was tried and failed ends as failed.
    const Case cases[] = {
        {"lists", [](FakePrintingService&) {}, Status::ready,
         {u"Kitchen|socket://10.0.0.9"_s, u"Counter|usb://Epson/TM-T20"_s}, 1},
        {"cannot list", [](FakePrintingService& s) { s.canList = false; }, Status::ready, {}, 0},
        {"does not answer", [](FakePrintingService& s) { s.canListThrows = true; },
         Status::ready, {}, 0},
        {"listing fails", [](FakePrintingService& s) { s.listingFailure = "server gone"; },
         Status::failed, {}, 1},
    };
    for (const Case& c : cases) {
        auto service = std::make_shared<FakePrintingService>();
        service->printers = listed;
        // The script runs before the controller gets the service, so the controller meets the
        // scripted behaviour from the start.
        c.script(*service);
        const AvailablePrinters result = settledList(service);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(namesAndUrls(result.printers), c.printers) << c.what;
        EXPECT_EQ(service->listCalls, c.listCalls) << c.what;
        EXPECT_EQ(result.error, c.status == Status::failed ? u"server gone"_s : QString())
            << c.what;
    }
    // A null service also ends as ready, not as failed.
    EXPECT_EQ(settledList(nullptr).status, Status::ready);
}

TEST(AvailablePrinters, TheProviderListsThePlatformsPrintersOnce) {
    TestPlatform env;
    auto service = std::make_shared<FakePrintingService>();
    service->printers = {{u"Counter"_s, u"ipp://counter"_s, true}};
    // The fake is put in place before the container first reads the provider.
    platform().printing = service;

    ProviderContainer container;
    auto& printers = container.read(availablePrintersProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return printers.state().status == Status::ready; }, 5000));
    // The same address and a count still at 1 show that the refresh neither replaced the
    // controller nor listed again.
    container.refreshTenantScopedProviders();
    EXPECT_EQ(&container.read(availablePrintersProvider), &printers);
    EXPECT_EQ(namesAndUrls(printers.state().printers), QStringList{u"Counter|ipp://counter"_s});
    EXPECT_EQ(service->listCalls, 1);
}

}  // namespace
}  // namespace dovrel::test
