#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "media/display/draw_mask.h"
#include "media/display/dxdraw.h"
#include "test_images.h"

// A frame drawn again only in some areas must show in their cells exactly what a whole
// drawing shows, keep the frame before everywhere else, and be sent as that frame.

namespace velmora {
namespace {

using test::Coded;
using test::MakeItem;

class DrawingInPartsTest : public testing::Test {
  protected:
    DrawingInPartsTest()
        : list_({MakeItem(100, 100, Coded),
                 MakeItem(
                     30, 20,
                     [](int x, int y) { return (x + y) % 3 == 0 ? Rgb{} : Coded(x * 7, y * 9); },
                     true)}) {
        for (TDXDraw* d : {&whole_, &parts_}) {
            d->BindImageList(list_);
            d->InitDisplay();
        }
    }

    // Every kind of drawing the screens use, placed by `shift` so two scenes differ
    // everywhere: a fill, a rectangle, lines, text with a clear and a solid brush (its edges
    // mixed with what lies below), plain and keyed images, and images turned at several
    // angles, some reaching past the surface's edges.
    void Scene(TDXDraw& d, int shift) {
        d.FillSurface(d.ColorToPixel(0x202020 + shift));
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

    std::vector<uint32_t> Back(const TDXDraw& d) const {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                pixels.push_back(d.Pixel(x, y));
        return pixels;
    }

    TDXImageList list_;
    TDXDraw whole_;
    TDXDraw parts_;
};

TEST_F(DrawingInPartsTest, AreasShowTheWholeDrawingAndTheRestKeepsTheFrameBefore) {
    // Odd sizes and places: cutting text, lines, images and turned images anywhere, two
    // overlapping, one reaching past the surface.
    const std::array<FrameRect, 5> areas = {
        FrameRect{0, 0, 1, 600}, FrameRect{61, 97, 83, 13}, FrameRect{330, 240, 91, 211},
        FrameRect{400, 300, 77, 5}, FrameRect{700, 550, 300, 300}};
    Scene(parts_, 0);
    parts_.PresentFrame();
    const std::vector<uint32_t> before = Back(parts_);
    Scene(whole_, 9);
    whole_.PresentFrame();
    const std::vector<uint32_t> after = Back(whole_);

    ASSERT_TRUE(parts_.BeginFrameInParts(areas));
    Scene(parts_, 9);
    parts_.PresentFrame();
    DrawMask cells;
    cells.Clear();
    for (const FrameRect& area : areas)
        cells.Add(area);

    const std::vector<uint32_t> got = Back(parts_);
    int differences = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const bool inside = cells.Marked(x / DrawMask::CellWidth, y / DrawMask::CellHeight);
            const size_t i = static_cast<size_t>(y) * 800 + static_cast<size_t>(x);
            const uint32_t want = inside ? after[i] : before[i];
            if (got[i] != want && ++differences < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
            if (parts_.FramePixel(x, y) != parts_.PixelRgb(x, y) && ++differences < 5)
                ADD_FAILURE() << "presented pixel (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(differences, 0);

    // What was sent turns the frame before into this one.
    std::vector<uint32_t> window = before;
    for (const FrameRect& r : parts_.LastSentRects()) {
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                window[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)] =
                    got[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)];
    }
    EXPECT_TRUE(window == got);
    EXPECT_LT(parts_.LastSentRects().size(), 20u);
}

TEST_F(DrawingInPartsTest, OnlyAFrameStillOnTheScreenCanBeDrawnInParts) {
    const std::array<FrameRect, 1> area = {FrameRect{10, 10, 50, 50}};
    // A new back surface holds the black the window was sent: that is the shown frame.
    EXPECT_TRUE(parts_.BeginFrameInParts(area));
    parts_.PresentFrame();
    // Drawn on but not presented: the back surface no longer holds the shown frame.
    Scene(parts_, 0);
    EXPECT_FALSE(parts_.BeginFrameInParts(area));
    parts_.PresentFrame();
    // The 16-bit full-screen surface is converted before it is compared: drawn whole.
    parts_.ReleaseDisplay();
    parts_.SetFullScreen(true);
    parts_.InitDisplay();
    Scene(parts_, 0);
    parts_.PresentFrame();
    EXPECT_FALSE(parts_.BeginFrameInParts(area));
}

}  // namespace
}  // namespace velmora
