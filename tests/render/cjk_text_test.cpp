// Chinese, Japanese and Korean drawn as their readers expect: in the letter forms of the
// game's language, on the same baseline as the Latin text beside them, bold where bold is
// asked for, and in a line as tall as the text.
#include <string>
#include <vector>

#include "language_switch.h"
#include "render_fixture.h"

namespace velmora {
namespace {

using test::UseEnglish;
using test::UseLanguage;

class CjkTextTest : public test::RenderTest {
  protected:
    void TearDown() override { UseEnglish(); }

    // Draws text in white on black at (x, y) in the game's family and returns the canvas's
    // line height for it.
    int Draw(int x, int y, const char* text, int size = 10, TFontStyles style = 0) {
        TCanvas& canvas = display.SurfaceCanvas();
        canvas.Font.Name = "Curier";
        canvas.Font.Size = size;
        canvas.Font.Style = style;
        canvas.Font.Color = 0xFFFFFF;
        canvas.Brush.Style = bsClear;
        canvas.TextOut(x, y, text);
        const int height = canvas.TextHeight(text);
        display.ReleaseCanvas(canvas);
        return height;
    }

    // Whether some installed face draws the text in the game's language (a system without
    // the faces shows the game in English, and there is nothing to look at here).
    bool Drawable(const char* text) {
        TCanvas& canvas = display.SurfaceCanvas();
        canvas.Font.Name = "Curier";
        const bool complete = canvas.TextComplete(text);
        display.ReleaseCanvas(canvas);
        return complete;
    }

    std::vector<Rgb> Area(int x1, int y1, int x2, int y2) const {
        std::vector<Rgb> pixels;
        for (int y = y1; y < y2; ++y) {
            for (int x = x1; x < x2; ++x)
                pixels.push_back(At(x, y));
        }
        return pixels;
    }

    // The sum of the ink's brightness in an area.
    long Ink(int x1, int y1, int x2, int y2) const {
        long sum = 0;
        for (const Rgb& c : Area(x1, y1, x2, y2))
            sum += c.r;
        return sum;
    }

    static bool Inked(Rgb c) { return c.r > 40; }
};

// Characters Chinese and Japanese share, in the forms each draws them (the full-width colon
// sits low in Chinese and in the middle in Japanese; 揭 即 过 退 每 differ in their strokes):
// the same text comes out differently in the two languages, whatever the locale.
TEST_F(CjkTextTest, SharedCharactersTakeTheFormsOfTheGamesLanguage) {
    const char* shared = "：揭即过退每";
    std::vector<std::vector<Rgb>> drawn;
    for (const char* language : {"zh_CN", "ja", "zh_CN"}) {
        UseLanguage(language);
        if (!Drawable(shared)) GTEST_SKIP() << "no installed face has these characters";
        display.FillSurface(0);
        Draw(10, 100, shared, 12);
        drawn.push_back(Area(0, 80, 300, 140));
    }
    EXPECT_NE(drawn[0], drawn[1]) << "Chinese drawn in the Japanese forms";
    EXPECT_EQ(drawn[0], drawn[2]) << "Chinese drawn differently the second time";
}

// A key name of Latin letters and its description in Chinese stand on one baseline, even in
// a game whose own face has no Chinese (the description drawn in the system's fallback), as
// they do in a Chinese game, whose face has both; and the line is tall enough for the Chinese.
TEST_F(CjkTextTest, LatinAndFallbackTextShareTheBaselineAndTheLine) {
    // How far below the Latin letters' feet the ideographs reach (their strokes stand a
    // little below the baseline), where one face draws both.
    int inOneFace = 0;
    for (const char* language : {"zh_CN", "ja", "ko", "de", "fr"}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        if (!Drawable("工正五山")) GTEST_SKIP() << "no installed face has these characters";
        display.FillSurface(0);
        constexpr int Y = 200;
        // Letters and ideographs that stand on the baseline and reach no lower.
        Draw(100, Y, "HILT");
        const int height = Draw(300, Y, "工正五山");
        const Box latin = Find(90, Y - 30, 200, Y + 40, Inked);
        const Box cjk = Find(290, Y - 30, 500, Y + 40, Inked);
        ASSERT_FALSE(latin.empty());
        ASSERT_FALSE(cjk.empty());
        if (std::string(language) == "zh_CN") inOneFace = cjk.bottom - latin.bottom;
        EXPECT_NEAR(cjk.bottom - latin.bottom, inOneFace, 1) << "baselines apart";
        // The ideographs' ink ends within the line the canvas measures for them, as the
        // message boxes size themselves by it.
        EXPECT_LT(cjk.bottom, Y + height);
    }
}

// Bold Chinese, Japanese and Korean come from the bold face: clearly more ink than regular.
TEST_F(CjkTextTest, BoldIsBold) {
    const struct {
        const char* language;
        const char* text;
    } cases[] = {{"zh_CN", "过关按任意键"}, {"ja", "レベルクリア"}, {"ko", "레벨 완료"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        UseLanguage(c.language);
        if (!Drawable(c.text)) GTEST_SKIP() << "no installed face has these characters";
        display.FillSurface(0);
        Draw(10, 100, c.text, 10, 0);
        Draw(10, 200, c.text, 10, fsBold);
        const long regular = Ink(0, 90, 400, 130);
        const long bold = Ink(0, 190, 400, 230);
        ASSERT_GT(regular, 0);
        EXPECT_GT(bold, regular * 5 / 4) << "bold " << bold << ", regular " << regular;
    }
}

}  // namespace
}  // namespace velmora
