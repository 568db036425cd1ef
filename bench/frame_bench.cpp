#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_ports.h"
#include "game/game.h"
#include "game/game_access.h"
#include "media/assets/asset_catalogue.h"
#include "media/display/frame_scaler.h"
#include "media/display/headless_screen.h"
#include "media/sdl_handles.h"
#include "render/game_renderer.h"

// The cost of whole frames of the heaviest screens, drawn and presented on the headless
// display with the built-in pictures: every frame is marked changed all over first.

namespace velmora {
namespace {

struct Rig {
    Rig() {
        display.AttachOutput(screen);
        display.BindImageList(PhotoImageList());
        display.BindImageList(KorveltImageList());
        display.InitDisplay();
    }
    HeadlessScreen screen;
    TDXDraw display;
    BenchPorts idle{1};
    GameRenderer renderer{display, PhotoImageList(), KorveltImageList()};
    Game game{GameServices{display, renderer, idle, idle, idle, idle, idle, idle}};
    FrameView view;

    void MarkWhole() { display.MakeDirty(FrameRect{0, 0, SurfaceWidth, SurfaceHeight}); }

    // The game's frame view, as the tick builds it.
    const FrameView& View() {
        FillFrameView(view, game.engine(), game.state());
        return view;
    }
};

void BM_FloorClearAndPresent(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        rig.MarkWhole();
        rig.display.FillSurface(0);
        rig.display.PresentFrame();
    }
}
BENCHMARK(BM_FloorClearAndPresent);

// A nearly full well (one hole per row), the whole cover at a level's start, the next
// piece and the falling piece.
void BM_PlayingFrame(benchmark::State& state) {
    Rig rig;
    StakkoEngine& e = GameAccess::Engine(rig.game);
    PlayState& st = GameAccess::State(rig.game);
    st.GameState = Playing;
    st.Level = 4;
    st.Score = 66;
    st.HiScore = 1234;
    for (int r = 1; r <= 20; ++r) {
        for (int c = 1; c <= 10; ++c) {
            if (c != 1 + r % 10) e.Cell(c, r) = static_cast<uint8_t>(1 + (c + r) % 7);
        }
    }
    e.NextKind = 1;
    e.NextShape = ShapeTable[1];
    e.CurKind = 7;
    e.CurShape = ShapeTable[7];
    e.PieceX = 4;
    e.PieceY = 22;
    for (auto _ : state) {
        rig.MarkWhole();
        rig.renderer.ClearScreen();
        rig.renderer.DrawWell(rig.View().Playfield);
        rig.renderer.DrawSidePanel(rig.View().Playfield);
        rig.renderer.DrawFallingPiece(rig.View().Playfield);
        rig.display.PresentFrame();
    }
}
BENCHMARK(BM_PlayingFrame);

// Fifteen sprites at their largest, all on the screen.
void BM_TitleFrame(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t n = 0; n < GameAccess::State(rig.game).TitleSprites.size(); ++n) {
            TTitleSprite& s = GameAccess::State(rig.game).TitleSprites[n];
            s = TTitleSprite{static_cast<uint8_t>(n % 7),
                             50 * static_cast<int32_t>(n + 1),
                             static_cast<int32_t>(80 + 30 * n),
                             1,
                             119,
                             static_cast<uint8_t>(17 * n + 5)};
        }
        state.ResumeTiming();
        rig.MarkWhole();
        rig.renderer.DrawTitleScreen(rig.View().Screen);
        rig.display.PresentFrame();
    }
}
BENCHMARK(BM_TitleFrame);

void BM_HelpFrame(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        ++GameAccess::State(rig.game).HelpTicks;
        rig.MarkWhole();
        rig.renderer.DrawHelpScreen(rig.View().Screen);
        rig.display.PresentFrame();
    }
}
BENCHMARK(BM_HelpFrame);

// Full screen on a 1920 x 1080 desktop with no 800 x 600 mode: the frame scaled by 1.8
// through the filter to 1440 x 1080, centred, into a framebuffer of the usual X11 format.
void BM_ScaledFullScreenFrame(benchmark::State& state) {
    constexpr int ScreenW = 1920;
    constexpr int ScreenH = 1080;
    const SurfacePtr screen(
        SDL_CreateRGBSurfaceWithFormat(0, ScreenW, ScreenH, 32, SDL_PIXELFORMAT_RGB888));
    if (!screen) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    Rig rig;
    rig.renderer.DrawHelpScreen(rig.View().Screen);
    rig.display.PresentFrame();
    std::vector<uint32_t> frame(static_cast<size_t>(TDXDraw::SurfaceWidth) *
                                TDXDraw::SurfaceHeight);
    for (int y = 0; y < TDXDraw::SurfaceHeight; ++y) {
        for (int x = 0; x < TDXDraw::SurfaceWidth; ++x) {
            const Rgb c = rig.screen.FramePixel(x, y);
            frame[static_cast<size_t>(y * TDXDraw::SurfaceWidth + x)] =
                (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
        }
    }
    FrameScaler scaler;
    scaler.Place(FitCentred(ScreenW, ScreenH, TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight));
    const FramePlacement& at = scaler.At();
    for (auto _ : state) {
        scaler.Draw(frame.data(), screen.get(), at.left, at.top, at.left + at.width,
                    at.top + at.height);
        benchmark::DoNotOptimize(screen->pixels);
    }
}
BENCHMARK(BM_ScaledFullScreenFrame);

}  // namespace
}  // namespace velmora
