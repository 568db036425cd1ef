#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

// Every error the display raises; the application shows its text in the error box.
class DisplayError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The display could not be set up as its settings ask (mode, surfaces, window).
class EDXDrawError : public DisplayError {
  public:
    using DisplayError::DisplayError;
};

// The display device itself could not be opened.
class EDirectDrawError : public DisplayError {
  public:
    using DisplayError::DisplayError;
};

// A canvas was used while its surface could not be drawn on.
class ECanvasError : public DisplayError {
  public:
    using DisplayError::DisplayError;
};

}  // namespace velmora
