#include <cstdlib>
#include <new>

#include "game/game_access.h"
#include "language_switch.h"
#include "render_fixture.h"

// Counts every allocation of the program, so a test can show that drawing the same screens
// again allocates nothing.
namespace {
long allocations = 0;
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace velmora {
namespace {

class SteadyFramesTest : public test::RenderTest {
  protected:
    void AllScreens() {
        renderer.ClearScreen();
        renderer.DrawWell(Field());
        renderer.DrawSidePanel(Field());
        renderer.DrawFallingPiece(Field());
        renderer.DrawMessage(GameMessage::LevelEnd, Rgb{255, 255, 0}, 10);
        display.PresentFrame();
        renderer.DrawTitleScreen(Screen());
        display.PresentFrame();
        ++GameAccess::State(game).HelpTicks;
        renderer.DrawHelpScreen(Screen());
        display.PresentFrame();
    }
    void SteadyScreens();
};

TEST_F(SteadyFramesTest, DrawingTheScreensAgainAllocatesNothing) {
    SteadyScreens();
}

// Translated texts and their fitted sizes are looked up once, not every frame.
TEST_F(SteadyFramesTest, DrawingTheScreensAgainInGermanAllocatesNothing) {
    test::UseLanguage("de");
    SteadyScreens();
    test::UseEnglish();
}

void SteadyFramesTest::SteadyScreens() {
    StakkoEngine& e = GameAccess::Engine(game);
    PlayState& st = GameAccess::State(game);
    st.GameState = Playing;
    st.Score = 5;
    st.HiScore = 40;
    for (int c = 1; c <= 9; ++c)
        e.Cell(c, 1) = static_cast<uint8_t>(1 + c % 7);
    e.NextKind = 3;
    e.NextShape = ShapeTable[3];
    e.CurKind = 2;
    e.CurShape = ShapeTable[2];
    e.PieceX = 4;
    e.PieceY = 12;
    for (TTitleSprite& s : GameAccess::State(game).TitleSprites)
        s = TTitleSprite{1, 300, 300, 1, 119, 0};
    AllScreens();  // fonts opened, texts rendered, once
    const long before = allocations;
    ASSERT_GT(before, 0);  // the counter sees the fixture being built
    for (int frame = 0; frame < 5; ++frame) {
        GameAccess::State(game).WebLink.LinkGlow += 5;
        AllScreens();
    }
    EXPECT_EQ(allocations - before, 0);
}

TEST_F(SteadyFramesTest, FramesMarkedInPartsAllocateNothing) {
    StakkoEngine& e = GameAccess::Engine(game);
    PlayState& st = GameAccess::State(game);
    st.GameState = Playing;
    e.NextKind = 3;
    e.NextShape = ShapeTable[3];
    e.CurKind = 2;
    e.CurShape = ShapeTable[2];
    e.PieceX = 4;
    e.PieceY = 12;
    auto playing = [&] {
        const PlayfieldView& field = Field();
        renderer.ClearScreen();
        renderer.DrawWell(field);
        renderer.DrawSidePanel(field);
        renderer.DrawFallingPiece(field);
        display.PresentFrame();
    };
    auto frames = [&] {
        playing();  // a new screen: marked whole
        playing();  // the same
        --e.PieceY;
        playing();  // marked in part
        const PlayfieldView& field = Field();
        renderer.ClearScreen();
        renderer.DrawWell(field);
        renderer.DrawSidePanel(field);
        renderer.DrawMessage(GameMessage::GameOver, Rgb{255, 255, 0}, 14);
        display.PresentFrame();
        renderer.DrawTitleScreen(Screen());
        display.PresentFrame();
        ++e.PieceY;
    };
    frames();
    const long before = allocations;
    for (int n = 0; n < 5; ++n)
        frames();
    EXPECT_EQ(allocations - before, 0);
}

}  // namespace
}  // namespace velmora
