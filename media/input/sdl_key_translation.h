#pragma once

// Translation of SDL's keyboard data into the game's virtual-key codes. The functions take
// SDL's values as plain integers so that this header stays free of SDL.

#include <cstdint>

#include "game/virtual_keys.h"
#include "media/input/input_host.h"

namespace velmora {

// The virtual-key code of the key at an SDL scancode (a physical key position), or 0 for a
// key without one. Both Enter keys give 13; the numeric-pad digits give 96 to 105 whatever
// the Num Lock state; left and right Shift, Ctrl and Alt give 16, 17 and 18.
uint16_t VirtualKeyFromScancode(int scancode);

// The virtual-key code of a key for the window's key handler and the held keys: letters
// follow the keyboard layout (SDL's key code); a letter's place that holds punctuation on
// this layout gives that punctuation's code, or 0; every other key goes by its position.
// With no key code known (SDLK_UNKNOWN), the position alone decides.
uint16_t VirtualKeyForKeyEvent(int keycode, int scancode);

// The modifiers of an SDL key event's mod field.
ShiftState ShiftStateFromModifiers(uint16_t mod);

// Marks in keys the virtual-key code of every scancode held in an SDL keyboard state
// array of count entries (as SDL_GetKeyboardState returns it), with the key each scancode
// gives on the current layout (SDL_GetKeyFromScancode).
void MarkHeldKeys(const uint8_t* scancodeStates, int count, KeyStateTable& keys);

}  // namespace velmora
