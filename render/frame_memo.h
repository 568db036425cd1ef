#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/game.h"
#include "game/ports.h"
#include "media/display/dxdraw.h"

namespace velmora {

// Stands between the tick and the drawing routines and display, and leaves out the work of a
// frame that would come out the same as the one on the screen. It records each frame's calls
// of the playing-screen routines (ClearScreen, DrawWell, DrawSidePanel, DrawFallingPiece,
// DrawMessage) with their arguments and the game variables they read. While these match the
// last frame drawn, nothing is drawn; at PresentFrame a frame that matched throughout is not
// drawn at all, so the display finds nothing new to send. On the first difference the
// frame's calls so far are drawn and the rest go through at once.
//
// The tick's calls reach the memo exactly as before, so the list of routines called is the
// same; only the work below them is left out. The title and help screens animate on every
// tick and always go through.
//
// Relies on the tick changing no variable that a routine reads between a frame's first
// routine and its PresentFrame, as it never does: a frame is drawn from one state.
class FrameMemo final : public FramePainter, public DisplayPort {
  public:
    // All three must outlive the memo.
    FrameMemo(FramePainter& painter, TDXDraw& display, const Game& game);

    void ClearScreen() override;
    void DrawWell() override;
    void DrawSidePanel() override;
    void DrawFallingPiece() override;
    void DrawMessage(std::string_view text, Rgb colour, uint8_t size) override;
    void DrawTitleScreen() override;
    void DrawHelpScreen() override;

    bool DisplayReady() override;
    void PresentFrame() override;

    // Frames presented without being drawn, for tests and benchmarks.
    uint64_t SkippedFrames() const { return skipped_; }

  private:
    enum class Routine : uint8_t {
        ClearScreen,
        DrawWell,
        DrawSidePanel,
        DrawFallingPiece,
        DrawMessage
    };

    static constexpr size_t TextCapacity = 96;
    struct Call {
        Routine routine = Routine::ClearScreen;
        Rgb colour{};
        uint8_t size = 0;
        uint8_t textLength = 0;
        std::array<char, TextCapacity> text{};
        bool operator==(const Call& other) const;
    };

    // Everything the playing-screen routines read. The back surface's generation is among
    // them: a new or restored surface is black and must be drawn on again.
    struct Inputs {
        std::array<uint8_t, WellColumns * WellRows> Well{};
        uint8_t CurKind = 0;
        Shape CurShape{};
        uint8_t NextKind = 0;
        Shape NextShape{};
        int32_t PieceX = 0;
        int32_t PieceY = 0;
        uint8_t FullRow = 0;
        int32_t ClearTicks = 0;
        uint8_t GameState = 0;
        int32_t Score = 0;
        int32_t HiScore = 0;
        uint8_t Level = 0;
        uint32_t Generation = 0;
        bool operator==(const Inputs&) const = default;
    };

    static constexpr size_t MaxCalls = 8;
    struct Frame {
        std::array<Call, MaxCalls> calls{};
        size_t count = 0;
        Inputs inputs{};
        // Whether the frame was made of recorded routines only and drawn to its end.
        bool complete = false;
    };

    Inputs Capture() const;
    // Records one call of the current frame and draws it, or leaves it for later while the
    // frame still matches the last one drawn.
    void Record(const Call& call);
    // Draws the first upTo calls of the current frame, which were left out so far.
    void CatchUp(size_t upTo);
    void Draw(const Call& call);
    // A routine that is not recorded: the frame is drawn as it comes.
    void PassThrough();

    FramePainter& painter_;
    TDXDraw& display_;
    const Game& game_;
    Frame last_;               // the last frame drawn on the back surface
    Frame current_;            // the frame being made
    bool pending_ = false;     // current_ matches last_ so far and nothing of it is drawn
    bool unrecorded_ = false;  // current_ holds a routine that is not recorded
    uint64_t skipped_ = 0;
};

}  // namespace velmora
