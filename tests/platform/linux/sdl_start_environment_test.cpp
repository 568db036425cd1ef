/*
 * Tests the environment that keeps SDL's start quiet. QuietStartVariables takes a lookup function
 * and a flag saying whether a user bus socket exists, and lists the variables to set.
 * UserBusSocketExists says whether a folder holds a socket named bus. An SdlStartEnvironment
 * object sets those variables for its lifetime and puts back each earlier value, or the unset
 * state, when it goes away.
 */
#include "app/platform/linux/sdl_start_environment.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace velmora {
namespace {

using Variables = std::vector<std::pair<std::string, std::string>>;

// XCOMPOSEFILE is always set to /dev/null. The bus is disabled only when the address is unset or
// empty and no user bus exists.
TEST(SdlStartEnvironment, KeepsAKnownSessionBusAndNeverTheComposeTable) {
    struct Case {
        const char* address;
        bool userBus;
        Variables expected;
    };
    const std::pair<std::string, std::string> compose{"XCOMPOSEFILE", "/dev/null"};
    const std::pair<std::string, std::string> noBus{"DBUS_SESSION_BUS_ADDRESS", "disabled:"};
    const Case cases[] = {
        {nullptr, false, {compose, noBus}},
        {"", false, {compose, noBus}},
        {nullptr, true, {compose}},
        {"unix:path=/run/user/1000/bus", false, {compose}},
    };
    for (const Case& c : cases) {
        // The lookup answers only for the bus address and returns null for every other name, so
        // the result does not depend on this process's real environment.
        const auto lookup = [&c](const char* name) -> const char* {
            return std::string(name) == "DBUS_SESSION_BUS_ADDRESS" ? c.address : nullptr;
        };
        EXPECT_EQ(QuietStartVariables(lookup, c.userBus), c.expected)
            << (c.address ? c.address : "(unset)") << " user bus " << c.userBus;
    }
}

TEST(SdlStartEnvironment, UserBusIsASocketInTheRuntimeFolder) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmora-bus-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    EXPECT_FALSE(UserBusSocketExists(nullptr));
    EXPECT_FALSE(UserBusSocketExists(""));
    EXPECT_FALSE(UserBusSocketExists(dir.c_str()));
    {
        // A plain file named bus does not count; only a socket does.
        std::FILE* plain = std::fopen((dir / "bus").c_str(), "w");
        ASSERT_NE(plain, nullptr);
        std::fclose(plain);
    }
    EXPECT_FALSE(UserBusSocketExists(dir.c_str()));
    // The file is removed first, because bind fails on a path that already exists.
    std::filesystem::remove(dir / "bus");
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (dir / "bus").string();
    // sun_path has a fixed size. Keeping the path strictly shorter leaves room for the terminating
    // zero, which the zero-initialised address already holds.
    ASSERT_LT(path.size(), sizeof(address.sun_path));
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_TRUE(UserBusSocketExists(dir.c_str()));
    close(fd);
    std::filesystem::remove_all(dir);
}

TEST(SdlStartEnvironment, PutsEveryVariableBackAsItWas) {
    // One variable set by the user, one unset: both come back so.
    setenv("XCOMPOSEFILE", "/home/someone/.XCompose", 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // A runtime folder that does not exist means no user bus, so the unset address is replaced
    // with disabled: while the object lives.
    setenv("XDG_RUNTIME_DIR", "/nonexistent-velmora-runtime", 1);
    {
        const SdlStartEnvironment quiet;
        EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/dev/null");
        EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
    }
    EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/home/someone/.XCompose");
    EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
    unsetenv("XCOMPOSEFILE");
    unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace velmora
