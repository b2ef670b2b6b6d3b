/*
 * Checks the texts and icon names of the sync chip as plain functions of their arguments, with no
 * widget involved.
 */
#include "features/dashboard/application/sync_chip_text.h"

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using St = SyncRuntimeStatus;

TEST(SyncChipText, LabelTakesTheFirstRuleThatApplies) {
    const TimePoint at = localTime(2026, 4, 19, 9, 5, 30);
    const std::optional<TimePoint> none;
    // The rows run in order of precedence: a pending count beats even a failed status, then the
    // status decides, and the time of the last sync shows only for ready. Online keeps the plain
    // ready text although a time is given.
    const struct {
        int pending;
        St status;
        std::optional<TimePoint> last;
        QString label;
    } cases[] = {
        {1, St::failed, at, u"مزامنة 1"_s},
        {150, St::ready, at, u"مزامنة 150"_s},
        {0, St::failed, at, u"فشل"_s},
        {0, St::syncing, none, u"جارٍ التحديث"_s},
        {0, St::offline, at, u"غير متاح"_s},
        {0, St::online, at, u"جاهز"_s},
        {0, St::ready, none, u"جاهز"_s},
        {0, St::ready, at, u"آخر مزامنة 09:05"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SyncChipText::label(c.pending, c.status, c.last), c.label) << c.label.toStdString();
    }
}

TEST(SyncChipText, BadgeIconAndTooltip) {
    EXPECT_EQ(SyncChipText::badge(0), QString());
    EXPECT_EQ(SyncChipText::badge(1), u"1"_s);
    EXPECT_EQ(SyncChipText::badge(99), u"99"_s);
    // The badge is capped at two digits: 99 is still written out, 100 becomes 99+.
    EXPECT_EQ(SyncChipText::badge(100), u"99+"_s);

    // True stands for being disconnected and wins over the status, so even ready gets cloud_off.
    EXPECT_EQ(SyncChipText::iconName(true, St::ready), u"cloud_off"_s);
    EXPECT_EQ(SyncChipText::iconName(false, St::offline), u"cloud_off"_s);
    EXPECT_EQ(SyncChipText::iconName(false, St::failed), u"error_outline"_s);
    for (St s : {St::ready, St::online, St::syncing}) {
        EXPECT_EQ(SyncChipText::iconName(false, s), u"sync"_s);
    }

    EXPECT_EQ(SyncChipText::tooltip(true, u"غير متاح"_s), u"غير متصل - غير متاح"_s);
    EXPECT_EQ(SyncChipText::tooltip(false, u"جاهز"_s), u"متصل - جاهز"_s);
}

}  // namespace
}  // namespace dovrel
