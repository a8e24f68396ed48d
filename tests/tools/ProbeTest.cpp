// The conformance probe's request/answer contract, line by line.

#include "tools/calcprobe/Probe.h"

#include <gtest/gtest.h>

namespace quendal::probe {
namespace {

// One request and the exact answer it must get. A null answer marks a request the probe must
// refuse as bad input; only the start of that reply is fixed, its wording is free.
struct Case {
    const char* name;
    const char* request;
    const char* answer;
};

const Case cases[] = {
    {"rate", R"({"op":"calc","text":"8","elapsed":4000,"decimal":"."})", R"({"ok":"119.99"})"},
    {"comma", R"({"op":"calc","text":"8,5","elapsed":4000,"decimal":","})", R"({"ok":"127,50"})"},
    {"zero divide", R"({"op":"calc","text":"8","elapsed":0,"decimal":"."})",
     R"({"error":"EZeroDivide","message":"0 による浮動小数点数除算"})"},
    {"invalid op", R"({"op":"calc","text":"-0","elapsed":0,"decimal":"."})",
     R"({"error":"EInvalidOp","message":"不正な浮動小数点数演算命令"})"},
    {"overflow", R"({"op":"calc","text":"3.5e38","elapsed":5,"decimal":"."})",
     R"({"error":"EOverflow","message":"浮動小数点数のオーバーフロー"})"},
    {"format directives are quoted, not run",
     R"({"op":"calc","text":"%s%n%d'\"","elapsed":1,"decimal":"."})",
     R"({"error":"EConvertError","message":"'%s%n%d'\"' は浮動小数点数ではありません"})"},
    {"lone high surrogate round-trips",
     R"({"op":"calc","text":"8\uD83D","elapsed":1,"decimal":"."})",
     R"({"error":"EConvertError","message":"'8\uD83D' は浮動小数点数ではありません"})"},
    {"lone low surrogate round-trips", R"({"op":"calc","text":"\udc00","elapsed":1,"decimal":"."})",
     R"({"error":"EConvertError","message":"'\uDC00' は浮動小数点数ではありません"})"},
    {"pair stays a pair", R"({"op":"calc","text":"\uD83D\uDE00","elapsed":1,"decimal":"."})",
     R"({"error":"EConvertError","message":"'😀' は浮動小数点数ではありません"})"},
    {"escaped backslash is not an escape",
     R"({"op":"calc","text":"\\uD800","elapsed":1,"decimal":"."})",
     R"({"error":"EConvertError","message":"'\\uD800' は浮動小数点数ではありません"})"},
    {"elapsed", R"({"op":"elapsed","value":1234567,"thousand":"."})", R"({"ok":"1.234.567 msec"})"},
    {"elapsed NUL", R"({"op":"elapsed","value":1234567,"thousand":"\u0000"})",
     R"({"ok":"1234567 msec"})"},
    {"time", R"({"op":"time","h":10,"m":51,"s":28,"ms":350,"sep":":"})",
     R"({"ok":"10:51:28.350"})"},
    {"bad json", R"({"op":)", nullptr},
    {"not an object", R"(42)", nullptr},
    {"unknown op", R"({"op":"sum"})", nullptr},
    {"missing text", R"({"op":"calc","elapsed":1,"decimal":"."})", nullptr},
    {"negative elapsed", R"({"op":"calc","text":"8","elapsed":-1,"decimal":"."})", nullptr},
    {"fractional elapsed", R"({"op":"calc","text":"8","elapsed":1.5,"decimal":"."})", nullptr},
    {"elapsed too large", R"({"op":"calc","text":"8","elapsed":4294967296,"decimal":"."})",
     nullptr},
    {"two-character separator", R"({"op":"calc","text":"8","elapsed":1,"decimal":".."})", nullptr},
    {"separator outside the BMP", R"({"op":"calc","text":"8","elapsed":1,"decimal":"😀"})", nullptr},
    {"hour out of range", R"({"op":"time","h":24,"m":0,"s":0,"ms":0,"sep":":"})", nullptr},
    {"text not a string", R"({"op":"calc","text":8,"elapsed":1,"decimal":"."})", nullptr},
};

TEST(Probe, AnswersEachRequest) {
    for (const Case& c : cases) {
        // The trace names the row in a failure message, since all rows share the same two checks.
        SCOPED_TRACE(c.name);
        const std::string answer = Answer(c.request);
        if (c.answer != nullptr) {
            // The std::string on the left makes this compare the text, not the pointers.
            EXPECT_EQ(answer, c.answer);
        } else {
            // With a start position of 0, rfind can match only at the beginning, so 0 means the
            // reply has this prefix and npos means it has not. The whole reply is printed on a
            // mismatch.
            EXPECT_EQ(answer.rfind(R"({"error":"input","message":")", 0), 0u) << answer;
        }
    }
}

} // namespace
} // namespace quendal::probe
