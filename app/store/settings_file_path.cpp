/*
 * Works out where the settings file lives. The three-argument overload takes the first absolute
 * base among XDG_CONFIG_HOME, HOME plus .config and the account home plus .config. The
 * parameterless overload feeds it the environment and asks the password database only when neither
 * variable is absolute.
 */
#include "app/store/settings_file_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace velmora {
namespace {

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// The home folder of the account entry; empty when there is none.
std::string AccountHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system gives no bound, and 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return {};
    }
    return found->pw_dir;
}

}  // namespace

std::filesystem::path SettingsFilePath(const char* xdgConfigHome, const char* home,
                                       const char* accountHome) {
    std::filesystem::path config;
    if (IsAbsolute(xdgConfigHome)) {
        config = xdgConfigHome;
    } else if (IsAbsolute(home)) {
        config = std::filesystem::path(home) / ".config";
    } else if (IsAbsolute(accountHome)) {
        config = std::filesystem::path(accountHome) / ".config";
    } else {
        // Relative or missing bases give an empty path rather than a path under the working
        // directory.
        return {};
    }
    return config / "Korvelt" / "Velmora.reg";
}

std::filesystem::path SettingsFilePath() {
    const char* home = std::getenv("HOME");
    if (IsAbsolute(std::getenv("XDG_CONFIG_HOME")) || IsAbsolute(home)) {
        return SettingsFilePath(std::getenv("XDG_CONFIG_HOME"), home, nullptr);
    }
    // `account` lives until the call returns, so its c_str() stays valid; a home that is not found
    // gives an empty string, which IsAbsolute rejects.
    const std::string account = AccountHome();
    return SettingsFilePath(nullptr, nullptr, account.c_str());
}

}  // namespace velmora
