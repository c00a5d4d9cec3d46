/*
 * Feeds JsonText::Parse texts it must accept and texts it must refuse. A refusal has to come back
 * as a false result with a readable reason in problem, not as an exception. The refusals share one
 * table and are matched on a part of the message.
 */
#include "engine/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace Kel::Engine {
namespace {

std::string Repeat(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

TEST(JsonText, ParsesOneWholeDocument) {
    std::string problem;
    const auto json =
        JsonText::Parse(" {\"a\": [1, 2.5, \"caf\xC3\xA9\"], \"b\": null}\n", problem);
    ASSERT_TRUE(json) << problem;
    EXPECT_EQ((*json)["a"][2], "caf\xC3\xA9");
    // As deep as allowed.
    const std::string deep = Repeat("[", JsonText::MAX_DEPTH) + Repeat("]", JsonText::MAX_DEPTH);
    // MAX_DEPTH arrays inside each other still pass; the table below goes one deeper and is
    // refused.
    EXPECT_TRUE(JsonText::Parse(deep, problem)) << problem;
}

TEST(JsonText, RefusesWhatTheLibraryWouldThrowOrIgnore) {
    struct Case {
        const char* what;
        // A std::string because the second case has a NUL inside: its 10 bytes are two braces, the
        // NUL at offset 2 and seven more, and a C string would end after the braces.
        std::string text;
        const char* problem;
    };
    const Case cases[] = {
        {"number out of range", "{\"frames\":1e999}", "number overflow parsing '1e999'"},
        {"NUL after the document", std::string("{}\0{\"x\":1}", 10),
         "a NUL byte at offset 2 (not JSON text)"},
        {"bytes after the document", "{} {}", "expected end of input"},
        {"not JSON", "frames: 3", "syntax error"},
        {"empty", "", "unexpected end of input"},
        {"bad UTF-8 in a string", "[\"caf\xE9\"]", "invalid string"},
        {"too deep", Repeat("[", JsonText::MAX_DEPTH + 1) + Repeat("]", JsonText::MAX_DEPTH + 1),
         "nested deeper than 64 levels"},
        // Nested empty arrays cost far more to hold than the bytes they take.
        {"too many values for the text", "[" + Repeat("[[]],", 100000) + "[]]",
         "too many values for a text of"},
    };
    // The last case nests only 3 deep, so the depth limit cannot be what stops it: its 500004
    // bytes open 200002 arrays.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string problem;
        EXPECT_FALSE(JsonText::Parse(c.text, problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        EXPECT_EQ(problem.find("[json.exception"), std::string::npos) << problem;
    }
}

}  // namespace
}  // namespace Kel::Engine
