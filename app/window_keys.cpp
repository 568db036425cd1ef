/*
 * Holds Ctrl and Shift presses, up to four distinct keys, until the next key decides what they
 * were for. A zoom command drops them, while any other key, or the release of a Ctrl or Shift,
 * delivers them first, in the order pressed. Releases of other keys are not passed on from here.
 */
#include "app/window_keys.h"

namespace velmora {
namespace {

bool Waits(SDL_Keycode sym) {
    return sym == SDLK_LCTRL || sym == SDLK_RCTRL || sym == SDLK_LSHIFT || sym == SDLK_RSHIFT;
}

int ZoomStep(const SDL_Keysym& key) {
    if ((key.mod & KMOD_CTRL) == 0) return 0;
    switch (key.sym) {
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            return 1;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return -1;
        default:
            return 0;
    }
}

}  // namespace

int WindowKeys::KeyDown(const SDL_KeyboardEvent& key, const Deliver& deliver) {
    if (const int step = ZoomStep(key.keysym); step != 0) {
        // The waiting modifiers belonged to the zoom command, so they are dropped without reaching
        // the game.
        count_ = 0;
        return step;
    }
    if (Waits(key.keysym.sym)) {
        // Auto-repeats wait with the first press; the game would make nothing more of them.
        for (size_t i = 0; i < count_; ++i) {
            if (held_[i].keysym.sym == key.keysym.sym) return 0;
        }
        // With all four slots taken, the press is not held; it goes to the game right after the
        // waiting ones.
        if (count_ < held_.size()) {
            held_[count_++] = key;
            return 0;
        }
    }
    Flush(deliver);
    deliver(key);
    return 0;
}

void WindowKeys::KeyUp(const SDL_KeyboardEvent& key, const Deliver& deliver) {
    if (Waits(key.keysym.sym)) Flush(deliver);
}

void WindowKeys::Flush(const Deliver& deliver) {
    const size_t count = count_;
    count_ = 0;
    for (size_t i = 0; i < count; ++i)
        deliver(held_[i]);
}

}  // namespace velmora
