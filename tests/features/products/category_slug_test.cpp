#include "features/products/domain/category_slug.h"

#include <gtest/gtest.h>

namespace dovrel {
namespace {

TEST(CategorySlug, KeepsLatinLettersDigitsAndArabicJoinedByOneUnderscore) {
    struct Case {
        const char* text;
        const char* slug;
    };
    const Case cases[] = {
        {"Fresh Drinks", "fresh_drinks"},
        {"  مواد   غذائية  ", "مواد_غذائية"},
        {"Café Latte", "caf_latte"},  // an accented letter goes, the word stays
        {"!!! ...", "_"},
        {"?!", ""},
        {"a - b", "a_b"},             // "a_-_b" without "-" has two "_" side by side
        {"_Top_", "_top_"},           // leading and trailing "_" stay
        {"Tab\tand\nline", "tab_and_line"},
        {"عصائر 2024", "عصائر_2024"},
        {"ALL", "all"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(slugify(QString::fromUtf8(c.text)), QString::fromUtf8(c.slug)) << c.text;
    }
}

}  // namespace
}  // namespace dovrel
