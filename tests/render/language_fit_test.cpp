// Every screen drawn in every shipped language: each text stays in its place, at no less than
// the smallest size, and every character has a glyph.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_access.h"
#include "i18n/translate.h"
#include "language_switch.h"
#include "render/text_fit.h"
#include "render_fixture.h"

namespace velmora {
namespace {

using test::UseEnglish;
using test::UseLanguage;

std::vector<std::string> ShippedLanguages() {
    std::ifstream list(VELMORA_SOURCE_DIR "/po/LINGUAS");
    std::vector<std::string> languages;
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line[0] != '#') languages.push_back(line);
    }
    return languages;
}

// The translations of a catalogue source, unescaped.
std::vector<std::string> Translations(const std::string& language) {
    std::ifstream po(VELMORA_SOURCE_DIR "/po/" + language + ".po");
    std::vector<std::string> texts;
    std::string* current = nullptr;
    auto unquote = [](const std::string& quoted) {
        std::string text;
        for (size_t i = quoted.find('"') + 1; i < quoted.size() && quoted[i] != '"'; ++i) {
            if (quoted[i] == '\\' && i + 1 < quoted.size()) {
                ++i;
                text += quoted[i] == 'n' ? '\n' : quoted[i];
            } else {
                text += quoted[i];
            }
        }
        return text;
    };
    for (std::string line; std::getline(po, line);) {
        if (line.rfind("msgstr ", 0) == 0) {
            texts.push_back(unquote(line));
            current = &texts.back();
        } else if (!line.empty() && line[0] == '"' && current != nullptr) {
            *current += unquote(line);
        } else {
            current = nullptr;
        }
    }
    // The first is the catalogue's header.
    if (!texts.empty()) texts.erase(texts.begin());
    return texts;
}

bool Black(Rgb c) {
    return c == Rgb{};
}

class LanguageFitTest : public test::RenderTest, public testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override { UseLanguage(GetParam()); }
    void TearDown() override { UseEnglish(); }

    // Fails for every pixel of an area that passes the test, naming the first.
    template <typename Test>
    void ExpectNone(const char* what, int x1, int y1, int x2, int y2, Test test) {
        const Box box = Find(x1, y1, x2, y2, test);
        EXPECT_TRUE(box.empty()) << what << ": a text reaches (" << box.left << ", " << box.top
                                 << ") - (" << box.right << ", " << box.bottom << ")";
    }

    void PlayingScreen() {
        StakkoEngine& e = GameAccess::Engine(game);
        PlayState& st = GameAccess::State(game);
        st.GameState = GameOver;
        st.Level = 10;  // the widest level line; a score of 0 keeps the picture covered
        st.Score = 0;
        st.HiScore = 99999;
        e.NextKind = 1;
        e.NextShape = ShapeTable[1];
        renderer.ClearScreen();
        renderer.DrawWell(Field());
        renderer.DrawSidePanel(Field());
    }
};

// The language is really in use: most texts differ from the English ones.
TEST_P(LanguageFitTest, TheCatalogueIsFound) {
    int translated = 0;
    for (const char* english : {"Press any key", "Controls", "Next", "Game Over", "High Score"})
        translated += std::string(Tr(english)) != english;
    EXPECT_GE(translated, 4);
}

TEST_P(LanguageFitTest, SidePanelTextsStayInTheColumn) {
    PlayingScreen();
    // Panel texts are #BBBB00 blended over black; nothing else on this screen has that hue.
    auto panelInk = [](Rgb c) { return c.r > 0 && c.b == 0 && std::abs(c.r - c.g) <= 1; };
    ExpectNone("left of the column", 0, 0, 292, 600, panelInk);
    ExpectNone("right of the column", 458, 0, 800, 600, panelInk);
    for (int y : {105, 185, 295, 560}) {
        EXPECT_FALSE(Find(292, y, 458, y + 20, panelInk).empty()) << "no label at y " << y;
    }
}

TEST_P(LanguageFitTest, MessagesStayInTheirBox) {
    struct Shown {
        const char* text;
        GameMessage message;
        int size;
    };
    for (auto [text, message, size] : {Shown{"Game Over", GameMessage::GameOver, 14},
                                       Shown{"Level accomplished", GameMessage::LevelEnd, 10}}) {
        PlayingScreen();
        renderer.DrawMessage(message, Rgb{255, 255, 0}, static_cast<uint8_t>(size));
        // Yellow over the green box or the black well; the box, frame and dots have no red
        // above their blue.
        auto messageInk = [](Rgb c) { return c.r > c.b + 8 && c.g + 8 > c.r; };
        SCOPED_TRACE(text);
        ExpectNone("outside the box", 0, 0, 290, 252, messageInk);
        ExpectNone("outside the box", 0, 289, 290, 600, messageInk);
        ExpectNone("over the left bevel", 0, 252, 34, 289, messageInk);
        ExpectNone("over the right bevel", 276, 252, 290, 289, messageInk);
        EXPECT_FALSE(Find(34, 252, 276, 289, messageInk).empty());
    }
}

TEST_P(LanguageFitTest, HelpLinesAndKeyColumnsStayInPlace) {
    GameAccess::State(game).HelpTicks =
        255;  // the next frame draws the blocks upright, within y 90 to 150
    renderer.DrawHelpScreen(Screen());
    auto ink = [](Rgb c) { return !Black(c); };
    for (int y : {20, 60, 165, 185, 205, 280}) {
        SCOPED_TRACE(y);
        ExpectNone("at the left edge", 0, y, 10, y + 20, ink);
        ExpectNone("at the right edge", 790, y, 800, y + 20, ink);
        EXPECT_FALSE(Find(10, y, 790, y + 20, ink).empty()) << "no line at y " << y;
    }
    for (int row = 0; row < 9; ++row) {
        const int y = 320 + 20 * row;
        SCOPED_TRACE(y);
        ExpectNone("left of the keys", 0, y, 180, y + 20, ink);
        ExpectNone("a key running into its action", 389, y, 400, y + 20, ink);
        ExpectNone("at the right edge", 790, y, 800, y + 20, ink);
        EXPECT_FALSE(Find(180, y, 389, y + 20, ink).empty());
        EXPECT_FALSE(Find(400, y, 790, y + 20, ink).empty());
    }
}

TEST_P(LanguageFitTest, TitleNoticeStaysOnTheScreen) {
    for (TTitleSprite& sprite : GameAccess::State(game).TitleSprites)
        sprite = TTitleSprite{0, 50, -400, 1, 40, 0};  // all above the screen
    renderer.DrawTitleScreen(Screen());
    auto ink = [](Rgb c) { return !Black(c); };
    ExpectNone("at the left edge", 0, 550, 10, 566, ink);
    ExpectNone("at the right edge", 790, 550, 800, 566, ink);
    EXPECT_FALSE(Find(10, 550, 790, 566, ink).empty());
}

// No translation would show a box in place of a character, in any style the game uses.
TEST_P(LanguageFitTest, EveryCharacterHasAGlyph) {
    const std::vector<std::string> texts = Translations(GetParam());
    ASSERT_FALSE(texts.empty());
    TCanvas& canvas = display.SurfaceCanvas();
    canvas.Font.Name = "Curier";
    for (TFontStyles style : {TFontStyles{0}, TFontStyles{fsBold}}) {
        for (int size : {MinTextSize, 10, 14}) {
            canvas.Font.Style = style;
            canvas.Font.Size = size;
            for (const std::string& text : texts)
                EXPECT_TRUE(canvas.TextComplete(text))
                    << text << " (no installed face has all its characters; scripts/deps.sh "
                    << "installs the CJK faces)";
        }
    }
    display.ReleaseCanvas(canvas);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFitTest, testing::ValuesIn(ShippedLanguages()),
                         [](const testing::TestParamInfo<std::string>& language) {
                             return language.param;
                         });

// A catalogue of a script no installed face may have: what some face can draw is drawn with
// it, and a text no face can draw is shown in English rather than as boxes.
class GlyphFallbackTest : public test::RenderTest {
  protected:
    void TearDown() override { UseEnglish(); }

    std::vector<Rgb> Band(int y) const {
        std::vector<Rgb> pixels;
        for (int row = y; row < y + 20; ++row) {
            for (int x = 290; x < 460; ++x)
                pixels.push_back(At(x, row));
        }
        return pixels;
    }
    void Panel() {
        GameAccess::State(game).GameState = Playing;
        renderer.ClearScreen();
        renderer.DrawSidePanel(Field());
    }
};

TEST_F(GlyphFallbackTest, ATextNoFaceCanDrawStaysEnglish) {
    UseEnglish();
    Panel();
    const std::vector<Rgb> englishNext = Band(295);
    const std::vector<Rgb> englishScore = Band(105);

    UseLanguage("xx", VELMORA_TEST_FALLBACK_LOCALEDIR);
    ASSERT_STRNE(Tr("Next"), "Next");
    // The player is told once, however many frames show the text in English.
    testing::internal::CaptureStderr();
    Panel();
    Panel();
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_NE(told.find("shown in English"), std::string::npos) << told;
    EXPECT_EQ(Band(295), englishNext);

    // "Score" is in Chinese: drawn when some installed face has the glyphs, else English.
    TCanvas& canvas = display.SurfaceCanvas();
    const bool drawable = canvas.TextComplete(Tr("Score"));
    display.ReleaseCanvas(canvas);
    if (drawable) {
        EXPECT_NE(Band(105), englishScore);
        EXPECT_GT(Lit(290, 105, 460, 125), 20);
    } else {
        EXPECT_EQ(Band(105), englishScore);
    }
}

// A message wider than its box is drawn smaller until it fits, and never below the smallest
// size, even when it then still does not fit.
TEST_F(GlyphFallbackTest, AWideMessageShrinksToFitButNotBelowTheSmallestSize) {
    UseLanguage("xx", VELMORA_TEST_FALLBACK_LOCALEDIR);
    auto messageInk = [](Rgb c) { return c.r > c.b + 8 && c.g + 8 > c.r; };
    auto measure = [&](const char* text, int size) {
        TCanvas& canvas = display.SurfaceCanvas();
        canvas.Font.Name = "Curier";
        canvas.Font.Style = fsBold;
        canvas.Font.Size = size;
        const int w = canvas.TextWidth(text);
        display.ReleaseCanvas(canvas);
        return w;
    };

    const char* gameOver = Tr("Game Over");
    ASSERT_GT(measure(gameOver, 14), 241);
    GameAccess::State(game).GameState = GameOver;
    renderer.ClearScreen();
    renderer.DrawMessage(GameMessage::GameOver, Rgb{255, 255, 0}, 14);
    Box ink = Find(0, 240, 290, 300, messageInk);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, 34);
    EXPECT_LE(ink.right, 275);
    EXPECT_LT(ink.bottom - ink.top, 14);  // shorter than the 14-point letters

    // Too long even at the smallest size: drawn at that size, centred, running over.
    const char* levelEnd = Tr("Level accomplished");
    ASSERT_GT(measure(levelEnd, MinTextSize), 249);
    renderer.ClearScreen();
    renderer.DrawMessage(GameMessage::LevelEnd, Rgb{255, 255, 0}, 10);
    ink = Find(0, 252, 800, 268, messageInk);
    const int w = measure(levelEnd, MinTextSize);
    EXPECT_NEAR(ink.right, 30 + (249 - w) / 2 + w - 1, 3);
}

}  // namespace
}  // namespace velmora
