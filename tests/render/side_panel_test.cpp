#include "game/game_access.h"
#include "render_fixture.h"

namespace velmora {
namespace {

class SidePanelTest : public test::RenderTest {
  protected:
    // The box of everything drawn in a band of the panel column.
    Box Ink(int y1, int y2) const {
        return Find(290, y1, 460, y2, [](Rgb c) { return c != Rgb{}; });
    }
};

struct PreviewCase {
    uint8_t kind;
    int left, right, top, bottom;
};

class PreviewTest : public SidePanelTest, public testing::WithParamInterface<PreviewCase> {};

TEST_P(PreviewTest, TheNextPieceIsCentredOnItsPoint) {
    const PreviewCase& c = GetParam();
    GameAccess::Engine(game).NextKind = c.kind;
    GameAccess::Engine(game).NextShape = ShapeTable[c.kind];
    renderer.ClearScreen();
    renderer.DrawNextPiece(Field(), 375, 370, 20);
    const Box box = Ink(0, 600);
    EXPECT_EQ(box.left, c.left);
    EXPECT_EQ(box.right, c.right);
    EXPECT_EQ(box.top, c.top);
    EXPECT_EQ(box.bottom, c.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, PreviewTest,
    testing::Values(PreviewCase{1, 365, 384, 330, 409}, PreviewCase{2, 355, 394, 350, 389},
                    PreviewCase{3, 355, 394, 340, 399}, PreviewCase{4, 355, 394, 340, 399},
                    PreviewCase{5, 345, 404, 350, 389}, PreviewCase{6, 345, 404, 350, 389},
                    PreviewCase{7, 345, 404, 350, 389}));

TEST_F(SidePanelTest, NumbersStayCentredWhateverTheirWidth) {
    const Rgb panelText{0xBB, 0xBB, 0x00};
    for (int32_t score : {0, 7, 12345, 2000000000}) {
        GameAccess::State(game).Score = score;
        GameAccess::State(game).Level = 10;
        renderer.ClearScreen();
        renderer.DrawSidePanel(Field());
        const std::string digits = std::to_string(score);
        const auto [w, h] = Measure(digits, 12, fsBold);
        const int left = 290 + (170 - w) / 2;
        const Box ink = Ink(135, 135 + h);
        EXPECT_GE(ink.left, left) << score;
        EXPECT_LE(ink.right, left + w) << score;
        EXPECT_NEAR((ink.left + ink.right) / 2.0, 375, 2.5) << score;
        EXPECT_EQ(Find(290, 135, 460, 135 + h, [&](Rgb c) { return c == panelText; }).empty(),
                  false);
    }
    const auto [w, h] = Measure("Level: 10", 12, fsBold);
    const Box level = Ink(560, 560 + h);
    EXPECT_GE(level.left, 290 + (170 - w) / 2);
    EXPECT_NEAR((level.left + level.right) / 2.0, 375, 2.5);
}

TEST_F(SidePanelTest, ThePanelEndsWithThePicturePanel) {
    GameAccess::State(game).Level = 1;
    GameAccess::State(game).Score = 0;
    renderer.ClearScreen();
    renderer.DrawSidePanel(Field());
    EXPECT_EQ(At(482, 32), (Rgb{0xA0, 0xA0, 0xA0}));   // a cover block
    EXPECT_EQ(At(775, 300), (Rgb{0xA0, 0xA0, 0xA0}));  // the frame's right bar
}

}  // namespace
}  // namespace velmora
