/*
 * Checks TDXDraw's image drawing on the back surface: plain and colour-keyed copies, clipping at
 * the 800 x 600 edges, rotated and stretched drawing, and the box ImageRotatedBox reports. The
 * fixture binds a list of six generated images. Each test opens the display over a blue fill,
 * draws, and reads pixels back. Most checks go through AreaShows, which also requires the rest of
 * the 400 x 400 corner to stay blue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "media/display/dxdraw.h"
#include "test_images.h"

namespace velmora {
namespace {

using test::Coded;
using test::MakeItem;

// The fill every test starts from; any pixel the drawing left alone reads as this.
const Rgb Blue{0, 0, 255};

// A figure on a keyed ground, off the image's centre, as the title's figures are.
Rgb Shape(int x, int y) {
    return x >= 31 && x < 44 && y >= 7 && y < 40 ? test::Coded(x, y) : Rgb{};
}

class ImageDrawingTest : public testing::Test {
  protected:
    // Items in order: coded 100 x 100, opaque; 10 x 10 with its left five columns on the key; 2 x
    // 1, near-black then red, keyed; a 300 x 550 coded photo; the shape keyed and not keyed. Every
    // keyed item uses MakeItem's default key Rgb{}.
    ImageDrawingTest()
        : list_({MakeItem(100, 100, Coded),
                 MakeItem(
                     10, 10,
                     [](int x, int) {
                         return x < 5 ? Rgb{} : Rgb{255, 0, 0};
                     },
                     true),
                 MakeItem(
                     2, 1,
                     [](int x, int) {
                         return x == 0 ? Rgb{3, 3, 3} : Rgb{255, 0, 0};
                     },
                     true),
                 MakeItem(300, 550, [](int x, int y) { return Coded(x % 256, y % 256); }),
                 MakeItem(60, 50, Shape, true), MakeItem(60, 50, Shape)}) {
        display_.BindImageList(list_);
    }

    void Open(bool fullScreen = false) {
        if (fullScreen) display_.SetFullScreen(true);
        display_.InitDisplay();
        // FillSurface takes a pixel in the surface's own format, so blue is converted first;
        // calling Open again puts the next drawing of a test on a fresh blue surface.
        display_.FillSurface(RgbToPixel(Blue, display_.Format()));
    }

    const ImageItem& coded() const { return list_.Item(0); }
    const ImageItem& keyed() const { return list_.Item(1); }
    const ImageItem& nearBlack() const { return list_.Item(2); }
    const ImageItem& photo() const { return list_.Item(3); }
    const ImageItem& shape() const { return list_.Item(4); }
    const ImageItem& shapeWhole() const { return list_.Item(5); }  // the same, not keyed

    // Whether every pixel of the area shows what `expected` says, and everything else of
    // the 400 x 400 test corner stays blue.
    template <typename Expected>
    ::testing::AssertionResult AreaShows(int x1, int y1, int x2, int y2, Expected expected) {
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 400; ++x) {
                const bool inside = x >= x1 && x < x2 && y >= y1 && y < y2;
                const Rgb want = inside ? expected(x, y) : Blue;
                const Rgb got = display_.BackSurface().RgbAt(x, y);
                if (got != want) {
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") is " << int(got.r) << ","
                           << int(got.g) << "," << int(got.b) << " not " << int(want.r) << ","
                           << int(want.g) << "," << int(want.b);
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    TDXImageList list_;
    TDXDraw display_;
};

TEST_F(ImageDrawingTest, OpaqueImagesCoverTheirRectangleKeyedOnesLetTheBackgroundThrough) {
    Open();
    display_.DrawImage(coded(), 20, 30, 0);
    EXPECT_TRUE(AreaShows(20, 30, 120, 130, [](int x, int y) { return Coded(x - 20, y - 30); }));
    Open();
    display_.DrawImage(keyed(), 20, 30, 0);
    // Columns 20..24 hold the key and stay blue, so only 25..29 show red.
    EXPECT_TRUE(AreaShows(25, 30, 30, 40, [](int, int) { return Rgb{255, 0, 0}; }));
}

TEST_F(ImageDrawingTest, TheKeyIsComparedInTheSurfaceFormat) {
    // (3, 3, 3) differs from black in 32 bits but becomes black in 16.
    Open(false);
    display_.DrawImage(nearBlack(), 0, 0, 0);
    EXPECT_EQ(display_.BackSurface().RgbAt(0, 0), (Rgb{3, 3, 3}));
    display_.ReleaseDisplay();
    // Full screen uses Rgb565, where 3 keeps none of its top five bits, so the pixel turns black,
    // matches the key and is skipped.
    Open(true);
    display_.DrawImage(nearBlack(), 0, 0, 0);
    EXPECT_EQ(display_.BackSurface().RgbAt(0, 0), Blue);
    EXPECT_EQ(display_.BackSurface().RgbAt(1, 0), (Rgb{255, 0, 0}));
}

TEST_F(ImageDrawingTest, ImagesAreCutAtTheSurfaceEdges) {
    Open();
    // The photo's last pixel lands at 471 + 299 = 770 and 21 + 549 = 570, still inside the
    // surface; column 771 is past the image.
    display_.DrawImage(photo(), 471, 21, 0);
    EXPECT_EQ(display_.BackSurface().RgbAt(471, 21), Coded(0, 0));
    EXPECT_EQ(display_.BackSurface().RgbAt(770, 570), Coded(299, 549 % 256));
    EXPECT_EQ(display_.BackSurface().RgbAt(771, 570), Blue);

    // At 790, 590 only the image's top-left 10 x 10 fits; at -5, -7 the surface starts with source
    // (5, 7) and shows (99, 99) at 94, 92.
    display_.DrawImage(coded(), 790, 590, 0);
    EXPECT_EQ(display_.BackSurface().RgbAt(799, 599), Coded(9, 9));
    display_.DrawImage(coded(), -5, -7, 0);
    EXPECT_EQ(display_.BackSurface().RgbAt(0, 0), Coded(5, 7));
    EXPECT_EQ(display_.BackSurface().RgbAt(94, 92), Coded(99, 99));
    EXPECT_EQ(display_.BackSurface().RgbAt(95, 92), Blue);

    Open();
    // Images placed wholly off the surface, or asked for a missing pattern, draw nothing; the
    // empty area makes AreaShows require blue over the whole corner.
    display_.DrawImage(coded(), 801, 0, 0);
    display_.DrawImage(coded(), 0, 601, 0);
    display_.DrawImage(coded(), 0, 0, 1);  // there is only pattern 0
    display_.DrawImage(coded(), 0, 0, -1);
    EXPECT_TRUE(AreaShows(0, 0, 0, 0, [](int, int) { return Blue; }));
    EXPECT_EQ(display_.BackSurface().RgbAt(799, 0), Blue);
}

TEST_F(ImageDrawingTest, AngleZeroAtFullSizeIsAPlainCopy) {
    // Angles run 256 to a turn, so 0, 256 and -256 agree; with the pivot at 0.5, 0.5 the 100 x 100
    // image spans 150..250 around 200, 200.
    for (int angle : {0, 256, -256}) {
        Open();
        display_.DrawImageRotated(coded(), 200, 200, 100, 100, 0, 0.5, 0.5, angle);
        EXPECT_TRUE(AreaShows(150, 150, 250, 250, [](int x, int y) {
            return Coded(x - 150, y - 150);
        })) << angle;
    }
}

TEST_F(ImageDrawingTest, AQuarterTurnIsClockwise) {
    // Clockwise: the source's top-left corner lands at the top right.
    for (int angle : {64, -192, 320}) {
        Open();
        display_.DrawImageRotated(coded(), 200, 200, 100, 100, 0, 0.5, 0.5, angle);
        EXPECT_TRUE(AreaShows(150, 150, 250, 250, [](int x, int y) {
            // Surface (x, y) shows source (y - 150, 249 - x): the source's (0, 0) lands at (249,
            // 150).
            return Coded(y - 150, 249 - x);
        })) << angle;
    }
}

TEST_F(ImageDrawingTest, TheImageIsStretchedToTheGivenSize) {
    Open();
    display_.DrawImageRotated(coded(), 200, 200, 50, 50, 0, 0.5, 0.5, 0);
    EXPECT_TRUE(AreaShows(175, 175, 225, 225, [](int x, int y) {
        // Each target pixel samples the middle of the 2 x 2 source block it covers: target 175
        // takes source 1, and 176 takes source 3.
        return Coded(2 * (x - 175) + 1, 2 * (y - 175) + 1);
    }));
}

TEST_F(ImageDrawingTest, TurnedImagesAreCutAtTheSurfaceEdges) {
    Open();
    display_.DrawImageRotated(coded(), 10, 10, 100, 100, 0, 0.5, 0.5, 64);
    // The turned image spans -40..60 around 10, 10; this is the quarter-turn mapping moved to that
    // centre and cut at 0.
    EXPECT_TRUE(AreaShows(0, 0, 60, 60, [](int x, int y) { return Coded(y + 40, 59 - x); }));
    Open();
    // An eighth turn near the bottom-right corner must still reach pixel 799, 599.
    display_.DrawImageRotated(coded(), 790, 595, 100, 100, 0, 0.5, 0.5, 32);
    EXPECT_NE(display_.BackSurface().RgbAt(799, 599), Blue);
}

TEST_F(ImageDrawingTest, NothingIsDrawnAtZeroSize) {
    Open();
    display_.DrawImageRotated(coded(), 200, 200, 0, 100, 0, 0.5, 0.5, 10);
    display_.DrawImageRotated(coded(), 200, 200, 100, 0, 0, 0.5, 0.5, 10);
    EXPECT_TRUE(AreaShows(0, 0, 0, 0, [](int, int) { return Blue; }));
}

TEST_F(ImageDrawingTest, TurnedImagesLeaveOutTheirKey) {
    Open();
    display_.DrawImageRotated(keyed(), 100, 100, 10, 10, 0, 0.5, 0.5, 0);
    // The image spans 95..105 around 100, 100, and its keyed left half stays blue.
    EXPECT_TRUE(AreaShows(100, 95, 105, 105, [](int, int) { return Rgb{255, 0, 0}; }));
}

TEST_F(ImageDrawingTest, ATurnedShapeDrawsWhatItsWholeImageWouldAndStaysInItsBox) {
    // Only the part of a keyed image around its shape is visited: that must leave out nothing
    // the whole image's drawing shows, and the box told must hold every pixel changed, at the
    // surface's edges too.
    struct Place {
        int x, y, size;
        double cx, cy;
    };
    for (const Place& p : {Place{200, 200, 37, 0.5, 0.5}, Place{200, 200, 119, 0.5, 0.5},
                           Place{3, 597, 80, 0.5, 0.5}, Place{796, 2, 64, 0.3, 0.8}}) {
        // Every ninth angle of the turn is tried, with centred and off-centre pivots, including
        // places against the surface's left, bottom, right and top edges.
        for (int angle = 0; angle < 256; angle += 9) {
            Open();
            display_.DrawImageRotated(shapeWhole(), p.x, p.y, p.size, p.size, 0, p.cx, p.cy, angle);
            std::vector<Rgb> whole;
            // The compared region is the position plus or minus the size, cut to the surface.
            const int x0 = std::max(0, p.x - p.size), x1 = std::min(800, p.x + p.size);
            const int y0 = std::max(0, p.y - p.size), y1 = std::min(600, p.y + p.size);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    whole.push_back(display_.BackSurface().RgbAt(x, y));
            Open();
            display_.DrawImageRotated(shape(), p.x, p.y, p.size, p.size, 0, p.cx, p.cy, angle);
            const FrameRect box =
                display_.ImageRotatedBox(shape(), p.x, p.y, p.size, p.size, 0, p.cx, p.cy, angle);
            size_t i = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x, ++i) {
                    // Coded colours carry blue 200 and so are never black; black in the unkeyed
                    // drawing therefore marks the key ground, which the keyed drawing leaves blue.
                    const Rgb want = whole[i] == Rgb{} ? Blue : whole[i];
                    const Rgb got = display_.BackSurface().RgbAt(x, y);
                    ASSERT_EQ(got, want) << x << "," << y << " at " << angle << ", size " << p.size;
                    // Every pixel that is not blue must lie inside the box ImageRotatedBox gives
                    // for the same call.
                    const bool inBox =
                        x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
                    ASSERT_TRUE(got == Blue || inBox)
                        << x << "," << y << " at " << angle << ", size " << p.size;
                }
            }
        }
    }
}

}  // namespace
}  // namespace velmora
