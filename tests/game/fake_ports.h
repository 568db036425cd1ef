#pragma once

// Stand-ins for every port of the game, each recording what the game asked of it, and a rig
// that wires them to one Game. The tick is driven as the real frame timer drives it.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/stakko_engine.h"
#include "game/game.h"
#include "game/game_access.h"
#include "game/null_ports.h"
#include "game/ports.h"

namespace velmora::testing {

inline std::string Join(const std::vector<std::string>& items, size_t from = 0) {
    std::string out;
    for (size_t i = from; i < items.size(); ++i) {
        if (!out.empty()) out += ',';
        out += items[i];
    }
    return out;
}

// Display and painter in one, so the drawing calls and PresentFrame share one ordered log.
class RecordingScreen : public DisplayPort, public FramePainter {
  public:
    struct Message {
        GameMessage message;
        Rgb colour;
        uint8_t size;
    };

    bool ready = true;
    std::vector<std::string> calls;
    std::vector<Message> messages;

    bool DisplayReady() override { return ready; }
    void PresentFrame() override { calls.emplace_back("PresentFrame"); }
    void ClearScreen() override { calls.emplace_back("ClearScreen"); }
    void DrawWell(const PlayfieldView&) override { calls.emplace_back("DrawWell"); }
    void DrawSidePanel(const PlayfieldView&) override { calls.emplace_back("DrawSidePanel"); }
    void DrawFallingPiece(const PlayfieldView&) override { calls.emplace_back("DrawFallingPiece"); }
    void DrawMessage(GameMessage message, Rgb colour, uint8_t size) override {
        calls.emplace_back("DrawMessage");
        messages.push_back({message, colour, size});
    }
    void DrawTitleScreen(const ScreenView&) override { calls.emplace_back("DrawTitleScreen"); }
    void DrawHelpScreen(const ScreenView&) override { calls.emplace_back("DrawHelpScreen"); }
    // A link text measures 8 pixels a character, 16 high.
    TextExtent MeasureLink(std::string_view text, bool) override {
        return {static_cast<int32_t>(8 * text.size()), 16};
    }
};

// Held input states, visible to the game at its next refresh.
class HeldInput : public LatchedInput {
  public:
    void Hold(std::initializer_list<InputState> states) {
        InputStates held;
        for (InputState s : states)
            held.set(s);
        LatchedInput::Hold(held);
    }
    void Release() { LatchedInput::Hold(InputStates{}); }
};

class SoundRecorder : public SoundPort {
  public:
    std::vector<std::string> played;
    void PlaySound(std::string_view name) override { played.emplace_back(name); }
};

// The frame timer: on from the window's creation, 50 ms nominal interval.
class FakeTimer : public TimerPort {
  public:
    bool enabled = true;
    std::vector<bool> switches;  // every SetEnabled, in order

    void SetEnabled(bool on) override {
        enabled = on;
        switches.push_back(on);
    }
    bool Enabled() const override { return enabled; }
    uint32_t Interval() const override { return 50; }
};

// Hands out chosen numbers in order; a choice with nothing queued fails the test.
class ScriptedRandom : public RandomSource {
  public:
    std::deque<int> values;
    std::vector<int> asked;  // the n of every request

    // Queues piece kinds (1 to 7) for the kind choices to come.
    void Kinds(std::initializer_list<int> kinds) {
        for (int k : kinds)
            values.push_back(k - 1);
    }
    void Kinds(int kind, int count) {
        for (int i = 0; i < count; ++i)
            values.push_back(kind - 1);
    }

    int Random(int n) override {
        asked.push_back(n);
        if (values.empty()) {
            ADD_FAILURE() << "a random choice was made with nothing queued";
            return 0;
        }
        const int v = values.front();
        values.pop_front();
        EXPECT_LT(v, n);
        return v;
    }
};

class StoreRecorder : public HighScoreStore {
  public:
    std::vector<int32_t> saved;
    void SaveHighScore(int32_t hiScore) override { saved.push_back(hiScore); }
};

class ShellRecorder : public ShellPort {
  public:
    explicit ShellRecorder(const FakeTimer& timer) : timer_(timer) {}

    std::vector<std::string> log;
    std::vector<bool> timerOnDuringSwitch;
    bool failNextSwitch = false;

    void SetPauseGlyph(int image) override { log.push_back("PauseGlyph " + std::to_string(image)); }
    void SetSoundGlyph(int image) override { log.push_back("SoundGlyph " + std::to_string(image)); }
    void SwitchDisplayMode(bool fullScreen) override {
        log.emplace_back(fullScreen ? "Switch full" : "Switch windowed");
        timerOnDuringSwitch.push_back(timer_.Enabled());
        if (failNextSwitch) {
            failNextSwitch = false;
            throw std::runtime_error("no 800 x 600 mode");
        }
    }

  private:
    const FakeTimer& timer_;
};

// One Game wired to recorders of every port.
struct GameRig {
    RecordingScreen screen;
    HeldInput input;
    SoundRecorder sound;
    FakeTimer timer;
    ScriptedRandom random;
    StoreRecorder store;
    ShellRecorder shell{timer};
    Game game{GameServices{screen, screen, input, sound, timer, random, store, shell}};

    std::string lastSounds;  // the sounds of the last tick, comma separated

    GameRig() = default;
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    StakkoEngine& engine() { return GameAccess::Engine(game); }
    PlayState& state() { return GameAccess::State(game); }

    // One tick as the frame timer delivers it: none while the timer is off. Returns the
    // drawing calls and presents of this tick, comma separated.
    std::string Tick() {
        const size_t calls = screen.calls.size();
        const size_t sounds = sound.played.size();
        if (timer.enabled) game.GameTimerTimer();
        lastSounds = Join(sound.played, sounds);
        return Join(screen.calls, calls);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Tick();
    }

    // A new game whose first piece is `first`, run to its first Playing tick boundary: the
    // Spawn tick has passed and the piece stands at the spawn position.
    void StartWith(int first, int next = 7) {
        random.Kinds({first, next});
        game.NewGame();
        Tick();
    }

    void Key(uint16_t key, ShiftState mods = {}) { game.FormKeyDown(key, mods); }
};

// Fills `row` of the well with kind-7 cells, leaving the listed columns empty.
inline void FillRow(StakkoEngine& e, int row, std::initializer_list<int> gaps = {}) {
    for (int c = 1; c <= WellColumns; ++c) {
        bool gap = false;
        for (int g : gaps)
            gap = gap || g == c;
        e.Cell(c, row) = gap ? 0 : 7;
    }
}

inline constexpr const char* PlayfieldFrame = "ClearScreen,DrawWell,DrawSidePanel,PresentFrame";
inline constexpr const char* PieceFrame =
    "ClearScreen,DrawWell,DrawSidePanel,DrawFallingPiece,PresentFrame";
inline constexpr const char* MessageFrame =
    "ClearScreen,DrawWell,DrawSidePanel,DrawMessage,PresentFrame";

}  // namespace velmora::testing
