#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench_ports.h"
#include "game/game.h"
#include "game/game_access.h"
#include "game/screen_geometry.h"
#include "media/assets/asset_catalogue.h"
#include "media/display/headless_screen.h"
#include "render/game_renderer.h"

// Whole ticks of the game as the window runs them (the renderer marking what changed, over
// the display sending to a headless screen, with the built-in pictures), per state: their
// processor time, and the bytes each tick sends against sending every presented frame whole.

namespace velmora {
namespace {

// Counts the frames the tick presents.
class CountingDisplay : public DisplayPort {
  public:
    explicit CountingDisplay(DisplayPort& inner) : inner_(inner) {}
    bool DisplayReady() override { return inner_.DisplayReady(); }
    void PresentFrame() override {
        ++presents;
        inner_.PresentFrame();
    }
    uint64_t presents = 0;

  private:
    DisplayPort& inner_;
};

struct TickRig {
    TickRig() {
        display.AttachOutput(screen);
        display.BindImageList(PhotoImageList());
        display.BindImageList(KorveltImageList());
        display.InitDisplay();
        FillTitleSprites(GameAccess::State(game).TitleSprites, quiet);
        GameAccess::State(game).WebLink.LinkShown = true;
        GameAccess::State(game).WebLink.LinkGlow = 160;
        GameAccess::State(game).WebLink.LinkGlowStep = 5;
    }
    HeadlessScreen screen;
    TDXDraw display;
    BenchPorts quiet{3};
    GameRenderer renderer{display, PhotoImageList(), KorveltImageList()};
    CountingDisplay counting{display};
    Game game{GameServices{counting, renderer, quiet, quiet, quiet, quiet, quiet, quiet}};
};

template <typename BeforeTick>
void Ticks(benchmark::State& state, TickRig& rig, BeforeTick beforeTick) {
    // Settle first, so the first measured tick is not the one after a state change.
    for (int n = 0; n < 40; ++n) {
        beforeTick();
        rig.game.GameTimerTimer();
    }
    const uint64_t sent0 = rig.screen.SentPixels();
    const uint64_t presents0 = rig.counting.presents;
    size_t mostRects = 0;
    for (auto _ : state) {
        beforeTick();
        rig.game.GameTimerTimer();
        mostRects = std::max(mostRects, rig.screen.LastSentRects().size());
    }
    const double ticks = static_cast<double>(state.iterations());
    const double frameBytes = static_cast<double>(SurfaceWidth) * SurfaceHeight * 4.0;
    state.counters["sent_bytes_per_tick"] =
        static_cast<double>(rig.screen.SentPixels() - sent0) * 4.0 / ticks;
    state.counters["whole_bytes_per_tick"] =
        static_cast<double>(rig.counting.presents - presents0) * frameBytes / ticks;
    state.counters["most_rects"] = static_cast<double>(mostRects);
}

void BM_TickTitle(benchmark::State& state) {
    TickRig rig;
    Ticks(state, rig, [] {});
}
BENCHMARK(BM_TickTitle);

// A game at level 1 with nobody at the keys: pieces fall and pile up, and a new game starts
// whenever one ends.
void BM_TickPlaying(benchmark::State& state) {
    TickRig rig;
    rig.game.NewGame();
    Ticks(state, rig, [&rig] {
        if (GameAccess::State(rig.game).GameState == GameOver) rig.game.NewGame();
    });
}
BENCHMARK(BM_TickPlaying);

void BM_TickGameOver(benchmark::State& state) {
    TickRig rig;
    rig.game.NewGame();
    while (GameAccess::State(rig.game).GameState != GameOver)
        rig.game.GameTimerTimer();
    Ticks(state, rig, [] {});
}
BENCHMARK(BM_TickGameOver);

}  // namespace
}  // namespace velmora
