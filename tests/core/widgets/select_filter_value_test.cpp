/*
 * Takes one combo box through a sequence of filter values and checks the text, the data and the
 * full entry list after each. The steps build on one another: an entry added for a missing value
 * is what the next step must reuse or remove, so their order matters.
 */
#include "core/widgets/select_filter_value.h"

#include <QComboBox>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

// The whole list in order, so a leftover, doubled or misplaced entry shows.
QStringList entries(const QComboBox& combo) {
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i) texts << combo.itemText(i);
    return texts;
}

// The control says what the list is filtered by, also when that record is gone; an entry made
// for a gone value lasts only while the filter names it.
TEST(SelectFilterValue, TheControlShowsTheFilterEvenWhenItsRecordIsGone) {
    QComboBox combo;
    // The entry for no filter carries no data, which is why an absent value is expected to read
    // back as an invalid QVariant.
    combo.addItem(u"كل الفروع"_s);
    combo.addItem(u"الرئيسي"_s, u"branch-1"_s);
    combo.addItem(u"الكرادة"_s, u"branch-2"_s);
    // Made after the items are added, because the first item in an empty combo moves the index
    // from -1 to 0 and would be counted.
    const QSignalSpy changes(&combo, &QComboBox::currentIndexChanged);
    const struct {
        const char* name;
        std::optional<QString> value;
        QString label;
        QString shown;
        QStringList listed;
    } steps[] = {
        {"no filter: all", std::nullopt, {}, u"كل الفروع"_s,
         {u"كل الفروع"_s, u"الرئيسي"_s, u"الكرادة"_s}},
        {"a listed branch", u"branch-2"_s, {}, u"الكرادة"_s,
         {u"كل الفروع"_s, u"الرئيسي"_s, u"الكرادة"_s}},
        {"a branch that is gone: its id", u"branch-9"_s, {}, u"branch-9"_s,
         {u"كل الفروع"_s, u"الرئيسي"_s, u"الكرادة"_s, u"branch-9"_s}},
        {"the same again: one entry", u"branch-9"_s, {}, u"branch-9"_s,
         {u"كل الفروع"_s, u"الرئيسي"_s, u"الكرادة"_s, u"branch-9"_s}},
        {"another that is gone, with a label: the first entry goes", u"acc-7"_s,
         u"120 - صندوق قديم"_s, u"120 - صندوق قديم"_s,
         {u"كل الفروع"_s, u"الرئيسي"_s, u"الكرادة"_s, u"120 - صندوق قديم"_s}},
        {"back to a listed one", u"branch-1"_s, {}, u"الرئيسي"_s,
         {u"كل الفروع"_s, u"الرئيسي"_s, u"الكرادة"_s}},
        {"cleared", std::nullopt, {}, u"كل الفروع"_s,
         {u"كل الفروع"_s, u"الرئيسي"_s, u"الكرادة"_s}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        selectFilterValue(&combo, step.value, step.label);
        EXPECT_EQ(combo.currentText(), step.shown);
        // An entry shown under a label must still carry the id, acc-7 in the labelled step, so
        // that reading the combo gives back the same filter.
        EXPECT_EQ(combo.currentData(), step.value ? QVariant(*step.value) : QVariant());
        EXPECT_EQ(entries(combo), step.listed);
    }
    // Shown, never chosen: nobody listening hears of it.
    EXPECT_EQ(changes.count(), 0);
}

}  // namespace
}  // namespace dovrel
