/*
 * Checks two table-driven contracts: RoutePattern::match(), which compares a path with a pattern
 * segment by segment and returns the parameters, and routePathOf(), which reduces a location to
 * the path that matching works on. Cases are compared as whole values and a failure prints its
 * input.
 */
#include "core/routing/route_location.h"
#include "core/routing/route_pattern.h"

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using Params = QHash<QString, QString>;

TEST(RoutePattern, LiteralSegmentsMatchExactlyAndParametersTakeOneSegment) {
    const struct {
        QString pattern, path;
        // An empty map is a match without parameters, while nullopt is no match at all. The two
        // must not be confused.
        std::optional<Params> params;
    } cases[] = {
        {u"/dashboard/pos"_s, u"/dashboard/pos"_s, Params{}},
        {u"/dashboard/pos"_s, u"/dashboard/POS"_s, std::nullopt},
        {u"/dashboard/pos"_s, u"/dashboard/pos/1"_s, std::nullopt},
        {u"/dashboard/pos"_s, u"/dashboard/posx"_s, std::nullopt},
        {u"/dashboard/pos"_s, u"/dashboard"_s, std::nullopt},
        {u"/dashboard/vouchers/:voucherId"_s, u"/dashboard/vouchers/v-12"_s,
         Params{{u"voucherId"_s, u"v-12"_s}}},
        {u"/dashboard/vouchers/:voucherId"_s, u"/dashboard/vouchers/new"_s,
         Params{{u"voucherId"_s, u"new"_s}}},
        {u"/dashboard/vouchers/:voucherId"_s, u"/dashboard/vouchers"_s, std::nullopt},
        {u"/dashboard/vouchers/:voucherId"_s, u"/dashboard/vouchers/a/b"_s, std::nullopt},
        // An empty segment names nothing.
        {u"/dashboard/:section"_s, u"/dashboard/"_s, std::nullopt},
        {u"/dashboard/:section"_s, u"/dashboard//x"_s, std::nullopt},
        // Parameters arrive decoded.
        {u"/dashboard/movements/:entryId"_s, u"/dashboard/movements/je%2F7%20%D8%A3"_s,
         Params{{u"entryId"_s, u"je/7 أ"_s}}},
        {u"/a/:x/b/:y"_s, u"/a/1/b/2"_s, Params{{u"x"_s, u"1"_s}, {u"y"_s, u"2"_s}}},
        {u"/"_s, u"/"_s, Params{}},
        {u"/"_s, u"/login"_s, std::nullopt},
    };
    // Splitting has to come before decoding: "je%2F7%20%D8%A3" is one segment and yields "je/7 أ".
    // Decoded first, its slash would make a fourth segment and the three-segment pattern would
    // fail.
    for (const auto& c : cases) {
        EXPECT_EQ(RoutePattern(c.pattern).match(c.path), c.params)
            << c.pattern.toStdString() << " vs " << c.path.toStdString();
    }
}

TEST(RoutePattern, ThePathOfALocationLeavesQueryFragmentAndTrailingSlash) {
    const struct {
        QString location, path;
    } cases[] = {
        {u"/dashboard/pos"_s, u"/dashboard/pos"_s},
        {u"/dashboard/pos/"_s, u"/dashboard/pos"_s},
        {u"/dashboard/pos?tab=2#top"_s, u"/dashboard/pos"_s},
        {u"/dashboard/pos#a?b"_s, u"/dashboard/pos"_s},
        {u"/"_s, u"/"_s},
        {u"?x=1"_s, u"/"_s},
        {QString(), u"/"_s},
    };
    // In "/dashboard/pos#a?b" the question mark belongs to the fragment, so the cut falls at
    // whichever mark comes first. A location with nothing before the query gives "/", not an empty
    // path.
    for (const auto& c : cases)
        EXPECT_EQ(routePathOf(c.location), c.path) << c.location.toStdString();
}

}  // namespace
}  // namespace dovrel
