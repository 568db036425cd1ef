/*
 * Tests drawing and text on the canvas of a TDXDraw back surface. The fixture calls InitDisplay,
 * takes SurfaceCanvas, and gives the canvas back with ReleaseCanvas on teardown; At reads a pixel
 * word, Px turns a TColor into the word for the display's format, and Ink finds the box of pixels
 * that differ from a background. Tests draw rectangles, lines and text, then probe single pixels
 * or the ink box; undrawn pixels read as 0. The last test checks the canvas holds the surface only
 * from its first use until ReleaseCanvas.
 */
#include <gtest/gtest.h>

#include "media/display/dxdraw.h"
#include "media/display/text_engine.h"

namespace velmora {
namespace {

constexpr TColor Blue = 0xFF0000;
constexpr TColor Green = 0x00FF00;
constexpr TColor Red = 0x0000FF;

class CanvasTest : public testing::Test {
  protected:
    CanvasTest() {
        display_.InitDisplay();
        // canvas_ is the address of the canvas display_ hands out, so display_ must outlive its
        // use; the destructor releases it.
        canvas_ = &display_.SurfaceCanvas();
    }
    ~CanvasTest() override { display_.ReleaseCanvas(*canvas_); }

    uint32_t At(int x, int y) const { return display_.BackSurface().At(x, y); }
    // Surface pixels are compared as words in the display's format, so colours go through
    // ColorToRgb and RgbToPixel first.
    uint32_t Px(TColor c) const { return RgbToPixel(ColorToRgb(c), display_.Format()); }

    // The box of pixels that differ from the background in an area.
    struct Box {
        // The start values lie beyond any coordinate so the first inked pixel sets all four; an
        // area with no ink keeps right and bottom at -1.
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    };
    // x2 and y2 are exclusive; every pixel not equal to background widens the box.
    Box Ink(int x1, int y1, int x2, int y2, uint32_t background) const {
        Box box;
        for (int y = y1; y < y2; ++y) {
            for (int x = x1; x < x2; ++x) {
                if (At(x, y) == background) continue;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
        return box;
    }

    TDXDraw display_;
    TCanvas* canvas_ = nullptr;
};

TEST_F(CanvasTest, RectangleBorderInPenInsideInBrushOrLeftAlone) {
    canvas_->Pen.Color = Red;
    canvas_->Brush.Color = Green;
    canvas_->Rectangle(10, 10, 15, 14);  // covers x 10..14, y 10..13
    EXPECT_EQ(At(10, 10), Px(Red));
    EXPECT_EQ(At(14, 13), Px(Red));
    EXPECT_EQ(At(12, 11), Px(Green));
    // Right and bottom edges are exclusive: x 15 and y 14 stay untouched.
    EXPECT_EQ(At(15, 12), 0u);
    EXPECT_EQ(At(12, 14), 0u);

    // With a clear brush only the border is drawn; the inside keeps 0.
    canvas_->Brush.Style = bsClear;
    canvas_->Rectangle(20, 20, 25, 25);
    EXPECT_EQ(At(20, 22), Px(Red));
    EXPECT_EQ(At(22, 22), 0u);

    // At 2 x 2 the border is all there is: the dot of an empty well cell.
    canvas_->Brush.Style = bsSolid;
    canvas_->Rectangle(30, 30, 32, 32);
    // p covers the four pixels of the 2 x 2 square: p % 2 is x, p / 2 is y.
    for (int p : {0, 1, 2, 3})
        EXPECT_EQ(At(30 + p % 2, 30 + p / 2), Px(Red));
    EXPECT_EQ(At(32, 32), 0u);

    canvas_->Rectangle(40, 40, 40, 45);  // no width: nothing
    EXPECT_EQ(At(40, 42), 0u);
}

TEST_F(CanvasTest, LinesLeaveOutTheirEndPoint) {
    canvas_->Pen.Color = Red;
    canvas_->MoveTo(10, 10);
    canvas_->LineTo(15, 10);
    canvas_->LineTo(15, 5);
    EXPECT_EQ(canvas_->PenPos().X, 15);
    EXPECT_EQ(canvas_->PenPos().Y, 5);
    // Leftmost ink at 10 shows the first line includes its start point.
    EXPECT_EQ(Ink(0, 0, 40, 40, 0).left, 10);
    EXPECT_EQ(At(14, 10), Px(Red));
    EXPECT_EQ(At(15, 10), Px(Red));  // the corner comes from the second line
    EXPECT_EQ(At(15, 6), Px(Red));
    // (15, 5) is the last end point and is left out.
    EXPECT_EQ(At(15, 5), 0u);

    // A slanted line: one pixel per column, the end point left out.
    canvas_->MoveTo(100, 100);
    canvas_->LineTo(104, 102);
    int count = 0;
    for (int y = 95; y < 110; ++y) {
        for (int x = 95; x < 110; ++x)
            count += At(x, y) != 0;
    }
    // From (100, 100) to (104, 102) spans 4 columns before the end point, so 4 pixels.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(At(100, 100), Px(Red));
    EXPECT_EQ(At(104, 102), 0u);
}

TEST_F(CanvasTest, DrawingIsCutAtTheSurfaceEdges) {
    canvas_->Pen.Color = Red;
    canvas_->Brush.Color = Green;
    // Both rectangles and the line run past the surface edges; only their on-surface parts must
    // show.
    canvas_->Rectangle(-5, -5, 3, 3);
    canvas_->Rectangle(795, 595, 900, 700);
    canvas_->MoveTo(-10, 599);
    canvas_->LineTo(900, 599);
    EXPECT_EQ(At(0, 0), Px(Green));
    // (2, 2) is the last column and row inside (-5, -5, 3, 3), so the border lands there.
    EXPECT_EQ(At(2, 2), Px(Red));
    // (799, 598) lies inside the second rectangle, whose right and bottom borders fall beyond the
    // surface.
    EXPECT_EQ(At(799, 598), Px(Green));
    // The line at y 599 is drawn over the second rectangle, from x 0 on.
    EXPECT_EQ(At(0, 599), Px(Red));
}

TEST(TextEngineTest, PointsBecomePixelsAt96PerInch) {
    // Pixels = points x 96 / 72, rounded to nearest: 8 gives 10.67, so 11; 10 gives 13.33, so 13;
    // 14 gives 18.67, so 19.
    const std::pair<int, int> cases[] = {{8, 11}, {10, 13}, {12, 16}, {14, 19}};
    for (const auto& [points, pixels] : cases) {
        EXPECT_EQ(TextEngine::PixelSize(points), pixels) << points;
    }
}

TEST_F(CanvasTest, MeasuresTextInTheCurrentFont) {
    canvas_->Font.Name = "Curier";  // not on the system: the nearest face stands in
    canvas_->Font.Size = 12;
    const int regular = canvas_->TextWidth("High Score");
    EXPECT_GT(regular, 40);
    // An empty string measures zero.
    EXPECT_EQ(canvas_->TextWidth(""), 0);
    EXPECT_LT(canvas_->TextWidth("High"), regular);
    const int height12 = canvas_->TextHeight("x");
    EXPECT_GE(height12, 16);
    canvas_->Font.Style = fsBold;
    // Bold widens the same text.
    EXPECT_GT(canvas_->TextWidth("High Score"), regular);
    canvas_->Font.Size = 10;
    // A smaller size gives a shorter line height.
    EXPECT_LT(canvas_->TextHeight("x"), height12);
}

TEST_F(CanvasTest, TextKeepsTheBackgroundWhenTheBrushIsClear) {
    display_.FillSurface(Px(Blue));
    canvas_->Font.Name = "Curier";
    canvas_->Font.Size = 12;
    canvas_->Font.Color = Green;
    canvas_->Brush.Style = bsClear;
    canvas_->TextOut(100, 100, "Level: 10");
    const int w = canvas_->TextWidth("Level: 10");
    const int h = canvas_->TextHeight("Level: 10");
    // Ink is searched over an area wider than the text box, so stray pixels outside it would be
    // found.
    const Box ink = Ink(80, 80, 300, 150, Px(Blue));
    EXPECT_GE(ink.left, 100);
    EXPECT_LE(ink.right, 100 + w);
    EXPECT_GE(ink.top, 100);
    EXPECT_LE(ink.bottom, 100 + h);
    int solid = 0;
    int untouched = 0;
    for (int y = 100; y < 100 + h; ++y) {
        for (int x = 100; x < 100 + w; ++x) {
            solid += At(x, y) == Px(Green);
            untouched += At(x, y) == Px(Blue);
        }
    }
    EXPECT_GT(solid, 20);
    // More than half the text box stays blue, so the clear brush left the background.
    EXPECT_GT(untouched, w * h / 2);

    // A solid brush fills the character cells.
    canvas_->Brush.Style = bsSolid;
    canvas_->Brush.Color = Red;
    canvas_->TextOut(100, 300, "Level: 10");
    // Both corners of the text box take the brush colour, and the pixel just right of it does not.
    EXPECT_EQ(At(100, 300), Px(Red));
    EXPECT_EQ(At(100 + w - 1, 300 + h - 1), Px(Red));
    EXPECT_EQ(At(100 + w, 300), Px(Blue));
}

TEST_F(CanvasTest, UnderlineAddsALineBelowTheText) {
    canvas_->Font.Name = "Curier";
    canvas_->Font.Size = 10;
    canvas_->Font.Color = Green;
    canvas_->Brush.Style = bsClear;
    canvas_->TextOut(100, 100, "velmora");
    canvas_->Font.Style = fsUnderline;
    canvas_->TextOut(100, 200, "velmora");
    const Box plain = Ink(90, 90, 300, 140, 0);
    const Box underlined = Ink(90, 190, 300, 240, 0);
    // Each bottom is measured from its own line's top, so the underline has to reach lower.
    EXPECT_GT(underlined.bottom - 200, plain.bottom - 100);
}

TEST_F(CanvasTest, HoldsTheSurfaceFromTheFirstUseToTheRelease) {
    canvas_->Font.Size = 14;
    canvas_->Pen.Color = Red;
    // Setting Font and Pen does not take the surface; TextWidth does.
    EXPECT_FALSE(canvas_->HoldsSurface());
    canvas_->TextWidth("x");
    EXPECT_TRUE(canvas_->HoldsSurface());
    display_.ReleaseCanvas(*canvas_);
    EXPECT_FALSE(canvas_->HoldsSurface());
    EXPECT_EQ(canvas_->Font.Size, 14);  // settings outlive the release
}

}  // namespace
}  // namespace velmora
