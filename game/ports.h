#pragma once

#include <cstdint>
#include <string_view>

#include "engine/random_source.h"
#include "engine/rgb.h"
#include "game/frame_view.h"
#include "game/input_state.h"

// The narrow interfaces through which the game reaches the outside world. The application
// wires the real services; tests and the replay tool wire recorders or the headless display.
namespace velmora {

// The display's part in the tick.
class DisplayPort {
  public:
    virtual ~DisplayPort() = default;
    // Whether the back surface exists and can be drawn on now.
    virtual bool DisplayReady() = 0;
    // Shows the finished frame; does nothing unless the display is ready.
    virtual void PresentFrame() = 0;
};

// The width and height of a text, in pixels.
struct TextExtent {
    int32_t Width = 0;
    int32_t Height = 0;
};

// The drawing routines the tick calls directly. Each draws on the back surface only, from
// the view the tick built for the frame, and changes nothing of the game.
class FramePainter {
  public:
    virtual ~FramePainter() = default;
    virtual void ClearScreen() = 0;
    virtual void DrawWell(const PlayfieldView& view) = 0;
    virtual void DrawSidePanel(const PlayfieldView& view) = 0;
    virtual void DrawFallingPiece(const PlayfieldView& view) = 0;
    virtual void DrawMessage(GameMessage message, Rgb colour, uint8_t size) = 0;
    virtual void DrawTitleScreen(const ScreenView& view) = 0;
    virtual void DrawHelpScreen(const ScreenView& view) = 0;
    // The size of the link's text as the title and help screens draw it (empty text: the
    // maker's host name), underlined or not; draws nothing. The tick places the link's box
    // with it, the box the mouse is tested against.
    virtual TextExtent MeasureLink(std::string_view text, bool underlined) = 0;
};

// Polled input: the held states, refreshed on request.
class InputPort {
  public:
    virtual ~InputPort() = default;
    virtual void UpdateInput() = 0;
    virtual bool IsHeld(InputState state) const = 0;
};

// Plays a named sound once without waiting; names match regardless of case.
class SoundPort {
  public:
    virtual ~SoundPort() = default;
    virtual void PlaySound(std::string_view name) = 0;
};

// The frame timer as the game sees it: on, off, and its nominal interval.
class TimerPort {
  public:
    virtual ~TimerPort() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual uint32_t Interval() const = 0;
};

// Stores the high score between runs.
class HighScoreStore {
  public:
    virtual ~HighScoreStore() = default;
    virtual void SaveHighScore(int32_t hiScore) = 0;
};

// The window's share of the commands: toolbar glyphs and the display-mode switch.
class ShellPort {
  public:
    virtual ~ShellPort() = default;
    // Glyph index of the pause button: 0 running, 1 paused.
    virtual void SetPauseGlyph(int image) = 0;
    // Glyph index of the sound button: 2 sound on, 3 sound off.
    virtual void SetSoundGlyph(int image) = 0;
    // Changes the window and display to full screen (true) or back to a window (false),
    // with the display released in between. Throws a DisplayError when the display cannot
    // be opened in the new mode; the window stands as in the new mode then.
    virtual void SwitchDisplayMode(bool fullScreen) = 0;
};

}  // namespace velmora
