/*
 * Sets the environment variables that quiet SDL's video start for one scope, then restores them.
 * The constructor calls QuietStartVariables with the real environment and the user bus socket
 * check. It records each variable's prior value, then overwrites it. The destructor replays that
 * record.
 */
#include "app/platform/linux/sdl_start_environment.h"

#include <sys/stat.h>

#include <cstdlib>

namespace velmora {

std::vector<std::pair<std::string, std::string>> QuietStartVariables(
    const EnvironmentLookup& lookup, bool userBusSocketExists) {
    // XCOMPOSEFILE is always set. The bus address is added only when no address is set and no user
    // bus socket exists.
    std::vector<std::pair<std::string, std::string>> variables{{"XCOMPOSEFILE", "/dev/null"}};
    const char* address = lookup("DBUS_SESSION_BUS_ADDRESS");
    // libdbus reads an unknown transport as an error at once and, like SDL, asks no more.
    if ((address == nullptr || *address == '\0') && !userBusSocketExists)
        variables.emplace_back("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    return variables;
}

bool UserBusSocketExists(const char* runtimeDir) {
    if (runtimeDir == nullptr || *runtimeDir == '\0') return false;
    struct stat status {};
    return stat((std::string(runtimeDir) + "/bus").c_str(), &status) == 0 &&
           S_ISSOCK(status.st_mode);
}

SdlStartEnvironment::SdlStartEnvironment() {
    const auto lookup = [](const char* name) -> const char* { return std::getenv(name); };
    for (const auto& [name, value] :
         QuietStartVariables(lookup, UserBusSocketExists(std::getenv("XDG_RUNTIME_DIR")))) {
        // An unset variable is saved as nullopt, so the destructor unsets it rather than leaving
        // the quiet value in place.
        const char* before = std::getenv(name.c_str());
        saved_.emplace_back(name,
                            before != nullptr ? std::optional<std::string>(before) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }
}

SdlStartEnvironment::~SdlStartEnvironment() {
    for (const auto& [name, before] : saved_) {
        if (before)
            setenv(name.c_str(), before->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

}  // namespace velmora
