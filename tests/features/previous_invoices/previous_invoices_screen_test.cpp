/*
 * Drives the previous-invoices screen as a user would: it opens on seeded sales, is searched and
 * reset, and leads to the details dialog and a reprint. The fixture swaps the platform's printing
 * service for a fake one and turns the layout right-to-left for the length of a test. Sales must
 * be written before open(), and the checks read the screen's own model, figures and widgets.
 */
#include "features/previous_invoices/presentation/previous_invoice_details_dialog.h"
#include "features/previous_invoices/presentation/previous_invoice_list_model.h"
#include "features/previous_invoices/presentation/previous_invoices_screen.h"
#include "features/previous_invoices/previous_invoices_fixture.h"
#include "shared/widgets/figure_pill.h"
#include "core/widgets/elided_label.h"
#include "core/platform/platform_services.h"
#include "shared/widgets/record_row_delegate.h"
#include "support/fake_printing_service.h"
#include "support/screen_setup.h"
#include "support/widget_driving.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace dovrel::test {
namespace {

class PreviousInvoicesScreenTest : public PreviousInvoicesTest {
protected:
    void SetUp() override {
        prepareScreens(*container, translator);
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        // The replaced service is kept here so that TearDown can put it back for later tests.
        previous_ = platform().printing;
        platform().printing = printing;
    }
    void TearDown() override {
        // The screen goes first, while the fake service and the right-to-left layout it was built
        // under are still in place.
        screen.reset();
        platform().printing = previous_;
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
    PreviousInvoicesScreen& open(int width = 1366, int height = 768) {
        // A second call builds the new screen before the old one is destroyed, so references from
        // an earlier open() dangle afterwards.
        screen = std::make_unique<PreviousInvoicesScreen>(*container);
        screen->resize(width, height);
        screen->show();
        return *screen;
    }
    QString figure(FigurePill* pill) { return pill->valueText(); }

    Translator translator{env.path(u"lang.ini"_s)};
    std::unique_ptr<PreviousInvoicesScreen> screen;
    std::shared_ptr<FakePrintingService> printing = std::make_shared<FakePrintingService>();
    std::shared_ptr<PrintingService> previous_;
};

TEST_F(PreviousInvoicesScreenTest, AnEmptyStoreSaysSoAndShowsZeroFigures) {
    open();
    EXPECT_TRUE(screen->emptyState()->isVisible());
    EXPECT_EQ(figure(screen->countCard()), u"0"_s);
}

TEST_F(PreviousInvoicesScreenTest, ListsFiltersResetsAndOpensTheDetails) {
    sale(u"a"_s, localTime(2026, 4, 17, 9), u"branch-main"_s, 100, 100);
    sale(u"b"_s, localTime(2026, 4, 18, 9), u"branch-karkh"_s, 70, 20, SaleType::delivery, u"c-1"_s);
    // Both window sizes must show the same rows and figures. The screen of the last size, 1366 x
    // 768, stays open for the steps after the loop.
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1366, 768}}) {
        open(w, h);
        settle();
        ASSERT_EQ(screen->model()->rowCount(), 2);
        EXPECT_EQ(figure(screen->countCard()), u"2"_s);
        // Sale a is fully paid and sale b owes 70 - 20 = 50.
        EXPECT_TRUE(figure(screen->remainingCard()).contains(u"50"_s));
        // Row 0 is b, the newer sale. It was stored under the default cash name, so this name can
        // come from the customer record alone.
        EXPECT_EQ(screen->model()->index(0).data(RecordRowDelegate::ColumnsRole).toStringList().value(0),
                  u"مريم الحالية"_s);
        // Pictures are saved when the variable names a directory; otherwise this step does
        // nothing.
        const QString shots = qEnvironmentVariable("DOVREL_SCREEN_SHOTS");
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            ASSERT_TRUE(screen->grab().save(shots + u"/previous_invoices_%1x%2.png"_s.arg(w).arg(h)));
        }
    }
    // The branch name is the match here: b was sold on that branch and a on the main one.
    typeText(screen->searchField(), u"الكرخ"_s);
    EXPECT_EQ(screen->model()->rowCount(), 1);
    EXPECT_EQ(figure(screen->countCard()), u"1"_s);
    typeText(screen->searchField(), u"zzz"_s);
    EXPECT_TRUE(screen->emptyState()->isVisible());
    QTest::mouseClick(screen->resetButton(), Qt::LeftButton);
    EXPECT_TRUE(screen->searchField()->text().isEmpty());
    EXPECT_EQ(screen->model()->rowCount(), 2);

    // Row 1 is the older sale a, which is why the details below carry INV-a and the main branch.
    screen->openDetails(1);
    auto* details = openDialog<PreviousInvoiceDetailsDialog>(screen.get(), u"previousInvoiceDetails"_s);
    ASSERT_TRUE(details);
    QStringList chips;
    for (QLabel* label : details->findChildren<QLabel*>()) chips << label->text();
    EXPECT_TRUE(chips.contains(u"الرقم: INV-a"_s));
    EXPECT_TRUE(chips.contains(u"الفرع: الفرع الرئيسي"_s)) << chips.join(u'|').toStdString();
    EXPECT_TRUE(details->findChild<QTableWidget*>(u"invoiceLines"_s));

    // No printer answers: the reprint says it failed.
    printing->acceptJobs = false;
    // Listing printers is refused along with the jobs, so the reprint finds no other way to
    // succeed.
    printing->canList = false;
    QTest::mouseClick(details->reprintButton(), Qt::LeftButton);
    // The wait keeps events running for up to five seconds, so the reprint can end before its
    // notice is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return details->reprintButton()->isEnabled(); }, 5000));
    EXPECT_EQ(details->notice()->text(), u"تعذرت طباعة الفاتورة. تحقق من الطابعة."_s);
    QTest::mouseClick(details->closeButton(), Qt::LeftButton);
    settle();
}

}  // namespace
}  // namespace dovrel::test
