// Stands in for the error boxes at link time: a box would wait for a player.
#include "tests/app/error_box_recorder.h"

#include "app/error_box.h"

namespace velmora {

std::vector<std::string>& RecordedErrors() {
    static std::vector<std::string> errors;
    return errors;
}

void ShowErrorBox(SDL_Window*, const std::string& message) {
    RecordedErrors().push_back(message);
}

void ShowApplicationError(const std::string& errorClass, const std::string& message) {
    RecordedErrors().push_back(errorClass + ": " + message);
}

}  // namespace velmora
