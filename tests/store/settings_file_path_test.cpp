#include "app/store/settings_file_path.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(SettingsFilePath, FollowsTheUsersConfigFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* account;
        const char* file;
    };
    const Case cases[] = {
        {"/x/config", "/home/a", "/home/b", "/x/config/Korvelt/Velmora.reg"},
        {nullptr, "/home/a", "/home/b", "/home/a/.config/Korvelt/Velmora.reg"},
        {"", "/home/a", "/home/b", "/home/a/.config/Korvelt/Velmora.reg"},
        {"relative", "/home/a", "/home/b", "/home/a/.config/Korvelt/Velmora.reg"},
        {nullptr, "", "/home/b", "/home/b/.config/Korvelt/Velmora.reg"},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsFilePath(c.xdg, c.home, c.account).string(), c.file)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace velmora
