/*
 * Translates SDL's keyboard data into the game's virtual-key codes. A table built at compile time
 * maps each scancode to a code, and any scancode not set there stays 0. VirtualKeyFromScancode
 * reads that table. VirtualKeyForKeyEvent lets the layout decide letters and punctuation on letter
 * places, then falls back to the table. MarkHeldKeys runs every held scancode through
 * VirtualKeyForKeyEvent with the layout's key code, so held keys and key events agree.
 */
#include "media/input/sdl_key_translation.h"

#include <SDL.h>

#include <array>

namespace velmora {

namespace {

using ScancodeTable = std::array<uint8_t, SDL_NUM_SCANCODES>;

// t{} zeroes every entry, so a scancode never passed to set gives 0. Several scancodes may share
// one code, as both Enter keys do.
constexpr ScancodeTable MakeScancodeTable() {
    ScancodeTable t{};
    auto set = [&t](SDL_Scancode sc, int key) { t[sc] = static_cast<uint8_t>(key); };
    // Counts on SDL's A to Z scancodes and the letter codes both being consecutive: i = 2 maps
    // SDL_SCANCODE_C to vk::LetterA + 2.
    for (int i = 0; i < 26; ++i)
        set(SDL_Scancode(SDL_SCANCODE_A + i), vk::LetterA + i);
    // SDL orders the digit row 1 to 9, then 0.
    for (int i = 0; i < 9; ++i)
        set(SDL_Scancode(SDL_SCANCODE_1 + i), vk::Digit0 + 1 + i);
    set(SDL_SCANCODE_0, vk::Digit0);
    // F1 to F12 are consecutive in SDL's scancodes.
    for (int i = 0; i < 12; ++i)
        set(SDL_Scancode(SDL_SCANCODE_F1 + i), vk::F1 + i);
    // SDL numbers F13 to F24 apart from F12, so they get their own loop. Their codes continue on
    // from F12: i = 0 gives vk::F1 + 12.
    for (int i = 0; i < 12; ++i)
        set(SDL_Scancode(SDL_SCANCODE_F13 + i), vk::F1 + 12 + i);
    // The keypad runs 1 to 9 then 0, like the digit row: SDL_SCANCODE_KP_3 (i = 2) gets
    // vk::Numpad0 + 3.
    for (int i = 0; i < 9; ++i)
        set(SDL_Scancode(SDL_SCANCODE_KP_1 + i), vk::Numpad0 + 1 + i);
    set(SDL_SCANCODE_KP_0, vk::Numpad0);

    set(SDL_SCANCODE_RETURN, vk::Return);
    set(SDL_SCANCODE_KP_ENTER, vk::Return);
    set(SDL_SCANCODE_RETURN2, vk::Return);
    set(SDL_SCANCODE_ESCAPE, vk::Escape);
    set(SDL_SCANCODE_BACKSPACE, 8);
    set(SDL_SCANCODE_TAB, 9);
    set(SDL_SCANCODE_SPACE, vk::Space);
    set(SDL_SCANCODE_CAPSLOCK, 20);

    set(SDL_SCANCODE_LSHIFT, vk::Shift);
    set(SDL_SCANCODE_RSHIFT, vk::Shift);
    set(SDL_SCANCODE_LCTRL, vk::Control);
    set(SDL_SCANCODE_RCTRL, vk::Control);
    set(SDL_SCANCODE_LALT, vk::Menu);
    set(SDL_SCANCODE_RALT, vk::Menu);
    set(SDL_SCANCODE_LGUI, 91);
    set(SDL_SCANCODE_RGUI, 92);
    set(SDL_SCANCODE_APPLICATION, 93);

    set(SDL_SCANCODE_PAGEUP, 33);
    set(SDL_SCANCODE_PAGEDOWN, 34);
    set(SDL_SCANCODE_END, 35);
    set(SDL_SCANCODE_HOME, 36);
    set(SDL_SCANCODE_LEFT, vk::Left);
    set(SDL_SCANCODE_UP, vk::Up);
    set(SDL_SCANCODE_RIGHT, vk::Right);
    set(SDL_SCANCODE_DOWN, vk::Down);
    set(SDL_SCANCODE_PRINTSCREEN, 44);
    set(SDL_SCANCODE_INSERT, 45);
    set(SDL_SCANCODE_DELETE, 46);
    set(SDL_SCANCODE_PAUSE, 19);
    set(SDL_SCANCODE_SCROLLLOCK, 145);
    set(SDL_SCANCODE_NUMLOCKCLEAR, 144);

    set(SDL_SCANCODE_KP_MULTIPLY, 106);
    set(SDL_SCANCODE_KP_PLUS, 107);
    set(SDL_SCANCODE_KP_MINUS, 109);
    set(SDL_SCANCODE_KP_PERIOD, 110);
    set(SDL_SCANCODE_KP_DIVIDE, 111);

    // Punctuation by its place on a US keyboard.
    set(SDL_SCANCODE_SEMICOLON, 186);
    set(SDL_SCANCODE_EQUALS, 187);
    set(SDL_SCANCODE_COMMA, 188);
    set(SDL_SCANCODE_MINUS, 189);
    set(SDL_SCANCODE_PERIOD, 190);
    set(SDL_SCANCODE_SLASH, 191);
    set(SDL_SCANCODE_GRAVE, 192);
    set(SDL_SCANCODE_LEFTBRACKET, 219);
    set(SDL_SCANCODE_BACKSLASH, 220);
    set(SDL_SCANCODE_NONUSHASH, 220);
    set(SDL_SCANCODE_RIGHTBRACKET, 221);
    set(SDL_SCANCODE_APOSTROPHE, 222);
    set(SDL_SCANCODE_NONUSBACKSLASH, 226);
    return t;
}

constexpr ScancodeTable ScancodeKeys = MakeScancodeTable();

}  // namespace

uint16_t VirtualKeyFromScancode(int scancode) {
    // A negative or too-large scancode gives 0 instead of reading outside the table.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return ScancodeKeys[static_cast<size_t>(scancode)];
}

namespace {

// The codes of the punctuation characters, as a layout may put them on a letter's place.
uint16_t PunctuationKey(int keycode) {
    switch (keycode) {
        case SDLK_SEMICOLON:
            return 186;
        case SDLK_EQUALS:
            return 187;
        case SDLK_COMMA:
            return 188;
        case SDLK_MINUS:
            return 189;
        case SDLK_PERIOD:
            return 190;
        case SDLK_SLASH:
            return 191;
        case SDLK_BACKQUOTE:
            return 192;
        case SDLK_LEFTBRACKET:
            return 219;
        case SDLK_BACKSLASH:
            return 220;
        case SDLK_RIGHTBRACKET:
            return 221;
        case SDLK_QUOTE:
            return 222;
        default:
            return 0;
    }
}

}  // namespace

uint16_t VirtualKeyForKeyEvent(int keycode, int scancode) {
    // Letters go by what the layout prints: where the key at the Q place types 'a', SDLK_a gives
    // vk::LetterA.
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        return static_cast<uint16_t>(vk::LetterA + (keycode - SDLK_a));
    }
    // A letter's place that holds something else on this layout (the "," where a US keyboard
    // has M) must not give that letter.
    const bool letterPlace = scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z;
    // PunctuationKey gives 0 for any character outside its list, so such a letter place yields no
    // key. With SDLK_UNKNOWN the table's letter for the position is used instead.
    if (letterPlace && keycode != SDLK_UNKNOWN) return PunctuationKey(keycode);
    return VirtualKeyFromScancode(scancode);
}

// KMOD_SHIFT, KMOD_ALT and KMOD_CTRL each cover the left and right keys, so either side sets the
// flag.
ShiftState ShiftStateFromModifiers(uint16_t mod) {
    return ShiftState{.shift = (mod & KMOD_SHIFT) != 0,
                      .alt = (mod & KMOD_ALT) != 0,
                      .ctrl = (mod & KMOD_CTRL) != 0};
}

void MarkHeldKeys(const uint8_t* scancodeStates, int count, KeyStateTable& keys) {
    // Entries are only ever set to true here, never cleared; with no state array nothing is
    // marked.
    if (scancodeStates == nullptr) return;
    // The smaller of count and the table size, so neither array is read past its end.
    const int limit = count < SDL_NUM_SCANCODES ? count : SDL_NUM_SCANCODES;
    for (int sc = 0; sc < limit; ++sc) {
        if (scancodeStates[sc] == 0) continue;
        // By what the key says on this layout, as its presses are read.
        const uint16_t key = VirtualKeyForKeyEvent(SDL_GetKeyFromScancode(SDL_Scancode(sc)), sc);
        if (key != 0) keys[key] = true;
    }
}

}  // namespace velmora
