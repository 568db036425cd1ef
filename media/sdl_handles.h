#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

// Owners of SDL's objects, each freed by the call that belongs to it, so that no path out of
// a function (an early return, an exception) leaks one.
namespace velmora {

template <auto Free>
struct SdlFree {
    template <typename T>
    void operator()(T* object) const {
        Free(object);
    }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlFree<&SDL_FreeSurface>>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlFree<&SDL_DestroyWindow>>;
using CursorPtr = std::unique_ptr<SDL_Cursor, SdlFree<&SDL_FreeCursor>>;
using FontPtr = std::unique_ptr<TTF_Font, SdlFree<&TTF_CloseFont>>;
using ControllerPtr = std::unique_ptr<SDL_GameController, SdlFree<&SDL_GameControllerClose>>;
using JoystickPtr = std::unique_ptr<SDL_Joystick, SdlFree<&SDL_JoystickClose>>;

}  // namespace velmora
