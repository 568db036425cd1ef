#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/rgb.h"
#include "game/screen_geometry.h"
#include "media/display/dxdraw.h"
#include "media/display/sdl_window_target.h"
#include "media/sdl_handles.h"

namespace velmora::test {

// A hidden window of the game's client size (the 800 x 600 picture under the 29 pixel strip)
// on SDL's dummy video driver, so no screen is needed, and what its own framebuffer holds.
class DummyWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_.reset(
            SDL_CreateWindow("test", 0, 0, SurfaceWidth, ClientHeight, SDL_WINDOW_HIDDEN));
        ASSERT_NE(window_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Rgb WindowPixel(int x, int y) const {
        SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
        Uint32 raw = 0;
        std::memcpy(&raw,
                    static_cast<uint8_t*>(surface->pixels) + y * surface->pitch +
                        x * surface->format->BytesPerPixel,
                    surface->format->BytesPerPixel);
        Rgb c;
        SDL_GetRGB(raw, surface->format, &c.r, &c.g, &c.b);
        return c;
    }

    WindowPtr window_;
};

// The display drawing into that window.
class DummyWindowDisplayTest : public DummyWindowTest {
  protected:
    void SetUp() override {
        DummyWindowTest::SetUp();
        if (HasFatalFailure()) return;
        AttachSdlWindow(display_, window_.get());
    }
    void TearDown() override {
        display_.ReleaseDisplay();
        DummyWindowTest::TearDown();
    }

    TDXDraw display_;
};

}  // namespace velmora::test
