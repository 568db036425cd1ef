/*
 * Tests the video-driver check. DisplayDrivers filters SDL's driver list down to drivers that can
 * show a window, keeping their order and dropping wayland when the flag is false. NoDisplayMessage
 * builds the one-line message that explains why neither X11 nor Wayland was reachable.
 */
#include "app/platform/linux/video_driver_check.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// A driver list in the shape SDL reports its drivers.
const std::vector<std::string> Sdl226{"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"};

TEST(VideoDriverCheck, OnlyDriversThatShowWindowsAreTried) {
    EXPECT_EQ(DisplayDrivers(Sdl226, true), (std::vector<std::string>{"x11", "wayland", "KMSDRM"}));
    // With no way to name a socket, libwayland would only print its own complaint.
    EXPECT_EQ(DisplayDrivers(Sdl226, false), (std::vector<std::string>{"x11", "KMSDRM"}));
    EXPECT_TRUE(DisplayDrivers({"offscreen", "dummy"}, true).empty());
}

TEST(VideoDriverCheck, MessageNamesWhatIsMissing) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* runtime;
        const char* x11Part;
        const char* waylandPart;
    };
    // Empty strings count as unset. An absolute Wayland socket is used as given, a relative one is
    // joined to the runtime folder, and an unset one defaults to wayland-0.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "X11: DISPLAY is not set",
         "Wayland: XDG_RUNTIME_DIR is not set"},
        {"", "", "", "X11: DISPLAY is not set", "Wayland: XDG_RUNTIME_DIR is not set"},
        {":7", nullptr, "/run/user/5", "X11: the X server at DISPLAY=:7 does not answer",
         "Wayland: no Wayland compositor at /run/user/5/wayland-0"},
        {nullptr, "w-1", "/run/user/5", "X11: DISPLAY is not set",
         "Wayland: no Wayland compositor at /run/user/5/w-1"},
        {nullptr, "/tmp/sock", nullptr, "X11: DISPLAY is not set",
         "Wayland: no Wayland compositor at /tmp/sock"},
    };
    for (const Case& c : cases) {
        const std::string message = NoDisplayMessage(c.display, c.wayland, c.runtime);
        EXPECT_NE(message.find(c.x11Part), std::string::npos) << message;
        EXPECT_NE(message.find(c.waylandPart), std::string::npos) << message;
        // The message must fit on one line and mention ssh -X.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_NE(message.find("ssh -X"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace velmora
