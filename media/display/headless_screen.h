#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/rgb.h"
#include "media/display/frame_output.h"

namespace velmora {

// A screen nobody sees: the display's output for the tests, the benchmarks and the replay
// tool. It keeps the frame as sent to it, so the frame shown can be read back and written to
// a file, counts what was sent, and can be made to fail as a real screen fails.
class HeadlessScreen final : public FrameOutput {
  public:
    HeadlessScreen();

    void Open(bool fullScreen) override;
    void Close() override {}
    bool Show(const uint32_t* frame, std::span<const FrameRect> areas, int left, int top) override;
    bool ShowWhole(const uint32_t* frame, int left, int top) override;
    bool Lost() const override { return lost_; }
    bool Restore() override;

    // --- What it shows ---
    // A pixel of the frame shown (black before the first, and outside the frame).
    Rgb FramePixel(int x, int y) const;
    // The frame shown as RGB bytes, top row first.
    std::vector<uint8_t> FrameRgb() const;
    // Writes the frame shown as a binary PPM (P6, maxval 255); throws std::runtime_error when
    // the file cannot be written.
    void WritePpm(const std::string& path) const;

    // --- What it was sent ---
    // The areas of the last frame sent (the whole frame for a whole one, none for a present
    // that sent nothing since the last frame).
    std::span<const FrameRect> LastSentRects() const { return lastSent_; }
    // Pixels sent since the screen was made.
    uint64_t SentPixels() const { return sentPixels_; }
    // Whether the display opened it in full screen.
    bool FullScreen() const { return fullScreen_; }

    // --- Faults no real screen produces on demand ---
    // Loses the screen, as when another program takes it: the display must make its
    // surfaces again and send the whole frame.
    void Lose() { lost_ = true; }
    // While set, taking a lost screen back fails.
    void SetRestoreFailing(bool failing) { restoreFailing_ = failing; }

  private:
    void Copy(const uint32_t* frame, const FrameRect& r);

    std::vector<uint32_t> shown_;
    std::vector<FrameRect> lastSent_;
    uint64_t sentPixels_ = 0;
    bool fullScreen_ = false;
    bool lost_ = false;
    bool restoreFailing_ = false;
};

}  // namespace velmora
