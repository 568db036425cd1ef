#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dummy_window_test.h"
#include "game/stand_ins/null_ports.h"

// A real SDL window (dummy video driver) sent only the marked parts of a long run of frames
// shows the same as the last frame drawn.

namespace velmora {
namespace {

class PartialPresentTest : public test::DummyWindowDisplayTest {
  protected:
    void SetUp() override {
        DummyWindowDisplayTest::SetUp();
        if (HasFatalFailure()) return;
        display_.InitDisplay();
    }

    // Pixels of the drawing area where the window differs from the frame drawn.
    int Mismatches() {
        int n = 0;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x)
                n += WindowPixel(x, y + 29) != display_.BackSurface().RgbAt(x, y);
        }
        return n;
    }

    int Random(int n) { return random_.Random(n); }

    void Draw(const int (&boxes)[6][3]) {
        display_.FillSurface(0);
        TCanvas& canvas = display_.SurfaceCanvas();
        for (const auto& b : boxes) {
            canvas.Brush.Color = static_cast<TColor>(b[2]);
            canvas.Pen.Color = static_cast<TColor>(b[2]);
            canvas.Rectangle(b[0], b[1], b[0] + 40, b[1] + 40);
        }
        display_.ReleaseCanvas(canvas);
    }

    LcgRandom random_{11};
};

TEST_F(PartialPresentTest, TheWindowEndsAsTheLastFrameDrawnWhole) {
    // Frames like the game's: a few boxes move, a few stay, some frames do not change.
    int boxes[6][3];
    for (auto& b : boxes) {
        b[0] = Random(760);
        b[1] = Random(560);
        b[2] = Random(0x1000000);
    }
    for (int frame = 0; frame < 300; ++frame) {
        if (frame % 3 != 0) {
            // A box that moves marks where it was and where it goes.
            auto& b = boxes[Random(6)];
            display_.MakeDirty(FrameRect{b[0], b[1], 40, 40});
            b[0] = std::clamp(b[0] + Random(41) - 20, 0, 760);
            b[1] = std::clamp(b[1] + Random(41) - 20, 0, 560);
            display_.MakeDirty(FrameRect{b[0], b[1], 40, 40});
        }
        Draw(boxes);
        display_.PresentFrame();
        if (frame == 150) {
            // Another window spoiled ours; the host asks for a repaint.
            SDL_FillRect(SDL_GetWindowSurface(window_.get()), nullptr, 0x00FF00FF);
            display_.Repaint();
        }
    }
    EXPECT_EQ(Mismatches(), 0);
    const std::vector<uint32_t> sent = display_.BackSurface().Pixels;
    display_.MakeDirty(FrameRect{0, 0, 800, 600});
    Draw(boxes);
    EXPECT_TRUE(display_.BackSurface().Pixels == sent);
}

}  // namespace
}  // namespace velmora
