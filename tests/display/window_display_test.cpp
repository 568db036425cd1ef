/*
 * Runs TDXDraw in a real SDL window on the dummy video driver. Frames appear 29 rows down, below a
 * strip the display leaves alone. Repaints and marked areas decide what reaches the window, and
 * client positions map back to surface pixels. It also checks full screen on a screen without an
 * 800 x 600 mode, and that opening throws EDirectDrawError when SDL video was never initialised.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "dummy_window_test.h"

// The display in a real SDL window, on SDL's dummy video driver so no screen is needed.

namespace velmora {
namespace {

// TColor keeps red in its low byte, which reads back as Rgb{255, 0, 0}.
constexpr TColor Red = 0x0000FF;

class WindowDisplayTest : public test::DummyWindowDisplayTest {
  protected:
    void PaintCorner() {
        TCanvas& canvas = display_.SurfaceCanvas();
        canvas.Brush.Color = Red;
        canvas.Pen.Color = Red;
        canvas.Rectangle(0, 0, 10, 10);
        display_.ReleaseCanvas(canvas);
    }
};

TEST_F(WindowDisplayTest, PresentsBelowTheToolbarAndRepaintsTheLastFrame) {
    SDL_FillRect(SDL_GetWindowSurface(window_.get()), nullptr, 0x00FFFFFF);
    display_.InitDisplay();
    PaintCorner();
    display_.PresentFrame();
    // Surface row 5 appears at window row 29 + 5; column 15 lies outside the 10 x 10 square.
    EXPECT_EQ(WindowPixel(5, 29 + 5), (Rgb{255, 0, 0}));
    EXPECT_EQ(WindowPixel(15, 29 + 5), Rgb{});
    EXPECT_EQ(WindowPixel(5, 5), (Rgb{255, 255, 255}));  // the toolbar's strip is left alone

    // The window's pixels were spoiled: the repaint shows the last frame again.
    SDL_FillRect(SDL_GetWindowSurface(window_.get()), nullptr, 0);
    display_.Repaint();
    EXPECT_EQ(WindowPixel(5, 29 + 5), (Rgb{255, 0, 0}));
    // Drawing reaches only what was marked, and only that is sent.
    display_.FillSurface(0);
    // Nothing was marked, so the cleared surface is not sent and the window keeps the red square.
    display_.PresentFrame();
    EXPECT_EQ(WindowPixel(5, 29 + 5), (Rgb{255, 0, 0}));
    display_.MakeDirty(FrameRect{0, 0, 8, 8});
    display_.FillSurface(0);
    display_.PresentFrame();
    // Only the marked 8 x 8 corner is cleared and sent; row 9 is outside it and stays red.
    EXPECT_EQ(WindowPixel(5, 29 + 5), Rgb{});
    EXPECT_EQ(WindowPixel(5, 29 + 9), (Rgb{255, 0, 0}));
}

TEST_F(WindowDisplayTest, MousePositionsMapToSurfacePixels) {
    display_.InitDisplay();
    int x = 0;
    int y = 0;
    // Window row 34 is surface row 5 once the 29-row strip is taken off; row 10 lies in the strip
    // and maps to no surface pixel.
    EXPECT_TRUE(display_.ClientToSurface(5, 34, x, y));
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 5);
    EXPECT_FALSE(display_.ClientToSurface(5, 10, x, y));
}

TEST_F(WindowDisplayTest, FullScreenWithoutAn800x600ModeCoversTheScreenAtItsOwnMode) {
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    for (int i = 0; i < SDL_GetNumDisplayModes(display); ++i) {
        SDL_DisplayMode mode;
        SDL_GetDisplayMode(display, i, &mode);
        if (mode.w == 800 && mode.h == 600) GTEST_SKIP() << "this screen has the mode";
    }
    SDL_DisplayMode before;
    ASSERT_EQ(SDL_GetCurrentDisplayMode(display, &before), 0);
    SDL_ShowWindow(window_.get());
    display_.SetFullScreen(true);
    display_.InitDisplay();
    EXPECT_TRUE(display_.DisplayReady());
    int shownW = 0;
    int shownH = 0;
    SDL_GetWindowSize(window_.get(), &shownW, &shownH);
    // The checks below need the window spread over the screen; some dummy drivers keep it at its
    // own size.
    if (shownW != before.w)
        GTEST_SKIP() << "this dummy driver leaves a full-screen window at its own size";
    EXPECT_EQ(SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    SDL_DisplayMode during;
    ASSERT_EQ(SDL_GetCurrentDisplayMode(display, &during), 0);
    // Full screen keeps the screen's current mode instead of switching it.
    EXPECT_EQ(during.w, before.w);
    EXPECT_EQ(during.h, before.h);
    display_.PresentFrame();
    // The screen's corner is the frame's corner on a 4:3 screen; the pointer maps back.
    int x = 0;
    int y = 0;
    // On this screen the last pixel maps back to the frame's last pixel, 799, 599.
    EXPECT_TRUE(display_.ClientToSurface(before.w - 1, before.h - 1, x, y));
    EXPECT_EQ(x, 799);
    EXPECT_EQ(y, 599);
    display_.ReleaseDisplay();
    EXPECT_EQ(SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

TEST(WindowlessDeviceTest, AWindowWithoutVideoCannotBeOpened) {
    TDXDraw display;
    display.AttachWindow(reinterpret_cast<NativeWindow*>(&display));  // never touched
    // Video is not initialised, so InitDisplay finds no device and must throw.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    try {
        display.InitDisplay();
        FAIL() << "no video device";
    } catch (const EDirectDrawError& e) {
        EXPECT_STREQ(e.what(), "DirectDraw cannot be initialized");
    }
    // The failed open leaves the display closed.
    EXPECT_FALSE(display.IsOpen());
}

}  // namespace
}  // namespace velmora
