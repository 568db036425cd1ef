#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <functional>

namespace velmora {

// Sorts key presses into the window's own commands (Ctrl+Plus and Ctrl+Minus, on the main
// keys or the numeric pad: the zoom) and the game's keys. The game never sees a window
// command, nor the Ctrl (and the Shift that makes a plus on many layouts) pressed before
// it: Ctrl and Shift presses wait until the next key shows what they begin, and reach the
// game then, or when released.
class WindowKeys {
  public:
    using Deliver = std::function<void(const SDL_KeyboardEvent&)>;

    // Returns the zoom step of a window command (+1 or -1); otherwise 0, after handing
    // what is due to the game (waiting presses first) to `deliver`.
    int KeyDown(const SDL_KeyboardEvent& key, const Deliver& deliver);
    void KeyUp(const SDL_KeyboardEvent& key, const Deliver& deliver);
    // Hands the waiting presses on (the window lost the focus).
    void Flush(const Deliver& deliver);

  private:
    std::array<SDL_KeyboardEvent, 4> held_{};
    size_t count_ = 0;
};

}  // namespace velmora
