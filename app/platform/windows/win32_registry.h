#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/store/registry.h"

namespace velmora {

// The name of the mutex every copy of the game takes around a read-modify-write of a value,
// so that of two copies storing their high scores the larger one stays.
inline constexpr const wchar_t* SettingsMutexName = L"Local\\Korvelt.Velmora.Settings";

// The settings key in Windows' own registry, below HKEY_CURRENT_USER. Values of another type
// than REG_DWORD give the store's messages; a refused write names the system's reason.
class Win32Registry final : public Registry {
  public:
    explicit Win32Registry(std::chrono::milliseconds lockWait = std::chrono::seconds(2));
    ~Win32Registry() override;
    Win32Registry(const Win32Registry&) = delete;
    Win32Registry& operator=(const Win32Registry&) = delete;

    bool OpenKey(std::string_view path, bool canCreate) override;
    bool ValueExists(std::string_view name) override;
    int32_t ReadInteger(std::string_view name) override;
    void WriteInteger(std::string_view name, int32_t value) override;
    // Reads and writes holding SettingsMutexName; raises "Failed to set data" when another
    // copy holds it longer than the lock wait.
    void UpdateInteger(std::string_view name,
                       const std::function<int32_t(std::optional<int32_t> stored)>& next) override;
    void CloseKey() override;

  private:
    void* key_ = nullptr;  // HKEY
    std::string path_;     // as messages show it, from HKEY_CURRENT_USER
    std::chrono::milliseconds lockWait_;
};

// The system's text for an error code of the Win32 API, as UTF-8 with no line break at its end.
std::string SystemErrorText(unsigned long code);

}  // namespace velmora
