#pragma once

#include <stdexcept>

namespace velmora {

// Every error the sound layer raises. ClassName names the error for the box that reports an
// error ending the start of the program; this base class stands for a general error.
class SoundError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
    virtual const char* ClassName() const { return "Exception"; }
};

// The sound device opened but cannot be used.
class EDXSoundError : public SoundError {
  public:
    using SoundError::SoundError;
    const char* ClassName() const override { return "EDXSoundError"; }
};

// The host's audio output cannot be opened, or a sound cannot be prepared for it. Opening the
// device at start swallows these: the game then runs silent.
class EDirectSoundError : public SoundError {
  public:
    using SoundError::SoundError;
    const char* ClassName() const override { return "EDirectSoundError"; }
};

}  // namespace velmora
