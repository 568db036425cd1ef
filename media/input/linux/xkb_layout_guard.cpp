// Keeps a virtual keyboard (an on-screen keyboard, a remote desktop, a typing tool) from
// crashing the game on native Wayland.
//
// When such a keyboard appears while a key is already down, the compositor announces the
// key with the keyboard's focus, before the first modifier state. SDL 2.26 looks the key up
// there with its "no layout yet" marker (XKB_LAYOUT_INVALID) as the layout, and
// libxkbcommon 1.5 wraps that marker to an index one past the last layout of a one-layout
// keymap, reading past the key's layouts: a crash or a wrong key. Every layout a keymap can
// have is far below 2^31, so a layout whose signed value is negative can only be such a
// marker; it is read as the first layout, which SDL also takes once the modifiers arrive.
//
// SDL calls libxkbcommon through the dynamic linker, so this definition in the program is
// found before the library's and passes the call on to it.

#include <dlfcn.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>

namespace {

using GetSymsByLevel = int (*)(xkb_keymap*, xkb_keycode_t, xkb_layout_index_t, xkb_level_index_t,
                               const xkb_keysym_t**);

GetSymsByLevel LibraryGetSymsByLevel() {
    static const auto library =
        reinterpret_cast<GetSymsByLevel>(dlsym(RTLD_NEXT, "xkb_keymap_key_get_syms_by_level"));
    return library;
}

}  // namespace

extern "C" int xkb_keymap_key_get_syms_by_level(xkb_keymap* keymap, xkb_keycode_t key,
                                                xkb_layout_index_t layout, xkb_level_index_t level,
                                                const xkb_keysym_t** symbols) {
    const GetSymsByLevel library = LibraryGetSymsByLevel();
    if (library == nullptr) {
        *symbols = nullptr;
        return 0;
    }
    if (static_cast<std::int32_t>(layout) < 0) {
        layout = 0;
    }
    return library(keymap, key, layout, level, symbols);
}
