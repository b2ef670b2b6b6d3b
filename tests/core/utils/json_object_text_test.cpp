#include "core/utils/json_object_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace dovrel {
namespace {

// Whatever the check says, the library that reads the server's side of it must agree.
TEST(JsonObjectText, AcceptsExactlyOneWholeObject) {
    struct Case {
        std::string text;
        bool object;
    };
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    const Case cases[] = {
        {R"({})", true},
        {" \t\r\n{ } \n", true},
        {R"({"a":1,"b":[true,false,null,-0.5e+3,0,1E2,"x\"\\\/\b\f\n\r\t\u00e9"],"c":{}})", true},
        {R"({"name":"منتج تجريبي","items":[{"quantity":2,"price":"12.500"}]})", true},
        {"{\"a\":" + deep + "}", true},
        {"", false},
        {"   ", false},
        {"not json", false},
        {"[1, 2]", false},
        {R"("text")", false},
        {"12", false},
        {R"({"a":1)", false},            // cut short
        {R"({"a":1}})", false},          // something after it
        {R"({"a":1} {"b":2})", false},   // two objects
        {R"({"a":1,})", false},          // trailing comma
        {R"({a:1})", false},             // bare key
        {R"({'a':1})", false},
        {R"({"a" 1})", false},
        {R"({"a":01})", false},
        {R"({"a":1.})", false},
        {R"({"a":.5})", false},
        {R"({"a":-})", false},
        {R"({"a":1e})", false},
        {R"({"a":tru})", false},
        {R"({"a":"x\q"})", false},       // unknown escape
        {R"({"a":"\u12G4"})", false},
        {"{\"a\":\"line\nbreak\"}", false},  // raw control character in a string
        {R"({"a":"open)", false},
        {R"({"a":[1,2})", false},
        {"{\"a\":" + std::string(300, '[') + std::string(300, ']') + "}", false},  // too deep
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isJsonObjectText(c.text), c.object) << c.text.substr(0, 80);
        if (c.object) {
            EXPECT_TRUE(nlohmann::json::accept(c.text)) << c.text.substr(0, 80);
        }
    }
}

}  // namespace
}  // namespace dovrel
