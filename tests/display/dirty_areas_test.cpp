/*
 * Checks how DirtyAreas turns marked rectangles into whole cells joined into rectangles, first
 * against hand-worked cases and then against random marks. A fixture then draws the same scene
 * through TDXDraw onto a HeadlessScreen and compares the back surface and the screen's frame pixel
 * by pixel. The expectations put cells at 16 by 8 pixels on the 800 x 600 frame. Each display test
 * sets its marks with MakeDirty before drawing and presents after, since only marked cells are
 * drawn and sent.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/stand_ins/null_ports.h"
#include "media/display/dirty_areas.h"
#include "media/display/dxdraw.h"
#include "media/display/headless_screen.h"
#include "test_images.h"

// The one way the display knows what changed: marked parts are drawn, the rest of the back
// surface keeps the frame sent, and only the marked parts are sent.

namespace velmora {
namespace {

using test::Coded;
using test::MakeItem;

// The full frame, used both to mark everything and as the single rectangle a repaint must send.
constexpr FrameRect Whole{0, 0, 800, 600};

// A fresh DirtyAreas per call keeps one case's marks out of the next; the span is copied because
// it views storage owned by the local object, which is gone on return.
std::vector<FrameRect> RectsOf(std::initializer_list<FrameRect> marks) {
    DirtyAreas dirty;
    for (const FrameRect& m : marks)
        dirty.Mark(m);
    const std::span<const FrameRect> rects = dirty.Rects();
    return {rects.begin(), rects.end()};
}

// Compares all four fields so a failure can print which rectangle differs.
bool Same(const FrameRect& a, const FrameRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST(DirtyAreasTest, MarksBecomeWholeCellsJoinedIntoRectangles) {
    struct Case {
        const char* what;
        std::initializer_list<FrameRect> marks;
        std::vector<FrameRect> rects;
    };
    // Worked case: {30, 20, 25, 25} spans x 30..54, columns 1..3, so x 16 and w 48, and y 20..44,
    // rows 2..5, so y 16 and h 32. The one reaching past the frame is clipped to x 0..29 and y
    // 590..599, giving {0, 584, 32, 16}. Runs of different widths stay two rectangles.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"an empty mark", {{40, 40, 0, 9}}, {}},
        {"one pixel", {{17, 9, 1, 1}}, {{16, 8, 16, 8}}},
        {"the last pixel", {{799, 599, 1, 1}}, {{784, 592, 16, 8}}},
        {"a well cell across cells", {{30, 20, 25, 25}}, {{16, 16, 48, 32}}},
        {"two far apart in one row",
         {{5, 5, 2, 2}, {700, 5, 2, 2}},
         {{0, 0, 16, 8}, {688, 0, 16, 8}}},
        {"overlapping marks", {{0, 0, 20, 8}, {10, 0, 30, 8}}, {{0, 0, 48, 8}}},
        {"runs of different widths one below the other",
         {{0, 0, 64, 8}, {0, 8, 32, 8}},
         {{0, 0, 64, 8}, {0, 8, 32, 8}}},
        {"reaching past the frame", {{-50, 590, 80, 100}}, {{0, 584, 32, 16}}},
        {"the whole frame", {{0, 0, 800, 600}}, {{0, 0, 800, 600}}},
    };
    for (const Case& c : cases) {
        const std::vector<FrameRect> got = RectsOf(c.marks);
        // Asserting the count first keeps the loop below from indexing past either vector.
        ASSERT_EQ(got.size(), c.rects.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(Same(got[i], c.rects[i]))
                << c.what << ": rect " << i << " is " << got[i].x << "," << got[i].y << " "
                << got[i].w << "x" << got[i].h;
        }
    }
}

// For random marks, every marked cell must be covered exactly once and every unmarked cell not at
// all, so the rectangles neither overlap nor spill.
TEST(DirtyAreasTest, TheRectanglesCoverEveryMarkedCellOnceAndNothingElse) {
    // A fixed seed makes every round reproducible; the offsets of 50 let some marks start before
    // the frame's edge.
    LcgRandom random(5);
    for (int round = 0; round < 50; ++round) {
        DirtyAreas dirty;
        for (int k = random.Random(12); k > 0; --k) {
            dirty.Mark(FrameRect{random.Random(900) - 50, random.Random(700) - 50,
                                 random.Random(200), random.Random(120)});
        }
        // One counter per cell, laid out row by row like the Marked(column, row) lookup below.
        std::vector<int> covered(DirtyAreas::Columns * DirtyAreas::Rows, 0);
        for (const FrameRect& r : dirty.Rects()) {
            // Stepping by whole cells counts each cell once only because every rectangle starts
            // and ends on cell boundaries.
            for (int y = r.y; y < r.y + r.h; y += DirtyAreas::CellHeight)
                for (int x = r.x; x < r.x + r.w; x += DirtyAreas::CellWidth)
                    ++covered[static_cast<size_t>(y / DirtyAreas::CellHeight * DirtyAreas::Columns +
                                                  x / DirtyAreas::CellWidth)];
        }
        for (int row = 0; row < DirtyAreas::Rows; ++row) {
            for (int c = 0; c < DirtyAreas::Columns; ++c) {
                ASSERT_EQ(covered[static_cast<size_t>(row * DirtyAreas::Columns + c)],
                          dirty.Marked(c, row) ? 1 : 0)
                    << "round " << round << ", cell " << c << "," << row;
            }
        }
    }
}

class MarkedDrawingTest : public testing::Test {
  protected:
    MarkedDrawingTest()
        : list_({MakeItem(100, 100, Coded),
                 MakeItem(
                     30, 20,
                     [](int x, int y) { return (x + y) % 3 == 0 ? Rgb{} : Coded(x * 7, y * 9); },
                     true)}) {
        // The output is attached before InitDisplay, so the new surface's black is sent to the
        // screen at once.
        display_.AttachOutput(screen_);
        display_.BindImageList(list_);
        display_.InitDisplay();
    }

    // Every kind of drawing the screens use, placed by `shift` so two scenes differ
    // everywhere: a fill, a rectangle, lines, text with a clear and a solid brush (its edges
    // mixed with what lies below), plain and keyed images, and images turned at several
    // angles, some reaching past the surface's edges.
    void Scene(int shift) {
        TDXDraw& d = display_;
        // The fill colour moves with shift, so even the background differs between two scenes.
        d.FillSurface(RgbToPixel(ColorToRgb(0x202020 + static_cast<TColor>(shift)), d.Format()));
        TCanvas& c = d.SurfaceCanvas();
        c.Brush.Style = bsSolid;
        c.Brush.Color = 0x00A0FF;
        c.Pen.Color = 0xFFFFFF;
        c.Rectangle(40 + shift, 30, 300, 200 + shift);
        c.MoveTo(5, 590);
        c.LineTo(790 - shift, 10);
        c.Font.Size = 14;
        c.Font.Color = 0x00FFFF;
        c.Brush.Style = bsClear;
        c.TextOut(60 + shift, 100, "Velmora wavy glyphs");
        c.Brush.Style = bsSolid;
        c.TextOut(500, 400 + shift, "Solid");
        d.ReleaseCanvas(c);
        d.DrawImage(list_.Item(0), 350 + shift, 250, 0);
        d.DrawImage(list_.Item(1), 120, 160 + shift, 0);
        for (int k = 0; k < 6; ++k) {
            d.DrawImageRotated(list_.Item(k % 2), -20 + 160 * k + shift, 300 + 50 * (k % 3),
                               90 - 7 * k, 70 + 5 * k, 0, 0.5, 0.5, 37 * k + shift);
        }
    }

    std::vector<uint32_t> Back() const {
        const PixelSurface& s = display_.BackSurface();
        return s.Pixels;
    }
    std::vector<uint32_t> Shown() const {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x)
                pixels.push_back(RgbToPixel(screen_.FramePixel(x, y), SurfaceFormat::Xrgb8888));
        }
        return pixels;
    }

    TDXImageList list_;
    HeadlessScreen screen_;
    TDXDraw display_;
};

TEST_F(MarkedDrawingTest, MarkedCellsShowTheWholeDrawingAndTheRestKeepsTheFrameSent) {
    // The new surface is marked whole, so this first scene is drawn everywhere and its back
    // surface is the complete scene-9 frame.
    Scene(9);
    display_.PresentFrame();
    const std::vector<uint32_t> after = Back();
    // Scene 0 must also be drawn everywhere to give a complete frame to compare against.
    display_.MakeDirty(Whole);
    Scene(0);
    display_.PresentFrame();
    const std::vector<uint32_t> before = Back();
    // The shown window must match the back surface, so "before" is also what the screen holds.
    ASSERT_TRUE(Shown() == before);

    // Odd sizes and places: cutting text, lines, images and turned images anywhere, two
    // overlapping, one reaching past the surface.
    const std::array<FrameRect, 5> areas = {
        FrameRect{0, 0, 1, 600}, FrameRect{61, 97, 83, 13}, FrameRect{330, 240, 91, 211},
        FrameRect{400, 300, 77, 5}, FrameRect{700, 550, 300, 300}};
    // A separate DirtyAreas mirrors the marks to say which cells the display should have drawn
    // again.
    DirtyAreas cells;
    for (const FrameRect& area : areas) {
        display_.MakeDirty(area);
        cells.Mark(area);
    }
    Scene(9);
    display_.PresentFrame();

    const std::vector<uint32_t> got = Back();
    int differences = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const bool inside = cells.Marked(x / DirtyAreas::CellWidth, y / DirtyAreas::CellHeight);
            const size_t i = static_cast<size_t>(y) * 800 + static_cast<size_t>(x);
            // Every difference is counted, but only the first four are reported to keep the output
            // short.
            if (got[i] != (inside ? after[i] : before[i]) && ++differences < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(differences, 0);
    // What was sent turned the frame before into this one.
    EXPECT_TRUE(Shown() == got);
    // The five areas join into a handful of rectangles; 20 bounds that count.
    EXPECT_LT(screen_.LastSentRects().size(), 20u);
}

TEST_F(MarkedDrawingTest, OnlyWhatWasMarkedIsDrawnAndSent) {
    // SentPixels keeps a running total across presents.
    EXPECT_EQ(screen_.SentPixels(), 800u * 600u);  // the new surface's black, whole
    Scene(0);
    display_.PresentFrame();  // marked whole by the new surface
    EXPECT_EQ(screen_.SentPixels(), 2u * 800u * 600u);

    // Nothing marked: the drawing reaches nothing and nothing is sent.
    Scene(5);
    display_.PresentFrame();
    EXPECT_TRUE(screen_.LastSentRects().empty());
    EXPECT_EQ(screen_.SentPixels(), 2u * 800u * 600u);

    // The 4 x 4 mark at 100, 100 stays within column 6 (x 96..111) and row 12 (y 96..103), so
    // exactly one 16 x 8 rectangle is sent.
    display_.MakeDirty(FrameRect{100, 100, 4, 4});
    Scene(5);
    display_.PresentFrame();
    ASSERT_EQ(screen_.LastSentRects().size(), 1u);
    EXPECT_TRUE(Same(screen_.LastSentRects()[0], FrameRect{96, 96, 16, 8}));
    EXPECT_TRUE(Shown() == Back());

    // A repaint sends the whole frame, whatever the window shows now.
    display_.Repaint();
    ASSERT_EQ(screen_.LastSentRects().size(), 1u);
    EXPECT_TRUE(Same(screen_.LastSentRects()[0], Whole));
}

TEST_F(MarkedDrawingTest, FullScreenSendsItsMarkedPartsIn16BitColours) {
    // The display is released before switching to full screen and opened again, so the new surface
    // takes the 16-bit format.
    display_.ReleaseDisplay();
    display_.SetFullScreen(true);
    display_.InitDisplay();
    EXPECT_TRUE(screen_.FullScreen());
    Scene(0);
    display_.PresentFrame();
    display_.MakeDirty(FrameRect{330, 240, 91, 211});
    Scene(9);
    display_.PresentFrame();
    const PixelSurface& back = display_.BackSurface();
    // Every third pixel is sampled; the screen turns the 16-bit values back into colours that must
    // equal the back surface's own.
    for (int y = 0; y < 600; y += 3) {
        for (int x = 0; x < 800; x += 3)
            ASSERT_EQ(screen_.FramePixel(x, y), back.RgbAt(x, y)) << x << "," << y;
    }
}

}  // namespace
}  // namespace velmora
