#pragma once

#include <cstdint>

namespace velmora {

// The display's options, each a bit of a 16-bit set: bit n is option n.
enum TDXDrawOption : uint8_t {
    doFullScreen = 0,
    doNoWindowChange = 1,
    doAllowReboot = 2,
    doWaitVBlank = 3,
    doAllowPalette256 = 4,
    doSystemMemory = 5,
    doStretch = 6,
    doCenter = 7,
    doFlip = 8,
    do3D = 9,
    doDirectX7Mode = 10,
    doRetainedMode = 11,
    doHardware = 12,
    doSelectDriver = 13,
    doZBuffer = 14,
};

using TDXDrawOptions = uint16_t;

constexpr TDXDrawOptions OptionBit(TDXDrawOption option) {
    return static_cast<TDXDrawOptions>(1u << option);
}

constexpr bool HasOption(TDXDrawOptions set, TDXDrawOption option) {
    return (set & OptionBit(option)) != 0;
}

// The set the main window's design declares: allow reboot, wait for the vertical blank,
// centre, DirectX 7 mode, hardware, select driver.
inline constexpr TDXDrawOptions DesignedOptions = 0x348C;

// The options that take effect for a declared set: what the windowed mode, the missing 3-D
// mode and the other options make meaningless is dropped.
constexpr TDXDrawOptions EffectiveOptions(TDXDrawOptions declared) {
    TDXDrawOptions set = declared;
    auto remove = [&set](TDXDrawOption option) {
        set = static_cast<TDXDrawOptions>(set & ~OptionBit(option));
    };
    if (!HasOption(set, doFullScreen)) {
        remove(doNoWindowChange);
        remove(doAllowReboot);
        remove(doAllowPalette256);
        remove(doFlip);
    }
    if (!HasOption(set, do3D)) {
        remove(doDirectX7Mode);
        remove(doRetainedMode);
        remove(doHardware);
        remove(doSelectDriver);
        remove(doZBuffer);
    }
    if (HasOption(set, doSystemMemory)) remove(doFlip);
    if (HasOption(set, doDirectX7Mode)) remove(doRetainedMode);
    remove(doHardware);
    return set;
}

}  // namespace velmora
