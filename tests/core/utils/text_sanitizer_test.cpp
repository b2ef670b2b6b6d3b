#include "core/utils/text_sanitizer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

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
        // the byte-order mark a sheet saved "UTF-8 with BOM" puts before its first cell
        "\xEF\xBB\xBF" "6281234567890",
        "\xEF\xBB\xBF",
        "\xEF\xBB\xBF" + arabic,
        "\xEF\xBB\xBF\xEF\xBB\xBF" "x",
        "x\xEF\xBB\xBF",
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

// Every code point up to the end of plane 2, alone and at either end of a text of each kind
// cleaning tells apart (ASCII, Arabic), as a value and as a key. Surrogates are written as the
// bytes of their code point, which no UTF-8 decoder takes. One payload holds them all.
TEST(TextSanitizer, NormalizePayloadGivesWhatCleanGivesForEveryCodePoint) {
    const auto utf8 = [](char32_t c) {
        std::string out;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        return out;
    };
    const std::string arabic = QStringLiteral("كود").toStdString();
    std::vector<std::string> texts;
    std::vector<char32_t> codePoints;
    for (char32_t c = 0; c <= 0x2FFFF; ++c) {
        const std::string one = utf8(c);
        for (std::string text : {one, one + "A1", "A1" + one, one + arabic, arabic + one}) {
            texts.push_back(std::move(text));
            codePoints.push_back(c);
        }
    }
    // Each text in an object of its own, so that no two keys meet.
    Json payload = Json::array();
    for (const std::string& text : texts) payload.push_back(Json{{text, text}});

    const Json out = TextSanitizer::normalizePayload(std::move(payload));
    ASSERT_EQ(out.size(), texts.size());
    int wrong = 0;
    for (std::size_t i = 0; i < texts.size() && wrong < 10; ++i) {
        const std::string cleaned =
            TextSanitizer::clean(QString::fromStdString(texts[i])).toStdString();
        const Json& object = out[i];
        if (object.size() == 1 && object.begin().key() == cleaned &&
            object.begin().value() == Json(cleaned)) {
            continue;
        }
        ++wrong;
        ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(codePoints[i]) << " in "
                      << testing::PrintToString(texts[i]) << " gave "
                      << object.dump(-1, ' ', false, Json::error_handler_t::replace)
                      << ", clean() gives " << testing::PrintToString(cleaned);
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
