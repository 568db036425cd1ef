#include "media/display/window_presenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// The presenter in a real SDL window on the dummy video driver, read back from the window's
// own framebuffer.

namespace velmora {
namespace {

constexpr int FrameW = 800;
constexpr int FrameH = 600;
constexpr int Top = 29;

class WindowPresenterTest : public testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("test", 0, 0, FrameW, FrameH + Top, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        presenter_.Attach(reinterpret_cast<NativeWindow*>(window_));
        presenter_.Open(false);
        SDL_FillRect(SDL_GetWindowSurface(window_), nullptr, 0x00FFFFFF);
    }
    void TearDown() override {
        presenter_.Close();
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    uint32_t WindowPixel(int x, int y) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        Uint32 raw = 0;
        std::memcpy(&raw,
                    static_cast<uint8_t*>(surface->pixels) + y * surface->pitch +
                        x * surface->format->BytesPerPixel,
                    surface->format->BytesPerPixel);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(raw, surface->format, &r, &g, &b);
        return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
    }

    SDL_Window* window_ = nullptr;
    WindowPresenter presenter_;
    std::vector<uint32_t> frame_ = std::vector<uint32_t>(FrameW * FrameH, 0x00FF0000);
};

TEST_F(WindowPresenterTest, SendsOnlyTheGivenRectanglesClippedToTheFrame) {
    const FrameRect changed[] = {{10, 20, 5, 4}, {790, 590, 30, 30}, {-5, 100, 10, 1}};
    ASSERT_TRUE(presenter_.PresentRects(frame_.data(), FrameW, FrameH, 0, Top, changed));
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
    EXPECT_TRUE(presenter_.PresentRects(frame_.data(), FrameW, FrameH, 0, Top, {}));
    EXPECT_EQ(WindowPixel(400, Top + 300), 0xFFFFFFu);
}

}  // namespace
}  // namespace velmora
