#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/stakko_engine.h"
#include "game/play_state.h"
#include "game/title_sprite.h"
#include "game/web_link.h"

namespace velmora {

// The messages shown over the well.
enum class GameMessage : uint8_t {
    GameOver,
    LevelEnd,  // with "Press any key" beneath
};

// Everything the playing-screen routines read. A painter that leaves out unchanged frames
// compares these whole, so a routine cannot read something the comparison misses.
struct PlayfieldView {
    // Column after column, 27 bytes per column, row 1 (the floor) first.
    std::array<uint8_t, WellColumns * WellRows> Well{};
    uint8_t CurKind = 0;
    Shape CurShape{};
    int32_t PieceX = 0;
    int32_t PieceY = 0;
    uint8_t NextKind = 0;
    Shape NextShape{};
    uint8_t GameState = 0;
    uint8_t FullRow = 0;  // dimmed while it is being removed
    int32_t ClearTicks = 0;
    int32_t Score = 0;
    int32_t HiScore = 0;
    uint8_t Level = 0;

    // Cell of column c (1..10) and row r (1..27).
    uint8_t& Cell(int c, int r) {
        return Well[static_cast<std::size_t>((c - 1) * WellRows + (r - 1))];
    }
    uint8_t Cell(int c, int r) const {
        return Well[static_cast<std::size_t>((c - 1) * WellRows + (r - 1))];
    }

    bool operator==(const PlayfieldView&) const = default;
};

// The web link as the tick placed it.
struct LinkView {
    TRect LinkRect{};
    std::string_view LinkText;  // the game's own text; empty for the maker's host name
    bool LinkShown = false;
    bool LinkHover = false;
    int32_t LinkGlow = 0;
};

// Everything the title and help screens read.
struct ScreenView {
    TitleSpriteSet TitleSprites{};
    uint8_t HelpTicks = 0;
    LinkView Link;
};

// One frame as the tick hands it to the drawing routines, which only read it.
struct FrameView {
    PlayfieldView Playfield;
    ScreenView Screen;
};

// Copies what a frame shows out of the game's variables; allocates nothing.
void FillFrameView(FrameView& view, const StakkoEngine& engine, const PlayState& state);

}  // namespace velmora
