/*
 * Draws the open-shift and close-shift dialogs right to left in the light theme and saves each as
 * a picture under /tmp. The second dialog needs an open shift, so one is opened and a sale
 * recorded before it is built.
 */
#include "core/i18n/translator_provider.h"
#include "core/theme/app_theme.h"
#include "features/vouchers/domain/voucher.h"
#include "features/work_sessions/presentation/close_work_shift_dialog.h"
#include "features/work_sessions/presentation/open_work_shift_dialog.h"
#include "features/work_sessions/presentation/shift_dialog_buttons.h"
#include "shared/models/sale.h"
#include "work_shifts_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dovrel {
namespace {

TEST(ZzGrab, Dialogs) {
    AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    // The empty TestBody makes the fixture concrete, so a plain TEST can hold it as a local
    // object.
    struct T : test::WorkShiftsTest { void TestBody() override {} } t;
    Translator translator(t.env.path(QStringLiteral("l.ini")));
    translator.initialize();
    t.container->overrideWith(translatorProvider, [&](ProviderContainer&) {
        return std::make_unique<Translator*>(&translator);
    });
    t.signIn();
    {
        OpenWorkShiftDialog open(*t.container);
        open.setVisible(true);
        open.balanceEdit()->setText(QStringLiteral("-3"));
        open.buttons()->confirmButton()->click();
        // Lets the event loop lay out and paint the dialog before it is grabbed.
        QTest::qWait(50);
        open.grab().save(QStringLiteral("/tmp/shift_open.png"));
    }
    ASSERT_TRUE(t.shifts().openShift(QStringLiteral("افتتاح"), 250000));
    Sale sale;
    sale.shiftId = t.active()->id;
    sale.total = 2000;
    sale.paidAmount = 1450.5;
    t.shifts().recordSale(sale);
    CloseWorkShiftDialog close(*t.container);
    close.setVisible(true);
    // The opening 250000 plus the paid 1450.5 makes 251450.5, so this count is 349.5 short.
    close.countedEdit()->setText(QStringLiteral("251101"));
    QTest::qWait(50);
    close.grab().save(QStringLiteral("/tmp/shift_close.png"));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

}  // namespace
}  // namespace dovrel
