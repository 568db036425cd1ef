#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/ports.h"

// Stand-ins that record what the game asks of its services, for the tests and the replay
// tool's trace. A display and painter may forward to real ones behind them.
namespace velmora {

// The names of the calls made, in order. The names are the callers' constants, so adding
// one allocates nothing once the log has grown to a tick's calls.
class CallLog {
  public:
    void Add(std::string_view name) { names_.push_back(name); }
    void Clear() { names_.clear(); }
    bool empty() const { return names_.empty(); }
    size_t size() const { return names_.size(); }
    const std::vector<std::string_view>& names() const { return names_; }
    // The names from the from-th on, comma separated.
    std::string Joined(size_t from = 0) const;
    // Appends them comma separated, or "-" when there are none.
    void AppendTo(std::string& out) const;

  private:
    std::vector<std::string_view> names_;
};

// The display and the painter in one, so the drawing calls and the presents share one
// ordered log. With targets set, each call also goes on to them.
class RecordingScreen : public DisplayPort, public FramePainter {
  public:
    struct Message {
        GameMessage message;
        Rgb colour;
        uint8_t size;
    };

    void SetTargets(DisplayPort* display, FramePainter* painter) {
        displayTarget_ = display;
        painterTarget_ = painter;
    }
    // Forgets the calls and messages so far, keeping the room they took.
    void Clear() {
        calls.Clear();
        messages.clear();
    }

    bool DisplayReady() override;
    void PresentFrame() override;
    void ClearScreen() override;
    void DrawWell(const PlayfieldView& view) override;
    void DrawSidePanel(const PlayfieldView& view) override;
    void DrawFallingPiece(const PlayfieldView& view) override;
    void DrawMessage(GameMessage message, Rgb colour, uint8_t size) override;
    void DrawTitleScreen(const ScreenView& view) override;
    void DrawHelpScreen(const ScreenView& view) override;
    // Not a drawing call, so not logged: the painter behind measures it; without one, each
    // character measures linkCharacter (nothing unless set).
    TextExtent MeasureLink(std::string_view text, bool underlined) override;

    CallLog calls;
    std::vector<Message> messages;
    bool ready = true;  // without a display behind: whether the display is ready
    TextExtent linkCharacter;

  private:
    DisplayPort* displayTarget_ = nullptr;
    FramePainter* painterTarget_ = nullptr;
};

class RecordingSound : public SoundPort {
  public:
    void PlaySound(std::string_view name) override { played.Add(name); }
    CallLog played;
};

// The frame timer as the game switches it: on from the window's creation, 50 ms nominal
// interval; every switch is kept.
class RecordingTimer : public TimerPort {
  public:
    void SetEnabled(bool on) override {
        enabled = on;
        switches.push_back(on);
    }
    bool Enabled() const override { return enabled; }
    uint32_t Interval() const override { return 50; }

    bool enabled = true;
    std::vector<bool> switches;  // every SetEnabled, in order
};

class RecordingStore : public HighScoreStore {
  public:
    void SaveHighScore(int32_t hiScore) override { saved.push_back(hiScore); }
    std::vector<int32_t> saved;
};

// The window's glyphs and display-mode switches as lines of a log. A switch can be made to
// fail once, as a display without the mode fails it.
class RecordingShell : public ShellPort {
  public:
    // The timer whose state each switch records, if any.
    explicit RecordingShell(const TimerPort* timer = nullptr) : timer_(timer) {}

    void SetPauseGlyph(int image) override;
    void SetSoundGlyph(int image) override;
    void SwitchDisplayMode(bool fullScreen) override;

    std::vector<std::string> log;
    std::vector<bool> timerOnDuringSwitch;
    bool failNextSwitch = false;

  private:
    const TimerPort* timer_;
};

}  // namespace velmora
