#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "media/display/code_points.h"

namespace velmora {
namespace {

constexpr uint32_t Bad = 0xFFFD;

// The code points a text is searched for glyphs by. Only shortest forms count: an overlong
// spelling of '/' or of a control must not pass as the character it spells.
TEST(CodePoints, ShortestFormsOnly) {
    struct Case {
        std::string_view utf8;
        std::vector<uint32_t> points;
    };
    const Case cases[] = {
        {"A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82", {'A', 0xE9, 0x20AC, 0x1F642}},
        {"\xC0\xAF", {Bad, Bad}},                    // '/' in two bytes
        {"\xC1\x81", {Bad, Bad}},                    // 'A' in two bytes
        {"\xE0\x80\xAF", {Bad, Bad, Bad}},           // '/' in three bytes
        {"\xE0\x9F\xBF", {Bad, Bad, Bad}},           // U+07FF in three bytes
        {"\xF0\x82\x82\xAC", {Bad, Bad, Bad, Bad}},  // the euro sign in four bytes
        {"\xED\xA0\x80", {Bad, Bad, Bad}},           // a surrogate
        {"\xF4\x90\x80\x80", {Bad, Bad, Bad, Bad}},  // above U+10FFFF
        {"\xE2\x82"
         "A",
         {Bad, Bad, 'A'}},  // cut short: the next character survives
        {"\x80"
         "B",
         {Bad, 'B'}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodePoints(c.utf8), c.points) << ::testing::PrintToString(c.utf8);
    }
}

}  // namespace
}  // namespace velmora
