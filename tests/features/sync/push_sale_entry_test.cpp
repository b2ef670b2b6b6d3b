/*
 * Builds the text of a JSON array from two calls to appendPushSaleEntry and parses it back, to
 * show that each call adds one complete object to the end of the buffer.
 */
#include "features/sync/data/push_sale_entry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace dovrel {
namespace {

using Json = nlohmann::ordered_json;

// Each entry must read back as the keys followed by the stored sale's members, whatever the keys
// hold and however the stored object is spaced.
TEST(PushSaleEntry, ReadsBackAsTheKeysThenTheStoredMembers) {
    struct Case {
        const char* document;
        const char* stored;
        Json expected;
    };
    // The second case needs escaping for its quotes, tab and backslash, and has space around the
    // stored object. The last two store no members, so no comma may follow document_number or the
    // text would not parse.
    const Case cases[] = {
        {"INV-1", R"({"id":"s-1","total":1500.0})",
         {{"idempotency_key", "q-1"}, {"reference_id", "s-1"}, {"document_number", "INV-1"},
          {"id", "s-1"}, {"total", 1500.0}}},
        {"فاتورة \"7\"\t\\", " \n{ \"items\" : [1, {\"a\":{}}] }\r\n",
         {{"idempotency_key", "q-1"}, {"reference_id", "s-1"},
          {"document_number", "فاتورة \"7\"\t\\"}, {"items", Json::array({1, {{"a", Json::object()}}})}}},
        {"INV-2", "{}",
         {{"idempotency_key", "q-1"}, {"reference_id", "s-1"}, {"document_number", "INV-2"}}},
        {"INV-3", " {  } ",
         {{"idempotency_key", "q-1"}, {"reference_id", "s-1"}, {"document_number", "INV-3"}}},
    };
    for (const Case& c : cases) {
        // The brackets and the comma come from the caller; an entry adds neither.
        QByteArray out("[");
        appendPushSaleEntry(out, "q-1", "s-1", c.document, c.stored);
        out += ",";
        appendPushSaleEntry(out, "q-2", "s-2", "X", "{}");
        out += "]";
        // With exceptions off, bad text gives a discarded value, so the failure can print what was
        // built.
        const Json list = Json::parse(out.toStdString(), nullptr, false);
        ASSERT_FALSE(list.is_discarded()) << out.toStdString();
        EXPECT_EQ(list.at(0), c.expected) << out.toStdString();
        EXPECT_EQ(list.at(1).at("idempotency_key"), "q-2");
    }
}

}  // namespace
}  // namespace dovrel
