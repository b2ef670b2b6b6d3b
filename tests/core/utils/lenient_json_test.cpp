/*
 * Checks the readers that take text, numbers and flags out of a JSON object whose fields may be
 * absent or of another type, and that give a fallback instead of failing.
 */
#include "core/utils/lenient_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace dovrel {
namespace {

TEST(LenientJson, ReadsWhatItCanAndOnlyFiniteNumbers) {
    const auto map = nlohmann::ordered_json::parse(R"({
        "text": "أ", "number": 12, "real": 1.5, "numeric text": " 1500.5 ", "nan": "NaN",
        "huge": "1e999", "infinite": "Infinity", "flag": false, "flag text": "true",
        "cut": -3.9, "big": 1e12, "null": null
    })");
    EXPECT_EQ(LenientJson::text(map, "text"), QStringLiteral("أ"));
    EXPECT_EQ(LenientJson::text(map, "number"), QStringLiteral("12"));
    EXPECT_FALSE(LenientJson::text(map, "null"));
    EXPECT_FALSE(LenientJson::text(map, "missing"));
    EXPECT_EQ(LenientJson::real(map, "real"), 1.5);
    EXPECT_EQ(LenientJson::real(map, "numeric text"), 1500.5);
    // A value that is not finite, a boolean and an absent key all read as 0.
    for (const char* key : {"nan", "huge", "infinite", "flag", "missing"}) {
        EXPECT_EQ(LenientJson::real(map, key), 0) << key;
    }
    // The fraction is cut toward zero: -3.9 gives -3, where rounding down would give -4.
    EXPECT_EQ(LenientJson::whole(map, "cut"), -3);
    // 1e12 does not fit 32 bits and gives 0, not a wrapped number.
    EXPECT_EQ(LenientJson::whole(map, "big"), 0);
    EXPECT_EQ(LenientJson::whole(map, "numeric text"), 0);
    // The last argument is the fallback: a stored false wins over it, and a missing key returns
    // it.
    EXPECT_FALSE(LenientJson::flag(map, "flag", true));
    EXPECT_TRUE(LenientJson::flag(map, "flag text", true));
    EXPECT_TRUE(LenientJson::flag(map, "missing", true));
}

}  // namespace
}  // namespace dovrel
