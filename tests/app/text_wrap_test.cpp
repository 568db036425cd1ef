#include "app/text_wrap.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(TextWrap, BreaksAtSpacesInsideWordsWhenItMustAndKeepsBreaks) {
    struct Case {
        const char* text;
        size_t width;
        const char* wrapped;
    };
    const Case cases[] = {
        {"short", 10, "short"},
        {"", 10, ""},
        {"exactly ten", 11, "exactly ten"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"a /very/long/path/name b", 8, "a\n/very/lo\nng/path/\nname b"},
        {"kept\nbreak here", 6, "kept\nbreak\nhere"},
        // Characters, not bytes, and never half of one.
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9\n\xc3\xa9\xc3\xa9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapText(c.text, c.width), c.wrapped) << c.text;
}

}  // namespace
}  // namespace velmora
