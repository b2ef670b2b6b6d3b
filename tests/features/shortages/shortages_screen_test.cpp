/*
 * Drives the shortages screen as a user would, with clicks, typed text, menus and dialogs, and
 * checks what it shows and what reaches the store. Each screen test starts from two entries of 18
 * April 2026, one completed and one cancelled on a branch that is gone, while the test clock
 * stands on the 19th. Actions go in through the widgets, and their effect is read back from the
 * controllers, the list model and the snack bar. Two plain tests check the arithmetic that lays
 * out a card's pills without opening a screen.
 */
#include "core/i18n/translator_provider.h"
#include "core/theme/app_theme.h"
#include "features/shortages/presentation/shortage_card_delegate.h"
#include "features/shortages/presentation/shortage_details_dialog.h"
#include "features/shortages/presentation/shortage_entry_dialog.h"
#include "features/shortages/presentation/shortage_list_model.h"
#include "features/shortages/presentation/shortages_screen.h"
#include "features/shortages/shortages_fixture.h"
#include "shared/widgets/snack_bar.h"
#include "support/widget_driving.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::shortage;

class ShortagesScreenTest : public test::ShortagesTest {
protected:
    // The translator has to be in the container before open() builds the screen from it. The
    // layout runs right to left, so part positions must be worked out from the list's own
    // direction and not assumed.
    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        translator.initialize();
        container->overrideWith(translatorProvider, [this](ProviderContainer&) {
            return std::make_unique<Translator*>(&translator);
        });
        // Both from earlier days: the daily report is empty, the list is not.
        ShortageEntry done = shortage(u"s-1"_s, u"SHR-20260418-0001"_s, u"سكر"_s, 3,
                                      localTime(2026, 4, 18, 9), ShortageStatus::completed);
        // Its quantity of 5 beside the other entry's 3 makes the totals tell the two apart: 8
        // means both were counted.
        ShortageEntry elsewhere = shortage(u"s-2"_s, u"SHR-20260418-0002"_s, u"رز"_s, 5,
                                           localTime(2026, 4, 18, 11), ShortageStatus::cancelled);
        elsewhere.branchId = u"branch-gone"_s;
        ASSERT_TRUE(shortages().addEntry(done));
        test::writeOnADroppedBranch(*container, elsewhere.branchId,
                                    [&] { ASSERT_TRUE(shortages().addEntry(elsewhere)); });
    }
    // The screen holds a reference to the container, so it goes first. The layout direction
    // belongs to the whole application and would carry over into later tests if it were not put
    // back.
    void TearDown() override {
        screen.reset();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    ShortagesScreen& open() {
        screen = std::make_unique<ShortagesScreen>(*container);
        screen->resize(1280, 720);
        screen->show();
        return *screen;
    }
    // Gives -1 for an id that is not listed. Rows shift when entries are added or deleted, so look
    // the row up again after each change and do not keep it.
    int rowOf(const QString& id) {
        for (int row = 0; row < screen->listModel()->rowCount(); ++row) {
            if (screen->listModel()->entry(row).id == id) return row;
        }
        return -1;
    }
    // The card is the row's rectangle less 4 pixels at the top and at the bottom, so a row 100
    // high holds a card 92 high. This inset has to agree with the one the delegate uses, or the
    // clicks land beside the buttons.
    QRect partRect(const QString& id, ShortageCardDelegate::Part part) {
        const QRect card = screen->list()
                               ->visualRect(screen->listModel()->index(rowOf(id)))
                               .adjusted(0, 4, 0, -4);
        return ShortageCardDelegate::partRect(card, screen->list()->layoutDirection(), part);
    }
    // Finds the item by its exact visible text and stops at the first match. Triggering an action
    // from code does not close the popup, so the menu is closed by hand. A missing item fails the
    // test but lets it run on.
    void trigger(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                action->trigger();
                menu->close();
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
    }
    QString snack() { return screen->snackBar()->text(); }

    // The container is given a pointer to this object and does not own it. It stands before the
    // screen so that the screen is destroyed first.
    Translator translator{env.path(u"lang.ini"_s)};
    std::unique_ptr<ShortagesScreen> screen;
};

TEST_F(ShortagesScreenTest, TodaysCardsAreEmptyWhileTheListAndItsBoardShowEarlierEntries) {
    ShortagesScreen& s = open();
    EXPECT_EQ(s.tabs()->currentIndex(), 0);
    EXPECT_EQ(s.cardValues(u"header"_s), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    // Two entries, 3 + 5 = 8 units, then the counts by status: one completed, one cancelled and
    // none in the other two.
    EXPECT_EQ(s.cardValues(u"rail"_s),
              (QStringList{u"2"_s, u"8"_s, u"0"_s, u"0"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(s.listModel()->rowCount(), 2);
    EXPECT_TRUE(s.list()->isVisible());
    s.tabs()->setCurrentIndex(1);
    EXPECT_TRUE(s.reportEmpty()->isVisible());

    // An entry of a branch that is gone is never shown by its id.
    EXPECT_EQ(s.listModel()->branchLabel(u"branch-gone"_s), u"فرع غير معروف"_s);
    s.tabs()->setCurrentIndex(0);
    test::typeText(s.searchField(), u"لا شيء"_s);
    EXPECT_TRUE(s.listEmpty()->isVisible());
    EXPECT_EQ(s.listEmpty()->text(), u"لا توجد سجلات نواقص مطابقة."_s);
}

// The gaps come off the room first, then the widest pills share what the narrower ones leave. With
// 400 of room and four pills, three gaps of 6 leave 382; the pills of 100, 40 and 80 keep their
// 220, and the one of 300 gets the remaining 162. The minimum of 48 wins over the room: two pills
// in 60 would get 27 each, so they stay at 48 and run past it.
TEST(ShortageCardPills, PillsThatDoNotFitAreNarrowedNeverLeftOut) {
    const struct {
        const char* name;
        QList<int> natural;
        int room;
        QList<int> widths;
    } cases[] = {
        {"room for all", {50, 60, 70}, 200, {50, 60, 70}},
        {"the widest narrowed to a common width", {100, 40, 300, 80}, 400, {100, 40, 162, 80}},
        {"two wide ones share the room", {300, 40, 300}, 300, {124, 40, 124}},
        {"never under the minimum", {200, 200}, 60, {48, 48}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<int> widths = ShortageCardDelegate::fitPillWidths(c.natural, c.room, 6, 48);
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(widths.size(), c.natural.size());
    }
}

// A spot is the line, the offset in it and the width. Each pill starts 6 after the end of the one
// before: 50 wide, then 56, then 56 + 60 + 6 = 122. A pill may end exactly at the edge, as 106 +
// 94 = 200 does, but one that would start at 202 moves to the next line. A pill of 300 is cut to
// the line's 200, and the next one starts a line of its own.
TEST(ShortageCardPills, PillsFlowOntoFurtherLinesAndOnlyOneWiderThanALineIsNarrowed) {
    using Spot = ShortageCardDelegate::PillSpot;
    const struct {
        const char* name;
        QList<int> natural;
        int room;
        QList<Spot> spots;
    } cases[] = {
        {"all on one line", {50, 60, 70}, 200, {{0, 0, 50}, {0, 56, 60}, {0, 122, 70}}},
        {"the one that does not fit starts a line", {100, 90, 80}, 200,
         {{0, 0, 100}, {0, 106, 90}, {1, 0, 80}}},
        {"a pill that just fits stays", {100, 94}, 200, {{0, 0, 100}, {0, 106, 94}}},
        {"one wider than a line has it alone", {40, 300, 40}, 200,
         {{0, 0, 40}, {1, 0, 200}, {2, 0, 40}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShortageCardDelegate::flowPills(c.natural, c.room, 6), c.spots);
    }
}

TEST_F(ShortagesScreenTest, EveryPillOfACardIsWholeAndInsideItsCardWhateverTheWidth) {
    // Adds the case the two standing entries lack: a product instead of a manual item, and a long
    // supplier name that needs much room for its pill.
    ShortageEntry supplied = shortage(u"s-3"_s, u"SHR-20260418-0003"_s, u"زيت"_s, 2,
                                      localTime(2026, 4, 18, 12));
    supplied.isManualItem = false;
    supplied.productId = u"prod-1"_s;
    supplied.supplierId = u"sup-1"_s;
    supplied.supplierName = u"شركة الرافدين للمواد الغذائية"_s;
    ASSERT_TRUE(shortages().addEntry(supplied));
    ShortagesScreen& s = open();
    const auto* delegate = dynamic_cast<ShortageCardDelegate*>(s.list()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    // About as wide as the screen is in a 1280 and a 1366 window, and wider.
    for (int width : {1040, 1120, 1280, 1600}) {
        SCOPED_TRACE(width);
        s.resize(width, 720);
        // The new width reaches the list's row rectangles once the layout has run, so they are
        // read after settling.
        test::settle();
        for (int row = 0; row < s.listModel()->rowCount(); ++row) {
            const ShortageEntry& e = s.listModel()->entry(row);
            SCOPED_TRACE(e.id.toStdString());
            // Filled in by hand with the rectangle, direction and widget of the row, so that
            // pills() works from the geometry of the list on screen.
            QStyleOptionViewItem option;
            option.rect = s.list()->visualRect(s.listModel()->index(row));
            option.direction = s.list()->layoutDirection();
            option.widget = s.list();
            const QRect card = option.rect.adjusted(0, 4, 0, -4);
            const QRect done = ShortageCardDelegate::partRect(card, option.direction,
                                                              ShortageCardDelegate::Part::done);
            const QList<ShortageCardDelegate::Pill> pills =
                delegate->pills(option, s.listModel()->index(row));
            QStringList texts;
            for (const auto& pill : pills) texts << pill.text;
            // The full texts in the order the pills must have: number, branch, supplier, kind. A
            // shortened text would differ here. The entry on the dropped branch must show the
            // label for an unknown branch, and one without a supplier says so.
            const QStringList whole = {e.entryNumber, s.listModel()->branchLabel(e.branchId),
                                       e.supplierName.value_or(u"بدون مورد"_s),
                                       e.isManualItem ? u"مادة يدوية"_s : u"منتج موجود"_s};
            EXPECT_EQ(texts.join(u" | "_s).toStdString(), whole.join(u" | "_s).toStdString());
            for (qsizetype i = 0; i < pills.size(); ++i) {
                EXPECT_TRUE(card.contains(pills[i].rect)) << texts[i].toStdString();
                EXPECT_FALSE(pills[i].rect.intersects(done)) << texts[i].toStdString();
                // Starting at i + 1 compares each pair once, so four pills take six comparisons.
                for (qsizetype j = i + 1; j < pills.size(); ++j) {
                    EXPECT_FALSE(pills[i].rect.intersects(pills[j].rect));
                }
            }
        }
    }
}

TEST_F(ShortagesScreenTest, TheActionsButtonSaysWhatItIs) {
    ShortagesScreen& s = open();
    test::settle();
    const QPoint at = partRect(u"s-1"_s, ShortageCardDelegate::Part::menu).center();
    // A help event carries the position twice, in the viewport's coordinates to find the part
    // under the mouse and in global ones to place the tip. sendEvent returns after the event is
    // handled, so the tip's text can be read at once.
    QHelpEvent help(QEvent::ToolTip, at, s.list()->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(s.list()->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), u"الإجراءات"_s);
    // The tooltip is shared by the whole application, so it is taken down before another test can
    // see it.
    QToolTip::hideText();
}

TEST_F(ShortagesScreenTest, TheCardsButtonsAndMenuChangeTheStatusAndSayIt) {
    ShortagesScreen& s = open();
    // "تم" does nothing on a completed entry; "تجهيز" prepares it.
    QTest::mouseClick(s.list()->viewport(), Qt::LeftButton, {},
                      partRect(u"s-1"_s, ShortageCardDelegate::Part::done).center());
    EXPECT_EQ(shortages().entry(u"s-1"_s)->status, ShortageStatus::completed);
    EXPECT_TRUE(snack().isEmpty());
    QTest::mouseClick(s.list()->viewport(), Qt::LeftButton, {},
                      partRect(u"s-1"_s, ShortageCardDelegate::Part::prepare).center());
    EXPECT_EQ(shortages().entry(u"s-1"_s)->status, ShortageStatus::preparing);
    EXPECT_EQ(snack(), u"تم تحديث الحالة إلى قيد التجهيز."_s);

    // The menu's status items are always there, the entry's own status included.
    QMenu* menu = s.openActionsMenu(rowOf(u"s-2"_s));
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* action : menu->actions()) items << action->text();
    // The empty texts are the separators. The status group offers just new and cancelled; the
    // other two statuses have their buttons on the card.
    EXPECT_EQ(items, (QStringList{u"عرض"_s, u"تعديل"_s, u"طباعة"_s, u"واتساب"_s, u""_s,
                                  u"جديد"_s, u"ملغي"_s, u""_s, u"حذف"_s}));
    // The entry is cancelled already, and the menu still confirms the choice. This differs from
    // the card's done button, which stays silent on a completed entry.
    trigger(menu, u"ملغي"_s);
    EXPECT_EQ(snack(), u"تم تحديث الحالة إلى ملغي."_s);
    trigger(s.openActionsMenu(rowOf(u"s-2"_s)), u"جديد"_s);
    EXPECT_EQ(shortages().entry(u"s-2"_s)->status, ShortageStatus::fresh);
}

TEST_F(ShortagesScreenTest, DeletingAsksFirstAndOnlyTheConfirmationDeletes) {
    ShortagesScreen& s = open();
    trigger(s.openActionsMenu(rowOf(u"s-1"_s)), u"حذف"_s);
    auto* ask = test::openDialog<QDialog>(&s, u"shortageDeleteDialog"_s);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->windowTitle(), u"حذف سجل النقص"_s);
    // Cancelling must leave the entry stored, which is checked in the controller and not in the
    // list alone.
    QTest::mouseClick(ask->findChild<QPushButton*>(u"shortageDeleteCancel"_s), Qt::LeftButton);
    test::settle();
    EXPECT_TRUE(shortages().entry(u"s-1"_s));

    trigger(s.openActionsMenu(rowOf(u"s-1"_s)), u"حذف"_s);
    ask = test::openDialog<QDialog>(&s, u"shortageDeleteDialog"_s);
    ASSERT_NE(ask, nullptr);
    QTest::mouseClick(ask->findChild<QPushButton*>(u"shortageDeleteConfirm"_s), Qt::LeftButton);
    test::settle();
    EXPECT_FALSE(shortages().entry(u"s-1"_s));
    EXPECT_EQ(snack(), u"تم حذف السجل بنجاح."_s);
    EXPECT_EQ(s.listModel()->rowCount(), 1);

    // Without the permission nothing is asked.
    signIn(test::sessionForStore(u"store-a"_s));
    // Row 0 is s-2, the one entry left after the deletion. The refusal has to come before the
    // question, so no dialog may open and the snack bar gives the reason.
    trigger(s.openActionsMenu(0), u"حذف"_s);
    EXPECT_EQ(test::openDialog<QDialog>(&s, u"shortageDeleteDialog"_s), nullptr);
    EXPECT_EQ(snack(), u"لا تملك صلاحية حذف السجلات."_s);
}

TEST_F(ShortagesScreenTest, ACardOpensItsDetailsWhereAMissingBranchShowsADash) {
    ShortagesScreen& s = open();
    // The middle of the card lies on none of its buttons, so the click counts as one on the card
    // itself.
    QTest::mouseClick(s.list()->viewport(), Qt::LeftButton, {},
                      s.list()->visualRect(s.listModel()->index(rowOf(u"s-2"_s))).center());
    auto* details = test::openDialog<ShortageDetailsDialog>(&s, u"shortageDetailsDialog"_s);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->windowTitle(), u"تفاصيل SHR-20260418-0002"_s);
    QStringList values;
    for (QLabel* label : details->findChildren<QLabel*>(u"shortageDetailValue"_s)) {
        values << label->text();
    }
    // The third value is the branch. Here a branch that is gone gives a dash, whereas the card and
    // the list model give a label for it, so the two places must not be made to share one text.
    EXPECT_EQ(values, (QStringList{u"رز"_s, u"5"_s, u"-"_s, u"غير محدد"_s,
                                   u"2026/04/18 - 11:00"_s, u"admin"_s, u"-"_s}));
    // Another status closes the dialog and is stored.
    details->statusField()->setCurrentIndex(2);
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the test sends the signal itself. The same is done for the period field further
    // down.
    Q_EMIT details->statusField()->activated(2);
    test::settle();
    EXPECT_EQ(shortages().entry(u"s-2"_s)->status, ShortageStatus::completed);
}

TEST_F(ShortagesScreenTest, ResetClearsTheFiltersButKeepsTheCustomPeriod) {
    ShortagesScreen& s = open();
    // Both entries were created on 18 April, so a custom period of that single day holds the two
    // of them and any smaller count comes from the filters.
    report().replace({ShortageReportPeriod::custom, QDate(2026, 4, 18), QDate(2026, 4, 18)});
    test::typeText(s.searchField(), u"سكر"_s);
    // Search text, branch and status each match s-1 and rule out s-2, which leaves one row. The
    // report's first card shows 1 for the same reason, since the filters apply to the report too.
    setFilters({u"سكر"_s, u"branch-main"_s, ShortageStatus::completed, {}});
    EXPECT_EQ(s.listModel()->rowCount(), 1);
    s.tabs()->setCurrentIndex(1);
    EXPECT_EQ(s.fromField()->text(), u"2026/04/18"_s);
    EXPECT_EQ(s.cardValues(u"report"_s).first(), u"1"_s);

    QTest::mouseClick(s.resetButton(), Qt::LeftButton);
    EXPECT_TRUE(s.searchField()->text().isEmpty());
    EXPECT_EQ(s.branchFilter()->currentIndex(), 0);
    EXPECT_EQ(s.statusFilter()->currentIndex(), 0);
    EXPECT_EQ(filters().state(), ShortageFiltersState{});
    EXPECT_EQ(report().state().period, ShortageReportPeriod::custom);
    // With the filters gone and the period kept, both entries count again. Had the reset also gone
    // back to the daily period, the card would show 0, because nothing was created on the 19th.
    EXPECT_EQ(s.cardValues(u"report"_s).first(), u"2"_s);

    // Daily and back to custom finds the dates chosen before.
    report().replace({ShortageReportPeriod::daily, QDate(2026, 4, 18), QDate(2026, 4, 18)});
    EXPECT_FALSE(s.fromField()->isVisibleTo(&s));
    // Index 3 is the custom period. The dates stay in the report's state while the period is
    // daily, and the fields are merely hidden, so the old range comes back.
    s.periodField()->setCurrentIndex(3);
    Q_EMIT s.periodField()->activated(3);
    EXPECT_TRUE(s.fromField()->isVisibleTo(&s));
    EXPECT_EQ(s.toField()->text(), u"2026/04/18"_s);
}

TEST_F(ShortagesScreenTest, AddingOpensTheEntryDialogAndStoresWhatItGives) {
    ShortagesScreen& s = open();
    QTest::mouseClick(s.addButton(), Qt::LeftButton);
    auto* dialog = test::openDialog<ShortageEntryDialog>(&s, u"shortageEntryDialog"_s);
    ASSERT_NE(dialog, nullptr);
    // The item name is the one field the test fills in; the others keep the values the dialog
    // opens with, and saving accepts them.
    test::typeText(dialog->itemNameField(), u"ملح"_s);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    test::settle();
    ASSERT_EQ(s.listModel()->rowCount(), 3);
    EXPECT_EQ(s.listModel()->entry(0).itemName, u"ملح"_s);
    // The date part is today's, but the sequence goes on from the 0002 of the day before and does
    // not start again at 0001.
    EXPECT_EQ(s.listModel()->entry(0).entryNumber, u"SHR-20260419-0003"_s);
    EXPECT_EQ(snack(), u"تمت إضافة سجل النقص بنجاح."_s);
    // Today's entry now counts in the header's report cards.
    EXPECT_EQ(s.cardValues(u"header"_s).first(), u"1"_s);
}

}  // namespace
}  // namespace dovrel
