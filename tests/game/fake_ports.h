#pragma once

// A rig that wires recorders of every port to one Game. The tick is driven as the real frame
// timer drives it.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/stakko_engine.h"
#include "game/game.h"
#include "game/game_access.h"
#include "game/stand_ins/null_ports.h"
#include "game/stand_ins/queued_random.h"
#include "game/stand_ins/recorders.h"

namespace velmora::testing {

// One Game wired to recorders of every port.
struct GameRig {
    RecordingScreen screen;
    LatchedInput input;
    RecordingSound sound;
    RecordingTimer timer;
    QueuedRandom random;
    RecordingStore store;
    RecordingShell shell{&timer};
    Game game{GameServices{screen, screen, input, sound, timer, random, store, shell}};

    std::string lastSounds;  // the sounds of the last tick, comma separated

    GameRig() { screen.linkCharacter = {8, 16}; }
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
        lastSounds = sound.played.Joined(sounds);
        return screen.calls.Joined(calls);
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
