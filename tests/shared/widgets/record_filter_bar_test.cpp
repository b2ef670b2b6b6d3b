/*
 * Checks that a filter bar reports each edit once, as the whole set of shown values with one field
 * changed, and that showing values or setting branches reports nothing. The tests build bars from
 * spec(), with a callback that collects the reported values, then work on the child widgets or
 * read them. KindFilter plays the part of a page's own filter: Values turns into it with as() and
 * is made from it again with of().
 */
#include "shared/widgets/day_filter_button.h"
#include "shared/widgets/record_filter_bar.h"
#include "support/themed_test.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <functional>
#include <vector>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using RecordFilterBarTest = test::ThemedTest;
using Values = RecordFilterBar::Values;

// The enumerators count 0, 1, 2, the same numbers spec() gives its three types.
enum class Kind { first, second, third };

// The defaulted comparison covers every field, so an edit that also disturbs another value is
// caught.
struct KindFilter {
    QString search;
    std::optional<Kind> type;
    std::optional<QString> branchId;
    std::optional<QDate> from;
    std::optional<QDate> to;
    friend bool operator==(const KindFilter&, const KindFilter&) = default;
};

// Without clearableDays the bar has no fromClear button, which the last check of this file relies
// on.
RecordFilterBar::Spec spec(bool clearableDays) {
    RecordFilterBar::Spec s{.searchName = u"search"_s,
                            .branchName = u"branch"_s,
                            .typeName = u"type"_s,
                            .allTypes = u"الكل"_s,
                            .types = {{u"أول"_s, 0}, {u"ثان"_s, 1}, {u"ثالث"_s, 2}},
                            .from = {u"من"_s, u"from"_s},
                            .to = {u"إلى"_s, u"to"_s}};
    if (clearableDays) s.clearableDays = std::pair{QDate(2025, 1, 1), QDate(2027, 12, 31)};
    return s;
}

// Every field is filled, so each case that clears one has something to remove, and each case that
// sets one picks a different value.
const Values shown{u"فاتورة"_s, u"branch-1"_s, 1, QDate(2026, 4, 1), QDate(2026, 4, 19)};

TEST_F(RecordFilterBarTest, EachEditHandsOnWhatIsShownWithThatOneChange) {
    // act works on the bar's widgets; change makes the same edit on a copy of the shown values,
    // which gives the expected result.
    struct Case {
        const char* name;
        std::function<void(RecordFilterBar&)> act;
        std::function<void(Values&)> change;
    };
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the cases
    // emit it themselves. The box's current index stays as it was: the expected value can come
    // only from the index passed along. Index 0 is the entry that stands for all.
    const std::vector<Case> cases = {
        {"search", [](RecordFilterBar& b) { b.search()->setText(u"سند"_s); },
         [](Values& v) { v.search = u"سند"_s; }},
        {"another branch",
         [](RecordFilterBar& b) { Q_EMIT b.branchBox()->activated(b.branchBox()->findData(u"branch-2"_s)); },
         [](Values& v) { v.branchId = u"branch-2"_s; }},
        {"every branch", [](RecordFilterBar& b) { Q_EMIT b.branchBox()->activated(0); },
         [](Values& v) { v.branchId.reset(); }},
        {"another type",
         [](RecordFilterBar& b) { Q_EMIT b.typeBox()->activated(b.typeBox()->findData(2)); },
         [](Values& v) { v.type = 2; }},
        {"every type", [](RecordFilterBar& b) { Q_EMIT b.typeBox()->activated(0); },
         [](Values& v) { v.type.reset(); }},
        {"first day", [](RecordFilterBar& b) { Q_EMIT b.fromButton()->dayPicked(QDate(2026, 3, 2)); },
         [](Values& v) { v.from = QDate(2026, 3, 2); }},
        {"last day", [](RecordFilterBar& b) { Q_EMIT b.toButton()->dayPicked(QDate(2026, 5, 2)); },
         [](Values& v) { v.to = QDate(2026, 5, 2); }},
        {"every first day",
         [](RecordFilterBar& b) { b.findChild<QToolButton*>(u"fromClear"_s)->click(); },
         [](Values& v) { v.from.reset(); }},
        {"every last day",
         [](RecordFilterBar& b) { b.findChild<QToolButton*>(u"toClear"_s)->click(); },
         [](Values& v) { v.to.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Values> edits;
        // A new bar for each case keeps one edit from carrying over into the next.
        RecordFilterBar bar(spec(true), [&edits](const Values& v) { edits.push_back(v); });
        bar.setBranches({{u"branch-1"_s, u"فرع السوق"_s}, {u"branch-2"_s, u"فرع المطار"_s}});
        bar.showValues(shown);
        ASSERT_TRUE(edits.empty());
        c.act(bar);
        ASSERT_EQ(edits.size(), 1u);
        Values expected = shown;
        c.change(expected);
        const KindFilter got = edits.front().as<KindFilter>();
        EXPECT_EQ(got, expected.as<KindFilter>());
        // The type must survive the way through the enum and back: 2 becomes Kind::third and then
        // 2 again.
        EXPECT_EQ(Values::of(got).type, expected.type);
    }
}

TEST_F(RecordFilterBarTest, ShowsTheValuesItIsGivenAndKeepsALostBranchChosen) {
    std::vector<Values> edits;
    RecordFilterBar bar(spec(true), [&edits](const Values& v) { edits.push_back(v); });
    bar.setBranches({{u"branch-1"_s, u"فرع السوق"_s}});
    auto* clearFrom = bar.findChild<QToolButton*>(u"fromClear"_s);
    ASSERT_NE(clearFrom, nullptr);
    // The bar is never shown here, so isVisible() would be false for any child; isHidden() tells
    // whether the button itself was hidden.
    EXPECT_TRUE(clearFrom->isHidden());

    Values lost = shown;
    // This id is not among the branches set above, yet the box must offer it as its current entry,
    // or the filter in force would not be seen.
    lost.branchId = u"branch-gone"_s;
    bar.showValues(lost);
    EXPECT_TRUE(edits.empty());
    EXPECT_EQ(bar.search()->text(), u"فاتورة"_s);
    EXPECT_EQ(bar.branchBox()->currentData().toString(), u"branch-gone"_s);
    EXPECT_EQ(bar.typeBox()->currentData().toInt(), 1);
    EXPECT_EQ(bar.fromButton()->day(), QDate(2026, 4, 1));
    EXPECT_EQ(bar.toButton()->day(), QDate(2026, 4, 19));
    EXPECT_FALSE(clearFrom->isHidden());

    bar.showValues(Values{});
    EXPECT_TRUE(edits.empty());
    EXPECT_TRUE(bar.search()->text().isEmpty());
    EXPECT_EQ(bar.branchBox()->currentIndex(), 0);
    // The entry for all and branch-1: the one added for the lost branch is gone again.
    EXPECT_EQ(bar.branchBox()->count(), 2);
    EXPECT_EQ(bar.typeBox()->currentIndex(), 0);
    EXPECT_EQ(bar.fromButton()->day(), std::nullopt);
    EXPECT_TRUE(clearFrom->isHidden());

    // Without clearable days there is nothing to clear.
    RecordFilterBar plain(spec(false), [](const Values&) {});
    EXPECT_EQ(plain.findChild<QToolButton*>(u"fromClear"_s), nullptr);
}

}  // namespace
}  // namespace dovrel
