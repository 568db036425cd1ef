#include "media/display/window_presenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "dummy_window_test.h"
// The presenter in a real SDL window on the dummy video driver, read back from the window's
// own framebuffer.

namespace velmora {
namespace {

constexpr int FrameW = 800;
constexpr int FrameH = 600;
constexpr int Top = 29;

class WindowPresenterTest : public test::DummyWindowTest {
  protected:
    void SetUp() override {
        DummyWindowTest::SetUp();
        if (HasFatalFailure()) return;
        presenter_.Attach(reinterpret_cast<NativeWindow*>(window_.get()));
        presenter_.Open(false);
    }

    // The frame shown once whole (as opening the display does), then the window painted
    // white, so that what a later call sends stands out.
    void PresentThenWhiten() {
        ASSERT_TRUE(presenter_.ShowWhole(frame_.data(), 0, Top));
        SDL_FillRect(SDL_GetWindowSurface(window_.get()), nullptr, 0x00FFFFFF);
    }
    void TearDown() override {
        presenter_.Close();
        DummyWindowTest::TearDown();
    }

    // The window's pixel as 0xRRGGBB.
    uint32_t WindowPixel(int x, int y) const {
        const Rgb c = DummyWindowTest::WindowPixel(x, y);
        return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    }

    WindowPresenter presenter_;
    std::vector<uint32_t> frame_ = std::vector<uint32_t>(FrameW * FrameH, 0x00FF0000);
};

TEST_F(WindowPresenterTest, SendsOnlyTheGivenRectanglesClippedToTheFrame) {
    PresentThenWhiten();
    const FrameRect changed[] = {{10, 20, 5, 4}, {790, 590, 30, 30}, {-5, 100, 10, 1}};
    ASSERT_TRUE(presenter_.Show(frame_.data(), changed, 0, Top));
    struct Case {
        int x, y;
        uint32_t color;
    };
    const Case cases[] = {
        {10, Top + 20, 0xFF0000},   {14, Top + 23, 0xFF0000},    // first rectangle's corners
        {9, Top + 20, 0xFFFFFF},    {15, Top + 23, 0xFFFFFF},    // just beside it
        {10, Top + 24, 0xFFFFFF},   {799, Top + 599, 0xFF0000},  // clipped at the frame's edge
        {789, Top + 599, 0xFFFFFF}, {0, Top + 100, 0xFF0000},    // clipped at its left
        {5, Top + 100, 0xFFFFFF},   {10, 10, 0xFFFFFF},          // the toolbar's strip
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowPixel(c.x, c.y), c.color) << c.x << "," << c.y;
    }
}

TEST_F(WindowPresenterTest, AnEmptyListSendsNothing) {
    PresentThenWhiten();
    EXPECT_TRUE(presenter_.Show(frame_.data(), {}, 0, Top));
    EXPECT_EQ(WindowPixel(400, Top + 300), 0xFFFFFFu);
}

TEST_F(WindowPresenterTest, AZoomedWindowShowsEachPixelAsASquareAndMapsRectanglesThrough) {
    presenter_.Close();
    SDL_SetWindowSize(window_.get(), 2 * FrameW, 2 * (FrameH + Top));
    presenter_.SetZoom(2);
    presenter_.Open(false);
    PresentThenWhiten();
    frame_[static_cast<size_t>(20 * FrameW + 10)] = 0x000000FF;
    const FrameRect changed[] = {{10, 20, 1, 1}};
    ASSERT_TRUE(presenter_.Show(frame_.data(), changed, 0, Top));
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx)
            EXPECT_EQ(WindowPixel(20 + dx, 2 * (Top + 20) + dy), 0x0000FFu) << dx << "," << dy;
    }
    EXPECT_EQ(WindowPixel(22, 2 * (Top + 20)), 0xFFFFFFu);  // the neighbour was not sent
    ASSERT_TRUE(presenter_.ShowWhole(frame_.data(), 0, Top));
    EXPECT_EQ(WindowPixel(22, 2 * (Top + 20)), 0xFF0000u);
    EXPECT_EQ(WindowPixel(1599, 2 * Top + 1199), 0xFF0000u);
    EXPECT_EQ(WindowPixel(1599, 2 * Top - 1), 0xFFFFFFu);  // the toolbar's strip
}

TEST_F(WindowPresenterTest, AWindowGivenASizeOfItsOwnFitsTheFrameBelowTheStripOnBlack) {
    // 1600 x 1229: below the 29 px strip an area of 1600 x 1200, where the frame is doubled
    // and centred, black either side, and pointer positions map back through the scale.
    presenter_.Close();
    SDL_SetWindowSize(window_.get(), 1600, 1229);
    presenter_.SetWindowArea(0, Top, 1600, 1200);
    presenter_.Open(false);
    SDL_FillRect(SDL_GetWindowSurface(window_.get()), nullptr, 0x00FFFFFF);
    ASSERT_TRUE(presenter_.ShowWhole(frame_.data(), 0, Top));
    ASSERT_TRUE(presenter_.Fitted());
    EXPECT_EQ(WindowPixel(0, Top - 1), 0xFFFFFFu);  // the strip is left alone
    EXPECT_EQ(WindowPixel(0, Top), 0xFF0000u);
    EXPECT_EQ(WindowPixel(1599, Top + 1199), 0xFF0000u);
    int x = 0;
    int y = 0;
    presenter_.ToFrame(1598, Top + 1198, x, y);
    EXPECT_EQ(x, 799);
    EXPECT_EQ(y, 599);

    // Wider than 4:3: black bars left and right of the frame.
    presenter_.Close();
    SDL_SetWindowSize(window_.get(), 1920, 1229);
    presenter_.SetWindowArea(0, Top, 1920, 1200);
    presenter_.Open(false);
    SDL_FillRect(SDL_GetWindowSurface(window_.get()), nullptr, 0x00FFFFFF);
    ASSERT_TRUE(presenter_.ShowWhole(frame_.data(), 0, Top));
    EXPECT_EQ(WindowPixel(159, Top + 600), 0x000000u);
    EXPECT_EQ(WindowPixel(160, Top + 600), 0xFF0000u);
    EXPECT_EQ(WindowPixel(1759, Top + 600), 0xFF0000u);
    EXPECT_EQ(WindowPixel(1760, Top + 600), 0x000000u);
    presenter_.ToFrame(160, Top, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    presenter_.ToFrame(100, Top + 10, x, y);
    EXPECT_LT(x, 0);

    // An empty area places the frame by the zoom again.
    presenter_.SetWindowArea(0, 0, 0, 0);
    EXPECT_FALSE(presenter_.Fitted());
}

TEST_F(WindowPresenterTest, FullScreenWithoutAnExactModeScalesTheFrameSmoothly) {
    // The dummy screen is 1024 x 768 and offers no 800 x 600 mode: the frame is scaled by
    // 1.28 with the filter.
    presenter_.Close();
    SDL_ShowWindow(window_.get());  // the dummy driver makes a shown window full screen only
    ASSERT_TRUE(FullScreenAvailable(reinterpret_cast<NativeWindow*>(window_.get())));
    presenter_.Open(true);
    ASSERT_TRUE(presenter_.ScaledFullScreen());
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (surface->w == FrameW)
        GTEST_SKIP() << "this dummy driver leaves a full-screen window at its own size";
    ASSERT_EQ(surface->w, 1024);
    ASSERT_EQ(surface->h, 768);
    // Left half red, right half blue.
    for (int y = 0; y < FrameH; ++y) {
        for (int x = FrameW / 2; x < FrameW; ++x)
            frame_[static_cast<size_t>(y * FrameW + x)] = 0x000000FF;
    }
    ASSERT_TRUE(presenter_.ShowWhole(frame_.data(), 0, Top));
    EXPECT_EQ(WindowPixel(0, 0), 0xFF0000u);
    EXPECT_EQ(WindowPixel(500, 400), 0xFF0000u);
    EXPECT_EQ(WindowPixel(1023, 767), 0x0000FFu);
    EXPECT_EQ(WindowPixel(530, 400), 0x0000FFu);
    const uint32_t edge = WindowPixel(511, 400);  // the seam is blended, not a hard step
    EXPECT_NE(edge, 0xFF0000u);
    EXPECT_NE(edge, 0x0000FFu);
    EXPECT_EQ(edge & 0x00FF00u, 0u);

    int x = 0;
    int y = 0;
    presenter_.ToFrame(1023, 767, x, y);
    EXPECT_EQ(x, 799);
    EXPECT_EQ(y, 599);
    presenter_.ToFrame(512, 384, x, y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);

    // A changed pixel reaches its neighbours through the filter, and no further.
    SDL_FillRect(surface, nullptr, 0x00FFFFFF);
    const FrameRect changed[] = {{100, 100, 1, 1}};
    ASSERT_TRUE(presenter_.Show(frame_.data(), changed, 0, Top));
    EXPECT_EQ(WindowPixel(128, 128), 0xFF0000u);
    EXPECT_EQ(WindowPixel(126, 126), 0xFF0000u);
    EXPECT_EQ(WindowPixel(124, 124), 0xFFFFFFu);
    EXPECT_EQ(WindowPixel(132, 132), 0xFFFFFFu);
    presenter_.Close();
    EXPECT_EQ(SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

}  // namespace
}  // namespace velmora
