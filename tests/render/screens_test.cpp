#include "game/game_access.h"
#include "render/web_address.h"
#include "render_fixture.h"

namespace velmora {
namespace {

using test::FigureColour;
using test::TitleColour;

bool Yellowish(Rgb c) {
    return c.r > 100 && c.g > 100 && c.b < 100;
}

class ScreensTest : public test::RenderTest {
  protected:
    void Playfield() {
        renderer.ClearScreen();
        renderer.DrawWell(Field());
        renderer.DrawSidePanel(Field());
    }
};

TEST_F(ScreensTest, GameOverIsCentredInItsBoxBothWays) {
    Playfield();
    renderer.DrawMessage(GameMessage::GameOver, Rgb{255, 255, 0}, 14);
    EXPECT_EQ(At(30, 250), (Rgb{0x00, 0x90, 0x60}));
    EXPECT_EQ(At(279, 290), (Rgb{0x00, 0x64, 0x43}));
    EXPECT_EQ(At(282, 270), (Rgb{0xC0, 0xC0, 0xC0}));  // the well frame beside the box
    const auto [w, h] = Measure("Game Over", 14, fsBold);
    const int left = 30 + (249 - w) / 2;
    const int top = 250 + (40 - h) / 2;
    const Box ink = Find(30, 250, 280, 291, Yellowish);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, left);
    EXPECT_LE(ink.right, left + w);
    EXPECT_GE(ink.top, top);
    EXPECT_LE(ink.bottom, top + h);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 154.5, 3);
}

TEST_F(ScreensTest, OtherMessagesGetAPressAnyKeyLine) {
    Playfield();
    renderer.DrawMessage(GameMessage::LevelEnd, Rgb{255, 255, 0}, 10);
    const auto [w, h] = Measure("Level accomplished", 10, fsBold);
    const Box first = Find(30, 250, 280, 270, Yellowish);
    const Box second = Find(30, 270, 280, 291, Yellowish);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_GE(first.top, 254);
    EXPECT_LT(first.bottom, 254 + h);
    EXPECT_GE(first.left, 30 + (249 - w) / 2);
    EXPECT_GE(second.top, 270);
    EXPECT_LT(second.right - second.left, first.right - first.left);  // the shorter line
}

TEST_F(ScreensTest, TheWebLinkIsMeasuredAndDrawnInItsCentredBox) {
    TWebLink& link = GameAccess::State(game).WebLink;
    link.LinkShown = true;
    link.LinkText = "";
    link.LinkGlow = 200;
    const auto [w, h] = Measure(WebHost, 10, 0);
    const TextExtent measured = renderer.MeasureLink(link.LinkText, false);
    EXPECT_EQ(measured.Width, w);
    EXPECT_EQ(measured.Height, h);
    link.Place(measured.Width, measured.Height);
    display.FillSurface(0);
    renderer.DrawWebLink(Screen().Link);
    const TRect& rect = link.LinkRect;
    EXPECT_EQ(rect.Left, 400 - w / 2);
    EXPECT_EQ(rect.Right, 400 + w / 2);
    EXPECT_EQ(rect.Top, 580 - h / 2);
    EXPECT_EQ(rect.Bottom, 580 + h / 2);
    const Box plain = Find(0, 500, 800, 600, [](Rgb c) { return c != Rgb{}; });
    const int plainInk = Lit(0, 500, 800, 600);
    EXPECT_GE(plain.left, rect.Left);
    EXPECT_EQ(Find(0, 500, 800, 600, [](Rgb c) { return c == Rgb{0, 200, 0}; }).empty(), false);
    EXPECT_EQ(Find(0, 500, 800, 600, [](Rgb c) { return c.r != 0 || c.b != 0; }).empty(), true);

    // Hovered, the link is underlined.
    link.LinkHover = true;
    display.FillSurface(0);
    renderer.DrawWebLink(Screen().Link);
    EXPECT_GT(Lit(0, 500, 800, 600), plainInk + w / 2);

    // Hidden, it draws nothing.
    link.LinkShown = false;
    link.LinkText = "a much longer link text than the host";
    display.FillSurface(0);
    renderer.DrawWebLink(Screen().Link);
    EXPECT_EQ(Lit(0, 0, 800, 600), 0);
}

TEST_F(ScreensTest, TheTickPlacesTheShownLinkAndAHiddenOneKeepsItsBox) {
    const auto [w, h] = Measure(WebHost, 10, 0);
    game.GameTimerTimer();  // the title screen
    const TRect& rect = game.state().WebLink.LinkRect;
    EXPECT_EQ(rect.Left, 400 - w / 2);
    EXPECT_EQ(rect.Bottom, 580 + h / 2);

    game.HelpButtonClick();
    game.HelpButtonClick();  // back to the title: the link is hidden until the next tick
    GameAccess::State(game).GameState = GameOver;
    GameAccess::State(game).WebLink.LinkText = "a much longer link text than the host";
    game.GameTimerTimer();
    EXPECT_FALSE(game.state().WebLink.LinkShown);
    EXPECT_EQ(game.state().WebLink.LinkRect.Left, 400 - w / 2);
}

TEST_F(ScreensTest, TitleSpritesFallTurnAndComeBackFromAbove) {
    TitleSpriteSet& sprites = GameAccess::State(game).TitleSprites;
    for (size_t n = 0; n < sprites.size(); ++n) {
        sprites[n] = TTitleSprite{0, 50 * static_cast<int32_t>(n + 1), 100, 1, 40, 0};
    }
    sprites[0] = TTitleSprite{6, 50, 698, 5, 119, 255};   // passes 700: recycled
    sprites[1] = TTitleSprite{1, 100, 695, 5, 60, 10};    // reaches exactly 700: stays
    sprites[7] = TTitleSprite{2, 400, 299, 1, 100, 255};  // over the logo, turns to 0
    random.values = {3, 20, 4};
    game.GameTimerTimer();  // a title tick moves the figures, then draws them

    EXPECT_EQ(sprites[0].Y, -100);
    EXPECT_EQ(sprites[0].Speed, 4);
    EXPECT_EQ(sprites[0].Size, 60);
    EXPECT_EQ(sprites[0].Image, 4);
    EXPECT_EQ(sprites[0].X, 50);
    EXPECT_EQ(sprites[0].Angle, 0);
    EXPECT_EQ(random.asked, (std::vector<int>{7, 50, 7}));
    EXPECT_EQ(sprites[1].Y, 700);
    EXPECT_EQ(sprites[1].Angle, 11);
    EXPECT_EQ(sprites[7].Angle, 0);

    // Drawn last, in front of the logo; its black half lets the logo through.
    EXPECT_EQ(At(370, 300), FigureColour(2));
    EXPECT_EQ(At(430, 300), TitleColour);
    EXPECT_EQ(At(210, 160), TitleColour);
    EXPECT_EQ(Find(0, 0, 800, 20, [](Rgb c) { return c != Rgb{}; }).empty(), true);
}

TEST_F(ScreensTest, TitleTextsStandWhereTheyBelong) {
    for (TTitleSprite& s : GameAccess::State(game).TitleSprites)
        s = TTitleSprite{0, 0, -300, 1, 40, 0};
    renderer.DrawTitleScreen(Screen());
    const Box notice = Find(0, 545, 800, 570, Yellowish);
    ASSERT_FALSE(notice.empty());
    EXPECT_NEAR((notice.left + notice.right) / 2.0, 400, 3);
    const Box version = Find(0, 575, 200, 600, [](Rgb c) { return c.r > 200 && c.b > 200; });
    ASSERT_FALSE(version.empty());
    EXPECT_GE(version.left, 10);
    EXPECT_GE(version.top, 580);
}

TEST_F(ScreensTest, HelpFiguresTurnTogetherInARow) {
    GameAccess::State(game).HelpTicks = 0;
    renderer.DrawHelpScreen(Screen());
    for (int k = 0; k < 7; ++k) {
        const int x = 150 + 80 * k;
        EXPECT_EQ(At(x - 10, 120), FigureColour(k)) << k;
        EXPECT_EQ(At(x + 10, 120), Rgb{}) << k;
    }
    // A quarter turn later the coloured half is on top.
    GameAccess::State(game).HelpTicks = 64;
    renderer.DrawHelpScreen(Screen());
    EXPECT_EQ(At(150, 110), FigureColour(0));
    EXPECT_EQ(At(150, 130), Rgb{});
    const Box heading = Find(0, 15, 800, 45, Yellowish);
    EXPECT_NEAR((heading.left + heading.right) / 2.0, 400, 3);
}

}  // namespace
}  // namespace velmora
