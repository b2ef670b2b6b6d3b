#include "core/utils/text_sanitizer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace dovrel {
namespace {

using Json = nlohmann::ordered_json;

// The UTF-8 bytes of the text read back one byte per character.
QString mojibake(const QString& text) { return QString::fromLatin1(text.toUtf8()); }

TEST(TextSanitizer, CleanTrimsRepairsAndFallsBack) {
    const QString fallback = QStringLiteral("غير معروف");
    struct Case {
        const char* name;
        QString text;
        QString fallback;
        QString expected;
    };
    const Case cases[] = {
        {"null", QString(), QString(), QString()},
        {"null with fallback", QString(), fallback, fallback},
        {"blanks with fallback", QStringLiteral(" \t\n "), fallback, fallback},
        {"mojibake", mojibake(QStringLiteral("مرحبا")), QString(), QStringLiteral("مرحبا")},
        // ends in م, whose second UTF-8 byte (0x85) is a white-space character on its own
        {"mojibake ending in meem, padded",
         QStringLiteral("  ") + mojibake(QStringLiteral("السلام عليكم")) + QStringLiteral(" "),
         fallback, QStringLiteral("السلام عليكم")},
        {"proper Arabic", QStringLiteral("  مرحبا بكم  "), fallback, QStringLiteral("مرحبا بكم")},
        {"accented Latin", QStringLiteral(" Café "), fallback, QStringLiteral("Café")},
        {"question marks", QStringLiteral("????"), QString(), QStringLiteral("????")},
        {"question marks with fallback", QStringLiteral("????"), fallback, fallback},
        {"mostly question marks", QStringLiteral("??ab"), fallback, fallback},
        {"one question mark in a word", QStringLiteral("?abc"), fallback, QStringLiteral("?abc")},
        {"unrepairable mark", QStringLiteral("Øx"), QString(), QStringLiteral("Øx")},
        {"unrepairable mark with fallback", QStringLiteral("Øx"), fallback, fallback},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextSanitizer::clean(c.text, c.fallback), c.expected) << c.name;
    }
}

TEST(TextSanitizer, LooksCorrupted) {
    struct Case {
        QString text;
        bool expected;
    };
    const Case cases[] = {
        {QString(), false},
        {QStringLiteral("   "), false},
        {QStringLiteral("مرحبا"), false},
        {QStringLiteral("Hello"), false},
        {QStringLiteral("a?"), true},     // 1 mark, ceiling of 2/2 is 1
        {QStringLiteral("?abc"), false},  // 1 mark, needs 2
        {QStringLiteral("??ab"), true},
        {QStringLiteral("? ?"), true},     // blanks do not count
        {QStringLiteral("abc??"), false},  // 2 marks of 5 need 3
        {QStringLiteral("abc???"), true},
        {QStringLiteral("Ã©"), true},
        {QStringLiteral("xÙy"), true},
        {QStringLiteral("Øx"), true},
        {QStringLiteral("a\uFFFDb"), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextSanitizer::looksCorrupted(c.text), c.expected) << c.text.toStdString();
    }
}

TEST(TextSanitizer, NormalizePayloadCleansKeysAndTextsOnly) {
    const Json input = Json::parse(R"({
        "  name  ": "  Cola  ",
        "count": 5,
        "price": 1500.0,
        "active": true,
        "none": null,
        "tags": ["  a  ", null, 7],
        "branch": {" title ": ")" + mojibake(QStringLiteral("فرع بغداد")).toStdString() +
                                   R"("}
    })");
    const Json expected = Json::parse(R"({
        "name": "Cola",
        "count": 5,
        "price": 1500.0,
        "active": true,
        "none": null,
        "tags": ["a", null, 7],
        "branch": {"title": "فرع بغداد"}
    })");
    const Json out = TextSanitizer::normalizePayload(input);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(out.dump(), expected.dump());  // same key order, reals keep their fraction
}

TEST(TextSanitizer, NormalizePayloadLetsTheLaterOfTwoCleanedKeysWin) {
    const Json input = Json::parse(R"({"id": 1, "other": 2, " id ": 3})");
    EXPECT_EQ(TextSanitizer::normalizePayload(input).dump(), R"({"id":3,"other":2})");
}

TEST(TextSanitizer, NormalizePayloadKeepsScalars) {
    for (const Json& value : {Json(), Json(42), Json(-1.5), Json(false)}) {
        EXPECT_EQ(TextSanitizer::normalizePayload(value), value) << value.dump();
    }
    EXPECT_EQ(TextSanitizer::normalizePayload(Json("  x ")), Json("x"));
}

// Texts that cleaning leaves as they are skip it; every other text, and every key, comes out as
// clean() gives it: blanks at either end (multi-byte ones too), Latin-1 letters that may be
// mojibake, and bytes that are no UTF-8.
TEST(TextSanitizer, NormalizePayloadGivesWhatCleanGivesForEveryKindOfText) {
    const std::string arabic = QStringLiteral("فرع بغداد").toStdString();
    const std::string cases[] = {
        "",
        " ",
        "abc",
        " abc",
        "abc ",
        "\tabc\n",
        "a b",
        arabic,
        " " + arabic,
        arabic + "\u00A0",
        "\u00A0" + arabic,
        arabic + "\u2003",
        "x\u0085",
        "caf\u00e9",
        mojibake(QStringLiteral("فرع بغداد")).toStdString(),
        "\U0001F600 ok",
        "ok \u3000",
        "\xC3\x28",
        "\xC0\xAF",
        "\xED\xA0\x80",
        "\xE2\x82",
        "\xF5\x80\x80\x80",
        arabic + "\xFF",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        const std::string cleaned =
            TextSanitizer::clean(QString::fromStdString(text)).toStdString();
        EXPECT_EQ(TextSanitizer::normalizePayload(Json(text)).get<std::string>(), cleaned);
        Json object = Json::object();
        object[text] = 1;
        object["id"] = 2;
        const Json out = TextSanitizer::normalizePayload(object);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out.begin().key(), cleaned);
        EXPECT_EQ(out.begin().value(), Json(1));
    }
}

TEST(TextSanitizer, NormalizePayloadCleansAValueOfAnyDepth) {
    // Deep enough to overflow the stack of a walk that recurses once per level.
    constexpr int depth = 500000;
    for (const bool objects : {false, true}) {
        SCOPED_TRACE(objects ? "objects" : "lists");
        Json root = objects ? Json::object() : Json::array();
        Json* innermost = &root;
        for (int i = 0; i < depth; ++i) {
            if (objects) {
                innermost = &((*innermost)[" k "] = Json::object());
            } else {
                innermost->push_back(Json::array());
                innermost = &innermost->back();
            }
        }
        *innermost = "  in the middle  ";

        const Json out = TextSanitizer::normalizePayload(std::move(root));
        const Json* level = &out;
        int levels = 0;
        while (!level->is_string()) {
            ASSERT_EQ(level->size(), 1u);
            if (level->is_object()) {
                ASSERT_TRUE(level->contains("k"));
            }
            level = level->is_object() ? &level->at("k") : &level->at(0);
            ++levels;
        }
        EXPECT_EQ(levels, depth);
        EXPECT_EQ(*level, "in the middle");
    }
}

}  // namespace
}  // namespace dovrel
