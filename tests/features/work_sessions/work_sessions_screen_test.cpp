/*
 * Drives the work-shift screen as a live widget over a container and database supplied by the
 * fixture. Tests store shifts first or create them through the screen's dialogs, act on widgets
 * found by object name, then read back label texts and list model roles. The filter is kept in the
 * container rather than in the screen, so one test sets it before building a screen and another
 * expects a second screen to pick it up. Dialog answers have to be scheduled before the click that
 * opens the dialog.
 */
#include "core/i18n/translator_provider.h"
#include "core/theme/app_theme.h"
#include "core/widgets/elided_label.h"
#include "features/auth/application/auth_providers.h"
#include "features/work_sessions/application/work_sessions_providers.h"
#include "features/work_sessions/application/work_shift_listing.h"
#include "features/work_sessions/data/work_shift_rows.h"
#include "features/work_sessions/presentation/work_sessions_screen.h"
#include "features/work_sessions/presentation/work_shift_details_dialog.h"
#include "shared/widgets/mini_summary_card.h"
#include "shared/widgets/record_row_delegate.h"
#include "shared/widgets/snack_bar.h"
#include "support/listed_branches.h"
#include "support/screen_setup.h"
#include "support/widget_driving.h"
#include "work_shifts_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTimer>


namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

class WorkSessionsScreenTest : public test::WorkShiftsTest {
protected:
    void SetUp() override {
        test::prepareScreens(*container, translator);
        signIn();
    }

    // A stored closed shift of the user on the branch with its sales.
    void storeClosed(const char* id, const char* userId, const char* branchId, double sales,
                     WorkShiftStatus status = WorkShiftStatus::closed) {
        // The id doubles as the number's suffix, so "shift-3" is listed as SHF-20260418-shift-3,
        // and the user id doubles as the name, which is why subtitles read "user-2". Every shift
        // gets the same opening and closing time, so the times cannot tell rows apart.
        WorkShift s;
        s.id = QString::fromLatin1(id);
        s.shiftNumber = u"SHF-20260418-"_s + s.id;
        s.userId = QString::fromLatin1(userId);
        s.userName = s.userId;
        s.branchId = QString::fromLatin1(branchId);
        s.openedAt = localTime(2026, 4, 18, 8);
        s.closedAt = localTime(2026, 4, 18, 16);
        s.status = status;
        s.totalSales = sales;
        storeWorkShift(*db, s);
    }

    // The named card must exist in the tree, as the lookup result is dereferenced unchecked.
    static QString figure(const QWidget& root, const char* name) {
        return root.findChild<MiniSummaryCard*>(QString::fromLatin1(name))->valueLabel()->text();
    }
    static QAbstractItemModel* rows(const QWidget& root) {
        return root.findChild<QListView*>(u"workShiftsList"_s)->model();
    }
    // Emits the signal of a user's pick, which setCurrentIndex would not do. An invalid value
    // stands for entry 0, the "all" choice. The emission does not move the box's own index, so a
    // changed current text comes from the screen's reaction.
    static void choose(const QWidget& root, const char* combo, const QVariant& value) {
        auto* box = root.findChild<QComboBox*>(QString::fromLatin1(combo));
        box->activated(value.isValid() ? box->findData(value) : 0);
    }
    // Answers the dialog that the screen opens with the named button.
    static void answerNextDialog(QWidget& host, const char* button) {
        // Call this before the click: the zero timer fires once events are processed, so it still
        // gets through if the dialog runs its own event loop inside the click. Using the host as
        // context drops the timer if the host is destroyed first.
        QTimer::singleShot(0, &host, [&host, button] {
            for (QDialog* d : host.findChildren<QDialog*>()) {
                // A dialog closed earlier may still be a child of the host, so hidden ones are
                // passed over.
                if (!d->isVisible()) continue;
                QTest::mouseClick(d->findChild<QPushButton*>(QString::fromLatin1(button)),
                                  Qt::LeftButton);
                return;
            }
            ADD_FAILURE() << "no dialog";
        });
    }

    // Base class members are built first, so env is ready to supply the path here.
    Translator translator{env.path(u"lang.ini"_s)};
};

TEST_F(WorkSessionsScreenTest, WithoutShiftsTheFiguresAreZeroAndTheEmptyTextShows) {
    WorkSessionsScreen screen(*container);
    screen.show();
    EXPECT_EQ(figure(screen, "shiftsCount"), u"0"_s);
    EXPECT_EQ(figure(screen, "shiftsOpen"), u"0"_s);
    EXPECT_TRUE(screen.findChild<QLabel*>(u"workShiftsEmpty"_s)->isVisible());
    EXPECT_EQ(screen.findChild<QPushButton*>(u"workSessionsShiftButton"_s)->text(),
              u"إضافة فترة عمل"_s);
    // Header, filter strip, then the figures, then the list.
    const auto top = [&](const char* name) {
        // Positions are mapped to the screen because the widgets may have different parents; -1
        // marks a missing widget.
        auto* w = screen.findChild<QWidget*>(QString::fromLatin1(name));
        return w ? w->mapTo(&screen, QPoint(0, 0)).y() : -1;
    };
    EXPECT_LT(top("workSessionsShiftButton"), top("shiftBranchFilter"));
    EXPECT_LT(top("shiftBranchFilter"), top("shiftsCount"));
    EXPECT_LT(top("shiftsCount"), top("workShiftsEmpty"));
}

TEST_F(WorkSessionsScreenTest, TheFilterNarrowsTheListNotTheFiguresAndOutlivesTheScreen) {
    storeClosed("shift-1", "user-1", "branch-main", 1000);
    test::writeOnADroppedBranch(*container, u"branch-gone"_s, [&] {
        storeClosed("shift-2", "user-2", "branch-gone", 500, WorkShiftStatus::hasDifference);
    });
    storeClosed("shift-3", "user-1", "branch-main", 250);
    {
        WorkSessionsScreen screen(*container);
        screen.show();
        ASSERT_EQ(rows(screen)->rowCount(), 3);
        // The last stored shift comes first, so shift-3 is row 0 and shift-2 row 1.
        EXPECT_EQ(rows(screen)->index(0, 0).data().toString(), u"SHF-20260418-shift-3"_s);
        EXPECT_EQ(rows(screen)->index(1, 0).data(RecordRowDelegate::SubtitleRole).toString(),
                  u"user-2 - فرع غير معروف"_s);
        EXPECT_EQ(rows(screen)->index(1, 0).data(RecordRowDelegate::BadgeTextRole).toString(),
                  u"بها فرق"_s);
        EXPECT_EQ(figure(screen, "shiftsCount"), u"3"_s);

        choose(screen, "shiftUserFilter", u"user-4"_s);  // a built-in user without shifts
        EXPECT_EQ(rows(screen)->rowCount(), 0);
        EXPECT_TRUE(screen.findChild<QLabel*>(u"workShiftsEmpty"_s)->isVisible());
        EXPECT_EQ(figure(screen, "shiftsCount"), u"3"_s);
        // Clearing the user first leaves the status as the sole filter: shift-1 and shift-3 are
        // closed, shift-2 has a difference, hence 2 rows.
        choose(screen, "shiftUserFilter", {});
        choose(screen, "shiftStatusFilter", static_cast<int>(WorkShiftStatus::closed));
        EXPECT_EQ(rows(screen)->rowCount(), 2);
    }
    WorkSessionsScreen again(*container);
    // This screen is never shown, so construction alone has to restore both the list and the
    // drop-down.
    EXPECT_EQ(rows(again)->rowCount(), 2);
    EXPECT_EQ(again.findChild<QComboBox*>(u"shiftStatusFilter"_s)->currentText(), u"منتهية"_s);

    // Pages continue below the last shift read.
    const WorkShiftPage first = workShiftPage(*container, {}, std::nullopt, 2);
    ASSERT_EQ(first.shifts.size(), 2);
    const WorkShiftPage rest = workShiftPage(*container, {}, first.nextBelow, 2);
    ASSERT_EQ(rest.shifts.size(), 1);
    EXPECT_EQ(rest.shifts.first().id, u"shift-1"_s);
    EXPECT_FALSE(rest.nextBelow);
}

// A filter on a branch or user that is gone still filters the list, and the drop-down says so.
TEST_F(WorkSessionsScreenTest, TheControlsShowAFilterOnABranchOrUserThatIsGone) {
    storeClosed("shift-1", "user-1", "branch-main", 1000);
    test::writeOnADroppedBranch(*container, u"branch-gone"_s,
                                [&] { storeClosed("shift-2", "user-gone", "branch-gone", 500); });
    WorkShiftFiltersState filter;
    filter.branchId = u"branch-gone"_s;
    filter.userId = u"user-gone"_s;
    // Set before the screen exists, so the drop-downs must add entries for the unknown ids while
    // being built.
    container->read(workShiftFiltersProvider).set(filter);

    WorkSessionsScreen screen(*container);
    screen.show();
    ASSERT_EQ(rows(screen)->rowCount(), 1);
    auto* branch = screen.findChild<QComboBox*>(u"shiftBranchFilter"_s);
    auto* user = screen.findChild<QComboBox*>(u"shiftUserFilter"_s);
    const struct {
        QComboBox* box;
        QString id;
    } controls[] = {{branch, u"branch-gone"_s}, {user, u"user-gone"_s}};
    for (const auto& c : controls) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        EXPECT_EQ(c.box->currentData(), QVariant(c.id));
        // The branch has no name to show, so its raw id is expected; the user's stored name equals
        // the id anyway.
        EXPECT_EQ(c.box->currentText(), c.id);
    }

    // Cleared: the entry for the gone id goes with it.
    const int withGone = branch->count();
    choose(screen, "shiftBranchFilter", {});
    EXPECT_EQ(branch->currentText(), u"كل الفروع"_s);
    EXPECT_EQ(branch->count(), withGone - 1);
    EXPECT_EQ(branch->findData(u"branch-gone"_s), -1);
    EXPECT_EQ(user->currentText(), u"user-gone"_s);
    // The user filter still holds, and shift-2 is the one shift of user-gone.
    EXPECT_EQ(rows(screen)->rowCount(), 1);
}

TEST_F(WorkSessionsScreenTest, ShiftsAreOpenedAndClosedThroughTheDialogs) {
    WorkSessionsScreen screen(*container);
    screen.show();
    auto* button = screen.findChild<QPushButton*>(u"workSessionsShiftButton"_s);
    answerNextDialog(screen, "confirmButton");
    QTest::mouseClick(button, Qt::LeftButton);
    // Waits rather than checking at once, since the shift may be stored only after the click
    // returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return active().has_value(); }));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return screen.snackBar()->text() == u"تم فتح فترة العمل بنجاح."_s; }));
    EXPECT_EQ(button->text(), u"إنهاء الفترة"_s);
    EXPECT_EQ(figure(screen, "shiftsOpen"), u"1"_s);
    const QModelIndex open = rows(screen)->index(0, 0);
    EXPECT_EQ(open.data(RecordRowDelegate::ActionTextRole).toString(), u"إنهاء"_s);
    EXPECT_EQ(open.data(RecordRowDelegate::ColumnsRole).toStringList().at(1), u"---"_s);

    // The card's button closes it without a notice.
    test::settle();
    auto* list = screen.findChild<QListView*>(u"workShiftsList"_s);
    QStyleOptionViewItem option;
    option.initFrom(list);
    // The button is painted, not a widget, so its place is computed by the delegate from the row's
    // rectangle.
    option.rect = list->visualRect(open);
    answerNextDialog(screen, "confirmButton");
    test::clickInView(list, RecordRowDelegate::actionRect(option, open));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !active().has_value(); }));
    test::settle();
    // Events are settled first, so that a late notice would have appeared by now.
    EXPECT_NE(screen.snackBar()->text(), u"تم إغلاق فترة العمل الحالية."_s);
    EXPECT_EQ(button->text(), u"إضافة فترة عمل"_s);
    EXPECT_TRUE(rows(screen)->index(0, 0).data(RecordRowDelegate::ActionTextRole).toString().isEmpty());
    // The click on the card's button must not also count as a click on the card.
    EXPECT_EQ(screen.findChild<WorkShiftDetailsDialog*>(), nullptr);

    // A click elsewhere on the card shows the shift in full.
    test::clickInView(list, QRect(list->visualRect(rows(screen)->index(0, 0)).center(), QSize(1, 1)));
    auto* details = screen.findChild<WorkShiftDetailsDialog*>();
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->isVisible());
}

}  // namespace
}  // namespace dovrel
