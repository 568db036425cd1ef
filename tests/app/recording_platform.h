#pragma once

#include <string>
#include <vector>

#include "app/platform/sdl_platform.h"

namespace velmora {

// Stands in for the platform in the main window's tests: SDL's portable calls on its dummy
// drivers, and the error boxes recorded, since a box would wait for a player.
class RecordingPlatform final : public SdlPlatform {
  public:
    void ShowBox(SDL_Window*, const std::string&, const std::string& text) override {
        errors.push_back(text);
    }

    // The texts of the boxes the program would have shown, in order.
    std::vector<std::string> errors;
};

}  // namespace velmora
