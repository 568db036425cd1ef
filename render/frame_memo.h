#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/frame_view.h"
#include "game/ports.h"
#include "media/display/dxdraw.h"
#include "render/game_renderer.h"
#include "render/screen_damage.h"

namespace velmora {

// Stands between the tick and the drawing routines and display, and leaves out the work of a
// frame that would come out the same as the one on the screen. It records each frame's calls
// of the playing-screen routines (ClearScreen, DrawWell, DrawSidePanel, DrawFallingPiece,
// DrawMessage) with their arguments: the playfield view, which holds everything those
// routines read, and the message. While these match the last frame drawn, nothing is drawn;
// at PresentFrame a frame that matched throughout is not drawn at all, so the display finds
// nothing new to send. On the first difference the frame's calls so far are drawn and the
// rest go through at once.
//
// The tick's calls reach the memo exactly as before, so the list of routines called is the
// same; only the work below them is left out. The title and help screens animate on every
// tick: each of their frames is drawn again only where it differs from the last one (the
// turning figures and the glowing link), as long as the back surface still holds that frame.
class FrameMemo final : public FramePainter, public DisplayPort {
  public:
    // Both must outlive the memo.
    FrameMemo(GameRenderer& painter, TDXDraw& display);

    void ClearScreen() override;
    void DrawWell(const PlayfieldView& view) override;
    void DrawSidePanel(const PlayfieldView& view) override;
    void DrawFallingPiece(const PlayfieldView& view) override;
    void DrawMessage(GameMessage message, Rgb colour, uint8_t size) override;
    void DrawTitleScreen(const ScreenView& view) override;
    void DrawHelpScreen(const ScreenView& view) override;
    TextExtent MeasureLink(std::string_view text, bool underlined) override;

    bool DisplayReady() override;
    void PresentFrame() override;

    // Frames presented without being drawn, for tests and benchmarks.
    uint64_t SkippedFrames() const { return skipped_; }
    // Title and help frames drawn again only where they changed.
    uint64_t FramesInParts() const { return inParts_; }

  private:
    enum class Routine : uint8_t {
        ClearScreen,
        DrawWell,
        DrawSidePanel,
        DrawFallingPiece,
        DrawMessage
    };

    struct Call {
        Routine routine = Routine::ClearScreen;
        GameMessage message = GameMessage::GameOver;
        Rgb colour{};
        uint8_t size = 0;
        bool operator==(const Call&) const = default;
    };

    static constexpr size_t MaxCalls = 8;
    struct Frame {
        std::array<Call, MaxCalls> calls{};
        size_t count = 0;
        // The view the frame's routines read, once one has come. A new or restored back
        // surface is black and must be drawn on again, so its generation counts too.
        PlayfieldView view{};
        bool hasView = false;
        uint32_t generation = 0;
        // Whether the frame was made of recorded routines only and drawn to its end.
        bool complete = false;
    };

    // Records one call of the current frame and draws it, or leaves it for later while the
    // frame still matches the last one drawn. view is the call's view, or null.
    void Record(const Call& call, const PlayfieldView* view);
    // Draws the first upTo calls of the current frame, which were left out so far.
    void CatchUp(size_t upTo);
    void Draw(const Call& call, const PlayfieldView& view);
    // A routine that is not recorded: the frame is drawn as it comes.
    void PassThrough();
    // The title or help screen, drawn again only where it changed since the last frame.
    enum class Screen : uint8_t { None, Title, Help };
    void DrawScreen(Screen screen, const ScreenView& view);

    GameRenderer& painter_;
    TDXDraw& display_;
    Frame last_;               // the last frame drawn on the back surface
    Frame current_;            // the frame being made
    bool pending_ = false;     // current_ matches last_ so far and nothing of it is drawn
    bool unrecorded_ = false;  // current_ holds a routine that is not recorded
    bool mixed_ = false;       // current_'s routines were handed different views
    // The title or help screen drawn last on the back surface, from this view.
    Screen screen_ = Screen::None;
    ScreenView screenView_{};
    uint32_t screenGeneration_ = 0;
    ScreenDamage damage_;
    uint64_t skipped_ = 0;
    uint64_t inParts_ = 0;
};

}  // namespace velmora
