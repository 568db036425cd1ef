#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "media/display/dxdraw.h"
#include "media/display/headless_screen.h"
#include "test_images.h"

namespace velmora {
namespace {

using test::MakeItem;

const Rgb Red{255, 0, 0};

class DisplayLifecycleTest : public testing::Test {
  protected:
    DisplayLifecycleTest()
        : item_(MakeItem(4, 4,
                         [](int, int) {
                             return Rgb{0, 255, 0};
                         })),
          list_({item_}) {
        display_.AttachOutput(screen_);
        display_.BindImageList(list_);
    }

    void PaintCorner() {
        TCanvas& canvas = display_.SurfaceCanvas();
        canvas.Brush.Color = Red.ToColorRef();
        canvas.Pen.Color = Red.ToColorRef();
        canvas.Rectangle(0, 0, 10, 10);
        display_.ReleaseCanvas(canvas);
    }

    Rgb Drawn(int x, int y) const { return display_.BackSurface().RgbAt(x, y); }

    ImageItem item_;
    TDXImageList list_;
    HeadlessScreen screen_;
    TDXDraw display_;
};

TEST_F(DisplayLifecycleTest, NothingHappensBeforeTheFirstInit) {
    EXPECT_FALSE(display_.DisplayReady());
    EXPECT_FALSE(display_.IsOpen());
    display_.FillSurface(0xFFFFFF);
    display_.DrawImage(list_.Item(0), 0, 0, 0);
    display_.PresentFrame();
    EXPECT_EQ(screen_.FramePixel(0, 0), Rgb{});
    // The canvas has no surface to take.
    TCanvas& canvas = display_.SurfaceCanvas();
    canvas.Brush.Color = 0xFF;  // settings alone do not need the surface
    EXPECT_FALSE(canvas.HoldsSurface());
    try {
        canvas.Rectangle(0, 0, 5, 5);
        FAIL() << "drawing without a surface must fail";
    } catch (const ECanvasError& e) {
        EXPECT_STREQ(e.what(), "Canvas does not allow drawing");
    }
}

TEST_F(DisplayLifecycleTest, InitOpensReleaseCloses) {
    display_.InitDisplay();
    EXPECT_TRUE(display_.IsOpen());
    EXPECT_TRUE(display_.IsInitialized());
    EXPECT_FALSE(display_.IsUpdating());
    EXPECT_TRUE(display_.DisplayReady());
    display_.ReleaseDisplay();
    EXPECT_FALSE(display_.IsOpen());
    EXPECT_FALSE(display_.IsInitialized());
    EXPECT_FALSE(display_.DisplayReady());
    display_.ReleaseDisplay();  // released already: nothing to do
    EXPECT_FALSE(display_.IsOpen());
}

TEST_F(DisplayLifecycleTest, InitOnAnOpenDisplayStartsAfresh) {
    display_.InitDisplay();
    PaintCorner();
    TCanvas& canvas = display_.SurfaceCanvas();
    canvas.Font.Size = 20;
    canvas.Brush.Style = bsClear;
    display_.InitDisplay();
    EXPECT_EQ(Drawn(5, 5), Rgb{});
    EXPECT_EQ(canvas.Font.Size, TFont{}.Size);
    EXPECT_EQ(canvas.Brush.Style, bsSolid);
    display_.DrawImage(list_.Item(0), 0, 0, 0);
    EXPECT_EQ(Drawn(0, 0), (Rgb{0, 255, 0}));
}

TEST_F(DisplayLifecycleTest, PresentShowsTheBackSurfaceAndKeepsIt) {
    display_.InitDisplay();
    PaintCorner();
    EXPECT_EQ(screen_.FramePixel(5, 5), Rgb{});
    display_.PresentFrame();
    EXPECT_EQ(screen_.FramePixel(5, 5), Red);
    EXPECT_EQ(Drawn(5, 5), Red);
}

TEST_F(DisplayLifecycleTest, ALostScreenGetsItsSurfacesBackBlackWithTheirImages) {
    display_.InitDisplay();
    PaintCorner();
    display_.PresentFrame();
    screen_.Lose();
    EXPECT_TRUE(display_.DisplayReady());
    EXPECT_EQ(Drawn(5, 5), Rgb{});
    EXPECT_EQ(screen_.FramePixel(5, 5), Rgb{});
    ASSERT_EQ(screen_.LastSentRects().size(), 1u);
    EXPECT_EQ(screen_.LastSentRects()[0].w * screen_.LastSentRects()[0].h, 800 * 600);
    // The whole frame is marked: the next one is drawn all over.
    display_.DrawImage(list_.Item(0), 0, 0, 0);
    EXPECT_EQ(Drawn(0, 0), (Rgb{0, 255, 0}));
}

// Items decoded on demand, as the level photographs: each is decoded when first drawn, its
// decoded picture goes once it is on a surface, and of the one-at-a-time items only the one
// drawn last is kept; one drawn again is decoded again, the same.
TEST(DisplayImages, OneAtATimeItemsAreDecodedWhenDrawnAndOnlyTheLastIsKept) {
    int decodes[2] = {0, 0};
    std::vector<ImageItem> items(2);
    for (int k = 0; k < 2; ++k) {
        const Rgb colour{static_cast<uint8_t>(100 + k), 0, 0};
        items[k].Decoder = [&decodes, k, colour] {
            ++decodes[k];
            return MakeItem(4, 4, [colour](int, int) { return colour; }).Image;
        };
        items[k].OneAtATime = true;
    }
    const TDXImageList list(std::move(items));
    TDXDraw display;
    display.BindImageList(list);
    display.InitDisplay();
    EXPECT_EQ(decodes[0] + decodes[1], 0) << "nothing is decoded before it is drawn";

    display.DrawImage(list.Item(0), 0, 0, 0);
    display.DrawImage(list.Item(0), 4, 0, 0);
    EXPECT_EQ(display.BackSurface().RgbAt(4, 0), (Rgb{100, 0, 0}));
    EXPECT_EQ(decodes[0], 1);
    EXPECT_TRUE(list.Item(0).Image.Rgb.empty()) << "the surface holds the pixels, not the picture";

    display.DrawImage(list.Item(1), 0, 0, 0);
    display.DrawImage(list.Item(0), 8, 0, 0);
    EXPECT_EQ(display.BackSurface().RgbAt(0, 0), (Rgb{101, 0, 0}));
    EXPECT_EQ(display.BackSurface().RgbAt(8, 0), (Rgb{100, 0, 0}));
    EXPECT_EQ(decodes[0], 2) << "let go when the other was drawn, decoded again";
    EXPECT_EQ(decodes[1], 1);
}

// The title's figures and a level's photograph are never on the screen together: drawing one
// lets the other screen's surfaces go, while an item of any screen stays.
TEST(DisplayImages, DrawingAnItemLetsTheOtherScreensItemsGo) {
    using Screen = ImageItem::Screen;
    const std::array<Screen, 3> screens = {Screen::Playing, Screen::TitleAndHelp, Screen::Any};
    std::array<int, 3> decodes{};
    std::vector<ImageItem> items(screens.size());
    for (size_t k = 0; k < screens.size(); ++k) {
        items[k].Decoder = [&decodes, k] {
            ++decodes[k];
            return MakeItem(2, 2, [](int, int) { return Rgb{9, 9, 9}; }).Image;
        };
        items[k].ShownOn = screens[k];
    }
    const TDXImageList list(std::move(items));
    TDXDraw display;
    display.BindImageList(list);
    display.InitDisplay();
    for (int round = 0; round < 2; ++round) {
        for (size_t k = 0; k < screens.size(); ++k)
            display.DrawImage(list.Item(k), 0, 0, 0);
    }
    // The photograph and the figure each went when the other was drawn; the third stayed.
    EXPECT_EQ(decodes, (std::array<int, 3>{2, 2, 1}));
}

#if defined(__GLIBC__)
// A surface let go gives its memory back, not just its pixels: a 2 MB picture's surface is
// gone once the other one-at-a-time item is drawn.
TEST(DisplayImages, ASurfaceLetGoGivesItsMemoryBack) {
    std::vector<ImageItem> items(2);
    for (int k = 0; k < 2; ++k) {
        const int width = k == 0 ? 1000 : 2;
        items[k].Decoder = [width] {
            return MakeItem(width, 500, [](int, int) { return Rgb{1, 2, 3}; }).Image;
        };
        items[k].OneAtATime = true;
    }
    const TDXImageList list(std::move(items));
    TDXDraw display;
    display.BindImageList(list);
    display.InitDisplay();
    const auto inUse = [] {
        const struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;
    };
    display.DrawImage(list.Item(0), 0, 0, 0);
    const size_t withBig = inUse();
    // A sanitizer's allocator keeps its own books, which glibc's counters do not see.
    if (withBig == 0) GTEST_SKIP() << "the allocator in use does not report to mallinfo2";
    display.DrawImage(list.Item(1), 0, 0, 0);
    EXPECT_LT(inUse() + 1900000, withBig);
}
#endif

TEST_F(DisplayLifecycleTest, AFailedRestoreIsTriedAgainAtTheNextCall) {
    display_.InitDisplay();
    PaintCorner();
    display_.PresentFrame();
    screen_.Lose();
    screen_.SetRestoreFailing(true);
    EXPECT_FALSE(display_.DisplayReady());
    display_.PresentFrame();  // nothing is presented while lost
    EXPECT_EQ(screen_.FramePixel(5, 5), Red);
    EXPECT_FALSE(display_.IsUpdating());
    screen_.SetRestoreFailing(false);
    EXPECT_TRUE(display_.DisplayReady());
}

TEST_F(DisplayLifecycleTest, FullScreenReducesEveryColourTo16Bits) {
    display_.SetFullScreen(true);
    display_.InitDisplay();
    ASSERT_EQ(display_.Format(), SurfaceFormat::Rgb565);
    TCanvas& canvas = display_.SurfaceCanvas();
    canvas.Brush.Color = 0x563412;  // (0x12, 0x34, 0x56)
    canvas.Pen.Color = 0x563412;
    canvas.Rectangle(0, 0, 4, 4);
    display_.ReleaseCanvas(canvas);
    EXPECT_EQ(display_.BackSurface().At(1, 1), (2u << 11) | (13u << 5) | 10u);
    EXPECT_EQ(Drawn(1, 1), (Rgb{0x10, 0x34, 0x52}));
    display_.PresentFrame();
    EXPECT_EQ(screen_.FramePixel(1, 1), (Rgb{0x10, 0x34, 0x52}));
    // A raw fill takes the 16-bit value as it is.
    display_.MakeDirty(FrameRect{0, 0, 800, 600});
    display_.FillSurface(0xFFFF);
    EXPECT_EQ(Drawn(300, 300), (Rgb{255, 255, 255}));
}

TEST_F(DisplayLifecycleTest, WritesTheLastFrameAsBinaryPpm) {
    display_.InitDisplay();
    PaintCorner();
    display_.PresentFrame();
    const std::string path = testing::TempDir() + "display_frame.ppm";
    screen_.WritePpm(path);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    const std::string header = "P6\n800 600\n255\n";
    ASSERT_EQ(bytes.size(), header.size() + 800u * 600u * 3u);
    EXPECT_EQ(bytes.substr(0, header.size()), header);
    EXPECT_EQ(bytes.substr(header.size(), 3), std::string("\xFF\x00\x00", 3));
    EXPECT_EQ(bytes.substr(header.size() + 3 * 10, 3), std::string(3, '\0'));
    EXPECT_THROW(screen_.WritePpm("/nonexistent-dir/frame.ppm"), std::runtime_error);
}

}  // namespace
}  // namespace velmora
