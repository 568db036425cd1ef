#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/null_ports.h"
#include "game/ports.h"

// The stand-ins through which a replayed game meets the outside: they record what the tick
// asks for, so each trace line can say which sounds and drawing calls a tick made.
namespace velmora::replay {

// Thrown when the game needs a piece kind and the script has queued none.
class KindQueueEmpty : public std::runtime_error {
  public:
    KindQueueEmpty() : std::runtime_error("no piece kind left in the queue") {}
};

// Piece kinds in the order the script queued them.
class ScriptedKinds : public RandomSource {
  public:
    void Append(uint8_t kind) { queue_.push_back(kind); }
    int Random(int n) override;

  private:
    std::deque<uint8_t> queue_;
};

// The names of what the tick called, in order, for one trace line.
class CallLog {
  public:
    void Add(std::string_view name) { names_.push_back(name); }
    void Clear() { names_.clear(); }
    // Comma separated, or "-" when empty.
    void AppendTo(std::string& out) const;

  private:
    std::vector<std::string_view> names_;
};

class RecordingDisplay : public DisplayPort {
  public:
    RecordingDisplay(CallLog& calls) : calls_(calls) {}
    void SetTarget(DisplayPort* target) { target_ = target; }
    bool DisplayReady() override;
    void PresentFrame() override;

  private:
    CallLog& calls_;
    DisplayPort* target_ = nullptr;
};

class RecordingPainter : public FramePainter {
  public:
    RecordingPainter(CallLog& calls) : calls_(calls) {}
    void SetTarget(FramePainter* target) { target_ = target; }
    void ClearScreen() override;
    void DrawWell(const PlayfieldView& view) override;
    void DrawSidePanel(const PlayfieldView& view) override;
    void DrawFallingPiece(const PlayfieldView& view) override;
    void DrawMessage(GameMessage message, Rgb colour, uint8_t size) override;
    void DrawTitleScreen(const ScreenView& view) override;
    void DrawHelpScreen(const ScreenView& view) override;
    // Not a drawing call: measured by the frames' painter, and nothing without one.
    TextExtent MeasureLink(std::string_view text, bool underlined) override;

  private:
    CallLog& calls_;
    FramePainter* target_ = nullptr;
};

class RecordingSound : public SoundPort {
  public:
    void PlaySound(std::string_view name) override { played.Add(name); }
    CallLog played;
};

// The replay keeps the high score in memory only.
class MemoryStore : public HighScoreStore {
  public:
    void SaveHighScore(int32_t hiScore) override { saved = hiScore; }
    int32_t saved = 0;
};

}  // namespace velmora::replay
