/*
 * Checks that the wheel over a form field scrolls what surrounds it unless the field has the
 * focus. The set-up installs the behaviour on the application and builds a scrolled page whose
 * fields are later found by object name. Each test sends notches with wheelOver, then compares the
 * field's held value and the scroll bars with what they were. Positive notches go down, towards
 * larger scroll bar values.
 */
#include "core/widgets/wheel_follows_focus.h"
#include "support/wheel_over.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

namespace dovrel::test {
namespace {

using namespace Qt::StringLiterals;

// A form taller than its window, scrolled, with each kind of field in it, a value in the middle
// of its range so that a wheel either way would change it, and a table of lines that scrolls
// on its own with a drop-down in a cell.
class WheelFollowsFocusTest : public testing::Test {
protected:
    void SetUp() override {
        // Runs before each test, so within one process it is repeated on the same application
        // object and must bear that.
        WheelFollowsFocus::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        auto* payment = new QComboBox;
        payment->setObjectName(u"payment"_s);
        payment->addItems({u"نقدي"_s, u"بطاقة"_s, u"تحويل"_s, u"آجل"_s});
        payment->setCurrentIndex(1);
        auto* quantity = new QSpinBox;
        quantity->setObjectName(u"quantity"_s);
        quantity->setRange(0, 100);
        quantity->setValue(5);
        auto* price = new QDoubleSpinBox;
        price->setObjectName(u"price"_s);
        price->setRange(0, 100000);
        price->setValue(2750);
        auto* due = new QDateEdit(QDate(2026, 4, 19));
        due->setObjectName(u"due"_s);
        auto* size = new QSlider(Qt::Horizontal);
        size->setObjectName(u"size"_s);
        size->setRange(10, 100);
        size->setValue(50);
        auto* tabs = new QTabBar;
        tabs->setObjectName(u"tabs"_s);
        for (const QString& tab : {u"المستخدمون"_s, u"الفئات"_s, u"الصلاحيات"_s}) tabs->addTab(tab);
        tabs->setCurrentIndex(1);
        lines = new QTableWidget(30, 1);
        lines->setObjectName(u"lines"_s);
        lines->setFixedHeight(150);
        auto* unit = new QComboBox;
        unit->setObjectName(u"unit"_s);
        unit->addItems({u"قطعة"_s, u"كرتون"_s, u"علبة"_s});
        unit->setCurrentIndex(1);
        lines->setCellWidget(4, 0, unit);
        column->addSpacing(300);
        for (QWidget* w : std::initializer_list<QWidget*>{payment, quantity, price, due, size, tabs, lines}) {
            column->addWidget(w);
        }
        // With the 300 above, the spacing alone makes the body 1200 px high in a 500 px window,
        // which gives the page its scroll range.
        column->addSpacing(900);
        // The page takes ownership of the body and so of the fields, which are destroyed with the
        // fixture.
        page.setWidget(body);
        page.setWidgetResizable(true);
        page.resize(400, 500);
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        // hasFocus() is true only in the active window, so the focus tests depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        // The page starts part-way down, so that it can scroll either way.
        page.verticalScrollBar()->setValue(200);
        // Off the top, so that the table has room to scroll up before the page takes over.
        lines->verticalScrollBar()->setValue(3);
        // Takes the focus away from a field that may have received it on activation.
        page.setFocus();
    }

    // Gives null for an unknown name, so callers assert on the result before using it.
    QWidget* field(const char* name) { return page.findChild<QWidget*>(QString::fromLatin1(name)); }

    QScrollArea page;
    QTableWidget* lines = nullptr;
};

TEST_F(WheelFollowsFocusTest, AFieldTheUserIsNotInKeepsItsValueAndThePageAroundItScrolls) {
    for (const char* name : {"payment", "quantity", "price", "due", "size", "tabs"}) {
        SCOPED_TRACE(name);
        QWidget* w = field(name);
        ASSERT_TRUE(w);
        ASSERT_FALSE(w->hasFocus());
        const QString held = heldValue(w);
        // The notches add up to zero, so the next field starts from the same page position as long
        // as the bar reaches neither end.
        for (const int notches : {3, -1, -2}) {
            const int before = page.verticalScrollBar()->value();
            wheelOver(w, notches);
            EXPECT_EQ(heldValue(w).toStdString(), held.toStdString()) << notches;
            // A bar that stands still fails one of these two checks, whichever way the wheel went.
            EXPECT_EQ(page.verticalScrollBar()->value() > before, notches > 0) << notches;
            EXPECT_EQ(page.verticalScrollBar()->value() < before, notches < 0) << notches;
        }
        // Nor does the wheel give it the focus, as the window system would with Qt's own policy.
        EXPECT_NE(w->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus);
    }
}

TEST_F(WheelFollowsFocusTest, ADropDownInATableScrollsTheTableThenThePageAtTheTablesEnd) {
    QWidget* unit = field("unit");
    ASSERT_TRUE(unit);
    QScrollBar* table = lines->verticalScrollBar();
    QScrollBar* outer = page.verticalScrollBar();
    const int pageAt = outer->value();
    wheelOver(unit, -1);
    // A drop-down's held value is its index and its text, so a change in either shows.
    EXPECT_EQ(heldValue(unit), u"1 كرتون"_s);
    EXPECT_LT(table->value(), 3);
    EXPECT_EQ(outer->value(), pageAt);
    // With the table at its top the page takes the wheel.
    table->setValue(0);
    // Up again, the one direction in which the table is now at its end.
    wheelOver(unit, -1);
    EXPECT_EQ(heldValue(unit), u"1 كرتون"_s);
    EXPECT_EQ(table->value(), 0);
    EXPECT_LT(outer->value(), pageAt);
}

TEST_F(WheelFollowsFocusTest, TheFieldTheUserIsInTakesTheWheelAsUsual) {
    // Down moves a drop-down to its next entry but lowers a spin box: from 5, one notch down gives
    // 4 and two up give 7.
    const struct {
        const char* name;
        int notches;
        const char16_t* after;
    } cases[] = {
        {"payment", 1, u"2 تحويل"},
        {"payment", -1, u"0 نقدي"},
        {"quantity", 1, u"4"},
        {"quantity", -2, u"7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.notches));
        QWidget* w = field(c.name);
        ASSERT_TRUE(w);
        // The page is not rebuilt between cases, so the value the previous case changed is put
        // back first.
        if (auto* box = qobject_cast<QComboBox*>(w)) box->setCurrentIndex(1);
        if (auto* spin = qobject_cast<QSpinBox*>(w)) spin->setValue(5);
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w->hasFocus());
        const int pageAt = page.verticalScrollBar()->value();
        wheelOver(w, c.notches);
        EXPECT_EQ(heldValue(w), QString::fromUtf16(c.after));
        // The page stands still, so the wheel went to the field alone.
        EXPECT_EQ(page.verticalScrollBar()->value(), pageAt);
    }
}

}  // namespace
}  // namespace dovrel::test
