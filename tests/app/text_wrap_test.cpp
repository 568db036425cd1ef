#include "app/text_wrap.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(TextWrap, BreaksWhereTheScriptAllowsWithinTheColumns) {
    struct Case {
        const char* what;
        const char* text;
        size_t columns;
        const char* wrapped;
    };
    const Case cases[] = {
        {"short", "short", 10, "short"},
        {"empty", "", 10, ""},
        {"exactly the width", "exactly ten", 11, "exactly ten"},
        {"at spaces", "one two three four", 9, "one two\nthree\nfour"},
        {"a path longer than a line", "a /very/long/path/name b", 8,
         "a\n/very/lo\nng/path/\nname b"},
        {"breaks in the text kept", "kept\nbreak here", 6, "kept\nbreak\nhere"},
        // Characters, not bytes, and never half of one.
        {"two-byte letters", "éééé", 2, "éé\néé"},
        // Wide characters take two columns; a line of Japanese breaks between them.
        {"Japanese by width", "設定ファイルを読めません", 10, "設定ファイ\nルを読めま\nせん"},
        {"no line starts with a stop", "保存しました。", 12, "保存しまし\nた。"},
        {"no line ends with an opening quote", "ファイル「設定」です", 10,
         "ファイル\n「設定」で\nす"},
        {"a Chinese comma stays with its word", "文件太大，游戏", 8, "文件太\n大，游戏"},
        // Korean sets spaces between words and breaks there, each syllable two columns.
        {"Korean at its spaces", "설정 파일을 읽을 수 없습니다", 14,
         "설정 파일을\n읽을 수\n없습니다"},
        // A number and its unit, a name and its dash, joined by a no-break space.
        {"a number and its unit", "larger than 1\u00A0MiB; left alone", 14,
         "larger than\n1\u00A0MiB; left\nalone"},
        {"a name and its dash", "Velmora\u00A0— свободная программа", 10,
         "Velmora\u00A0—\nсвободная\nпрограмма"},
        {"French spaces before a colon", "un fichier\u202F: dossier", 11,
         "un\nfichier\u202F:\ndossier"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapText(c.text, c.columns), c.wrapped) << c.what;
}

TEST(TextWrap, CountsColumnsAsTheScreenShowsThem) {
    const struct {
        uint32_t point;
        int columns;
    } cases[] = {{'a', 1},    {0x00E9, 1}, {0x0416, 1}, {0x0301, 0}, {0x8A2D, 2},
                 {0x30D5, 2}, {0xD30C, 2}, {0xFF08, 2}, {0x3002, 2}, {0x00A0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CharacterColumns(c.point), c.columns) << std::hex << c.point;
}

}  // namespace
}  // namespace velmora
