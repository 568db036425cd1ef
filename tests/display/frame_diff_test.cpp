/*
 * Checks that FrameDiff covers every changed pixel of an 800 x 600 frame with rectangles built
 * from whole 32 x 16 tiles, and that TDXDraw sends only those rectangles. The first two tests make
 * frames with a helper that flips chosen areas. They either compare Find's output with the
 * expected tiles or copy only the reported rectangles onto the old frame. The fixture tests drive
 * an open display through draw, present and repaint calls and count what was sent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/stand_ins/null_ports.h"
#include "media/display/dxdraw.h"
#include "media/display/frame_diff.h"

// Finding the changed rectangles of a frame, and the display sending only those.

namespace velmora {
namespace {

// Tiles at the right edge end exactly at 800, since 800 = 25 x 32; the bottom tiles are cut to 8
// rows, since 600 is not a multiple of 16.
constexpr int W = 800;
constexpr int H = 600;

using Frame = std::vector<uint32_t>;

struct Change {
    int x, y, w, h;
};

// Returns a copy of base with each listed area XORed with 0x00FFFFFF, which changes every pixel in
// it whatever its colour; an area listed twice would flip back, so the cases keep their areas
// apart.
Frame With(const Frame& base, std::initializer_list<Change> changes) {
    Frame f = base;
    for (const Change& c : changes) {
        for (int y = c.y; y < c.y + c.h; ++y) {
            for (int x = c.x; x < c.x + c.w; ++x)
                f[static_cast<size_t>(y) * W + x] ^= 0x00FFFFFFu;
        }
    }
    return f;
}

// Runs one Find over a fresh FrameDiff; the output is given room for MaxRects rectangles before
// Find appends to it.
std::vector<FrameRect> Diff(const Frame& now, const Frame& shown) {
    FrameDiff diff(W, H);
    std::vector<FrameRect> out;
    out.reserve(diff.MaxRects());
    diff.Find(now.data(), shown.data(), out);
    return out;
}

bool Same(const FrameRect& a, const FrameRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST(FrameDiffTest, CoversEachChangeWithWholeTiles) {
    const Frame shown(static_cast<size_t>(W) * H, 0x00102030u);
    struct Case {
        const char* what;
        std::initializer_list<Change> changes;
        std::vector<FrameRect> rects;
    };
    // Pixel (33, 17) lies in the tile at (32, 16); the cell over 30..54 x 20..44 touches tiles at
    // x 0 and 32 and y 16 and 32, which join into one 64 x 32 rectangle; tiles one below another
    // join only when their spans match, as the next-to-last case shows.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"one pixel", {{33, 17, 1, 1}}, {{32, 16, 32, 16}}},
        {"the last pixel", {{799, 599, 1, 1}}, {{768, 592, 32, 8}}},
        {"a cell across four tiles", {{30, 20, 25, 25}}, {{0, 16, 64, 32}}},
        {"two far apart in one band",
         {{5, 5, 2, 2}, {700, 5, 2, 2}},
         {{0, 0, 32, 16}, {672, 0, 32, 16}}},
        {"a column down the frame", {{400, 0, 1, 600}}, {{384, 0, 32, 600}}},
        {"spans of different widths one below the other",
         {{0, 0, 64, 16}, {0, 16, 32, 16}},
         {{0, 0, 64, 16}, {0, 16, 32, 16}}},
        {"the whole frame", {{0, 0, 800, 600}}, {{0, 0, 800, 600}}},
    };
    for (const Case& c : cases) {
        const std::vector<FrameRect> got = Diff(With(shown, c.changes), shown);
        ASSERT_EQ(got.size(), c.rects.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(Same(got[i], c.rects[i]))
                << c.what << ": rect " << i << " is " << got[i].x << "," << got[i].y << " "
                << got[i].w << "x" << got[i].h;
        }
    }
}

TEST(FrameDiffTest, SendingTheRectanglesTurnsTheShownFrameIntoTheNewOne) {
    Frame shown(static_cast<size_t>(W) * H, 0);
    LcgRandom random(5);
    auto next = [&random](int n) { return random.Random(n); };
    // Each frame starts from what was shown and scatters random boxes of changed pixels; after
    // only the reported rectangles are copied onto shown, shown must equal now, so no changed
    // pixel may lie outside them.
    for (int frame = 0; frame < 50; ++frame) {
        Frame now = shown;
        for (int k = next(12); k > 0; --k) {
            const int x = next(W), y = next(H);
            const int w = 1 + next(W - x), h = 1 + next(std::min(60, H - y));
            for (int yy = y; yy < y + h; ++yy) {
                // Stepping by 1 + next(40) changes pixels sparsely, so changed tiles can lie apart
                // within one box.
                for (int xx = x; xx < x + w; xx += 1 + next(40))
                    now[static_cast<size_t>(yy) * W + xx] = static_cast<uint32_t>(next(1 << 24));
            }
        }
        const std::vector<FrameRect> rects = Diff(now, shown);
        // The count must fit the room that Diff reserves.
        ASSERT_LE(rects.size(), FrameDiff(W, H).MaxRects());
        for (const FrameRect& r : rects) {
            for (int y = r.y; y < r.y + r.h; ++y) {
                for (int x = r.x; x < r.x + r.w; ++x)
                    shown[static_cast<size_t>(y) * W + x] = now[static_cast<size_t>(y) * W + x];
            }
        }
        ASSERT_TRUE(shown == now) << "frame " << frame;
    }
}

class SentRectsTest : public testing::Test {
  protected:
    SentRectsTest() { display.InitDisplay(); }
    // Draws a filled 4 x 4 square through the surface canvas and releases it; TColor holds red in
    // its low byte, so 0x0000FF reads back as Rgb{255, 0, 0}.
    void Square(int x, int y, TColor colour) {
        TCanvas& canvas = display.SurfaceCanvas();
        canvas.Brush.Color = colour;
        canvas.Pen.Color = colour;
        canvas.Rectangle(x, y, x + 4, y + 4);
        display.ReleaseCanvas(canvas);
    }
    size_t Sent() const { return display.LastSentRects().size(); }
    TDXDraw display;
};

TEST_F(SentRectsTest, SendsOnlyWhatDiffersFromTheShownFrame) {
    EXPECT_EQ(display.SentPixels(), 800u * 600u);  // the new surface's black, whole
    display.FillSurface(0);
    Square(100, 100, 0x0000FF);
    display.PresentFrame();
    ASSERT_EQ(Sent(), 1u);
    // The square over 100..103 sits inside one tile, x 96..127 and y 96..111, so 32 x 16 = 512
    // pixels are added.
    EXPECT_EQ(display.SentPixels(), 800u * 600u + 32u * 16u);

    // Drawn again the same: compared and found equal, nothing sent.
    display.FillSurface(0);
    Square(100, 100, 0x0000FF);
    display.PresentFrame();
    EXPECT_EQ(Sent(), 0u);

    // Nothing drawn since the last present: nothing to compare or send.
    display.PresentFrame();
    EXPECT_EQ(Sent(), 0u);

    // The square moves: its old and new places.
    display.FillSurface(0);
    Square(300, 100, 0x0000FF);
    display.PresentFrame();
    // The old place lies in tile (96, 96) and the new one in tile (288, 96): two rectangles.
    EXPECT_EQ(Sent(), 2u);
    EXPECT_EQ(display.FramePixel(301, 101), (Rgb{255, 0, 0}));
    EXPECT_EQ(display.FramePixel(101, 101), Rgb{});

    // A repaint sends the whole frame, whatever the window shows now.
    display.Repaint();
    ASSERT_EQ(Sent(), 1u);
    EXPECT_EQ(display.LastSentRects()[0].w * display.LastSentRects()[0].h, 800 * 600);
}

TEST_F(SentRectsTest, FullScreenFramesAreComparedAfterTheirConversion) {
    display.ReleaseDisplay();
    display.SetFullScreen(true);
    display.InitDisplay();
    display.FillSurface(0);
    Square(10, 10, 0x00FF00);
    display.PresentFrame();
    EXPECT_EQ(Sent(), 1u);
    // A colour that differs from the last only below 16-bit precision looks the same.
    display.FillSurface(0);
    Square(10, 10, 0x01FF01);
    display.PresentFrame();
    EXPECT_EQ(Sent(), 0u);
    // The frame kept for comparing holds the colour as converted, the same as the surface reads
    // back.
    EXPECT_EQ(display.FramePixel(11, 11), display.PixelRgb(11, 11));
}

}  // namespace
}  // namespace velmora
