/*
 * Checks the game renderer's playfield drawing pixel by pixel on the fixture's back surface: the
 * dotted empty well, the bevelled blocks, the well and picture frames, the cover over the level
 * picture, the fading full row, the clipping of cells outside the well, and the skipping of all
 * drawing while the display is closed. Each test sets game state through GameAccess, clears the
 * screen, calls one or more draw methods and then reads colours back with At, Lit and Find. CellX
 * and CellY turn well cells into screen positions, so expected points are written in cells rather
 * than pixels.
 */
#include "game/game_access.h"
#include "render_fixture.h"

namespace velmora {
namespace {

using test::PictureColour;

const Rgb Dot{0x44, 0x44, 0x44};
const Rgb Frame{0xA0, 0xA0, 0xA0};
const Rgb FrameLight{0xC0, 0xC0, 0xC0};
const Rgb FrameDark{0x85, 0x85, 0x85};

// The top-left pixel of well cell (c, r).
int CellX(int c) {
    // Cells are 25 pixels wide and column 1 starts at x 30, so column 10 starts at 255.
    return 30 + 25 * (c - 1);
}
// Rows count up from the floor: row 22 starts at y 20 and row 1 starts at 20 + 25 * 21 = 545.
int CellY(int r) {
    return 20 + 25 * (22 - r);
}

class PlayfieldTest : public test::RenderTest {};

TEST_F(PlayfieldTest, AnEmptyWellShowsOneDotPerCell) {
    renderer.ClearScreen();
    renderer.DrawWell(Field());
    for (int c = 1; c <= 10; ++c) {
        for (int r = 1; r <= 22; ++r) {
            const int x = CellX(c);
            const int y = CellY(r);
            for (int p = 0; p < 4; ++p)
                ASSERT_EQ(At(x + p % 2, y + p / 2), Dot) << c << "," << r;
        }
    }
    // With 10 columns of 22 rows, 220 cells each light only their 2 by 2 dot, so any other lit
    // pixel in the well would raise the count above 880.
    EXPECT_EQ(Lit(30, 20, 280, 570), 220 * 4);
}

TEST_F(PlayfieldTest, ABlockIsRaisedWithATwoPixelBevel) {
    const Rgb base = KindColors[5];
    const Rgb light{0x00, 0x90, 0xC0};
    const Rgb dark{0x00, 0x64, 0x85};
    renderer.ClearScreen();
    // The block covers x 100 to 124 and y 200 to 224 with both ends included, so it is 25 pixels
    // square, one cell.
    renderer.DrawBlock(100, 200, 124, 224, base);
    const struct {
        int x, y;
        Rgb want;
    } cases[] = {
        {100, 200, light}, {124, 200, dark},  {100, 224, light}, {124, 224, dark},  // outer ring
        {101, 201, light}, {123, 201, dark},  {101, 223, light}, {123, 223, dark},  // inner ring
        {110, 200, light}, {110, 201, light}, {100, 210, light}, {101, 210, light},
        {124, 210, dark},  {123, 210, dark},  {110, 224, dark},  {110, 223, dark},
        {102, 202, base},  {122, 222, base},  {112, 212, base},  {125, 210, {}},
        {110, 225, {}},    {99, 210, {}},     {110, 199, {}},
    };
    // The two outer rings are light along the top and left edges and dark along the bottom and
    // right edges. The top-right and bottom-left corners take the dark and light colours, and the
    // pixels one step outside stay black.
    for (const auto& c : cases)
        EXPECT_EQ(At(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST_F(PlayfieldTest, TheWellFrameIsSunkenAndOpenAtTheTop) {
    renderer.ClearScreen();
    renderer.DrawWell(Field());
    const struct {
        int x, y;
        Rgb want;
    } cases[] = {
        {20, 300, Frame},    {26, 300, Frame},     {27, 300, FrameDark},   {29, 300, FrameDark},
        {29, 20, FrameDark}, {29, 570, FrameDark}, {281, 300, FrameLight}, {283, 300, FrameLight},
        {284, 300, Frame},   {289, 300, Frame},    {150, 571, FrameLight}, {150, 573, FrameLight},
        {150, 574, Frame},   {150, 579, Frame},    {25, 19, {}},           {150, 580, {}},
        {290, 300, {}},      {150, 569, {}},
    };
    // The left side runs Frame and then FrameDark towards the well, while the right and bottom
    // sides turn light next to the well. Nothing is drawn at y 19, so the frame has no top edge.
    for (const auto& c : cases)
        EXPECT_EQ(At(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST_F(PlayfieldTest, TheCoverUncoversOneBandPerRemovedRow) {
    const Rgb picture = PictureColour(2);
    for (int removed : {0, 1, 21, 22}) {
        GameAccess::State(game).Level = 2;
        // The test takes Score minus 22 at level 2 as the number of removed rows. For removed 1,
        // the picture shows down to y 44 and the cover starts at y 45.
        GameAccess::State(game).Score = 22 + removed;
        renderer.ClearScreen();
        renderer.DrawPicturePanel(Field());
        const int uncoveredTo = 20 + 25 * removed;  // first covered row
        if (removed > 0) {
            EXPECT_EQ(At(471, 21), picture) << removed;
            EXPECT_EQ(At(600, uncoveredTo - 1), picture) << removed;
        } else {
            EXPECT_EQ(At(470, 20), FrameLight);  // a cover block's top-left corner
        }
        if (removed < 22) {
            EXPECT_EQ(At(482, uncoveredTo + 12), Frame) << removed;
            EXPECT_EQ(At(482, 569 - 12), Frame) << removed;
        } else {
            // With all 22 rows removed, even the band of the lowest row, which starts at y 545,
            // shows the picture.
            EXPECT_EQ(At(600, 545), picture);
        }
    }
}

TEST_F(PlayfieldTest, ThePictureFrameHidesThePicturesLastColumnAndRow) {
    GameAccess::State(game).Level = 1;
    GameAccess::State(game).Score = 22;
    renderer.ClearScreen();
    renderer.DrawPicturePanel(Field());
    const struct {
        int x, y;
        Rgb want;
    } cases[] = {
        {460, 300, Frame},
        {467, 300, Frame},
        {468, 300, FrameDark},
        {470, 300, FrameDark},
        {471, 300, PictureColour(1)},
        {769, 569, PictureColour(1)},
        {770, 300, FrameLight},
        {772, 300, FrameLight},
        {773, 300, Frame},
        {600, 570, Frame},
        {600, 571, FrameLight},
        {600, 573, FrameLight},
        {600, 574, Frame},
        {600, 19, {}},
    };
    // The visible picture spans x 471 to 769 and y 21 to 569, and the frame's rings lie over the
    // pixels beyond.
    for (const auto& c : cases)
        EXPECT_EQ(At(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST_F(PlayfieldTest, TheFullRowFadesWhileTheOthersKeepTheirColour) {
    StakkoEngine& e = GameAccess::Engine(game);
    PlayState& st = GameAccess::State(game);
    e.Cell(3, 2) = 5;
    e.Cell(3, 3) = 5;
    const struct {
        uint8_t state;
        uint8_t fullRow;
        int32_t step;
        Rgb fullRowCentre;
    } cases[] = {
        {RowClear, 2, 1, {0, 108, 144}}, {RowClear, 2, 5, {0, 60, 80}},
        {RowClear, 2, 10, {0, 0, 0}},    {RowClear, 0, 5, KindColors[5]},
        {Playing, 2, 5, KindColors[5]},  // only the row-clear state fades
    };
    // The faded colour falls in equal steps with ClearTicks and reaches black at step 10. A
    // FullRow of 0, or any state other than RowClear, leaves the row in its kind's colour.
    for (const auto& c : cases) {
        st.GameState = c.state;
        st.FullRow = c.fullRow;
        st.ClearTicks = c.step;
        renderer.ClearScreen();
        renderer.DrawWell(Field());
        EXPECT_EQ(At(CellX(3) + 12, CellY(2) + 12), c.fullRowCentre)
            << int(c.state) << "/" << c.step;
        EXPECT_EQ(At(CellX(3) + 12, CellY(3) + 12), KindColors[5]);
    }
}

TEST_F(PlayfieldTest, CellsOutsideTheVisibleWellAreLeftOut) {
    const std::pair<int, int> outside[] = {{0, 5}, {11, 5}, {5, 0}, {5, 23}, {5, 27}};
    renderer.ClearScreen();
    for (const auto& [c, r] : outside)
        renderer.DrawWellCell(Field(), c, r, KindColors[1]);
    // Column 0, column 11, row 0 and rows above 22 are all dropped rather than drawn off the well.
    EXPECT_EQ(Lit(0, 0, 800, 600), 0);

    // A bar that has just entered shows its three lower cells only.
    StakkoEngine& e = GameAccess::Engine(game);
    PlayState& st = GameAccess::State(game);
    st.GameState = Playing;
    e.CurKind = 1;
    e.CurShape = ShapeTable[1];
    e.PieceX = SpawnX;
    e.PieceY = SpawnY;
    renderer.DrawFallingPiece(Field());
    EXPECT_EQ(Lit(0, 0, 800, 20), 0);
    const int x = CellX(SpawnX + 2);
    // The lowest lit pixel is the bottom of row 20, so the bar at spawn fills rows 22 to 20 and
    // its remaining cell lies above the visible well.
    EXPECT_EQ(Find(0, 0, 800, 600, [](Rgb c) { return c != Rgb{}; }).bottom, CellY(20) + 24);
    for (int r : {22, 21, 20})
        EXPECT_EQ(At(x + 12, CellY(r) + 12), KindColors[1]) << r;
    EXPECT_EQ(At(x + 12, CellY(19) + 12), Rgb{});
}

TEST_F(PlayfieldTest, NothingIsDrawnWhileTheDisplayIsNotReady) {
    TDXDraw closed;
    GameRenderer idle{closed, photos, figures};
    GameAccess::Engine(game).Cell(1, 1) = 3;
    GameAccess::Engine(game).NextKind = 2;
    GameAccess::Engine(game).NextShape = ShapeTable[2];
    idle.ClearScreen();
    idle.DrawWell(Field());
    idle.DrawSidePanel(Field());
    idle.DrawPicturePanel(Field());
    idle.DrawBlock(0, 0, 10, 10, KindColors[1]);
    // The closed display was never given InitDisplay, and no draw call ever gets a surface from
    // its canvas.
    EXPECT_FALSE(closed.SurfaceCanvas().HoldsSurface());
}

}  // namespace
}  // namespace velmora
