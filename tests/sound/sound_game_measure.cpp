// Plays a game in real time with the game's own tick and its real sound, through whatever
// audio driver SDL_AUDIODRIVER names (the disk driver writes everything played to
// SDL_DISKAUDIOFILE), then reads that file back and counts the samples at full scale.
//
// Usage: velmora-sound-measure SECONDS OUTPUT.raw
// A steady player turns, moves and drops every piece to a planned place, so rows are cleared
// and every sound of the game plays, often together.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/game.h"
#include "game/game_access.h"
#include "game/stand_ins/null_ports.h"
#include "game/stand_ins/recorders.h"
#include "media/assets/wave_collection.h"
#include "media/sound/dx_sound.h"
#include "media/sound/dx_wave_list.h"
#include "media/sound/mix_format.h"
#include "tests/soak/placement_planner.h"
#include "tests/support/test_environment.h"

namespace velmora {
namespace {

class CountedKinds : public RandomSource {
  public:
    int Random(int n) override {
        ++draws;
        return static_cast<int>(rng_() % static_cast<uint64_t>(n));
    }
    uint64_t draws = 0;

  private:
    std::mt19937_64 rng_{20'261'210};
};

// Plays through the real list and counts what was asked for.
class CountingSound : public SoundPort {
  public:
    explicit CountingSound(TDXWaveList& list) : list_(list) {}
    void PlaySound(std::string_view name) override {
        ++played[std::string(name)];
        list_.PlaySound(name);
    }
    std::map<std::string, int> played;

  private:
    TDXWaveList& list_;
};

struct Player {
    Player(Game& g, CountedKinds& k, LatchedInput& i) : game(g), kinds(k), input(i) {}
    Game& game;
    CountedKinds& kinds;
    LatchedInput& input;
    uint64_t plannedDraw = ~uint64_t{0};
    std::optional<soak::Placement> plan;
    int pieceTicks = 0;
    bool dropped = false;
    bool pressedLast = false;
    int wait = 0;

    void Steer() {
        StakkoEngine& e = GameAccess::Engine(game);
        PlayState& st = GameAccess::State(game);
        if (st.GameState == Title || st.GameState == GameOver)
            game.FormKeyDown(vk::Function(2), {});
        if (st.GameState == LevelEnd) game.FormKeyDown(vk::Space, {});
        if (st.GameState != Playing) {
            input.Hold({});
            return;
        }
        if (kinds.draws != plannedDraw) {
            plannedDraw = kinds.draws;
            plan = soak::PlanPlacement(e);
            pieceTicks = 0;
            dropped = false;
            wait = static_cast<int>(kinds.draws % 4 == 0 ? kinds.draws % 17 : 0);
        }
        InputStates held;
        if (dropped || pressedLast) {
            // released for a tick, so the next press counts at once
        } else if (!plan || ++pieceTicks > 60 ||
                   (e.CurShape == plan->shape && e.PieceX == plan->x)) {
            // Now and then the piece falls a while first, so gravity steps sound too.
            if (wait > 0) {
                --wait;
            } else {
                held.set(InputButton1);
                dropped = true;
            }
        } else if (e.CurShape != plan->shape) {
            held.set(InputUp);
        } else {
            held.set(e.PieceX < plan->x ? InputRight : InputLeft);
        }
        pressedLast = held.any();
        input.Hold(held);
    }
};

int Measure(int seconds, const char* outputPath) {
    test::SetEnvironment("SDL_DISKAUDIOFILE", outputPath);
    TDXSound sound;
    TDXWaveList list(sound, BuiltInWaves());
    sound.Initialize();
    if (MixFormat != AUDIO_S16LSB) {
        std::fprintf(stderr, "the device's format is not 16-bit little-endian\n");
        return 2;
    }

    RecordingScreen screen;
    LatchedInput input;
    CountingSound counting(list);
    NullTimer timer;
    CountedKinds kinds;
    NullStore store;
    NullShell shell;
    Game game(GameServices{screen, screen, input, counting, timer, kinds, store, shell});
    GameAccess::State(game).SoundOn = true;
    timer.SetEnabled(true);
    Player player(game, kinds, input);

    int rows = 0;
    int32_t lastScore = 0;
    const int ticks = seconds * 20;
    auto next = std::chrono::steady_clock::now();
    for (int t = 0; t < ticks; ++t) {
        next += std::chrono::milliseconds(50);
        std::this_thread::sleep_until(next);
        player.Steer();
        screen.Clear();
        game.GameTimerTimer();
        if (GameAccess::State(game).Score > lastScore)
            rows += GameAccess::State(game).Score - lastScore;
        lastScore = GameAccess::State(game).Score;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sound.Finalize();

    std::ifstream in(outputPath, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t samples = bytes.size() / 2;
    size_t full = 0;
    int peak = 0;
    for (size_t i = 0; i < samples; ++i) {
        const int16_t s = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                               (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
        if (s >= 32767 || s <= -32768) ++full;
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    std::printf("played %d s (%d ticks) at %d Hz, %d channels: %zu samples\n", seconds, ticks,
                MixFrequency, MixChannels, samples);
    std::printf("rows cleared %d;", rows);
    for (const auto& [name, count] : counting.played)
        std::printf(" %s %d", name.c_str(), count);
    std::printf("\nsamples at full scale: %zu; peak %d (%.1f %% of full scale)\n", full, peak,
                100.0 * peak / 32768.0);
    return 0;
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SECONDS OUTPUT.raw\n", argv[0]);
        return 2;
    }
    try {
        return velmora::Measure(std::atoi(argv[1]), argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
