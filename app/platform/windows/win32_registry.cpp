/*
 * Implements the Registry interface over the current user's Windows registry. OpenKey opens or
 * creates a subkey below HKEY_CURRENT_USER and keeps its handle in key_, and the value methods
 * work on that handle until CloseKey or the destructor releases it. Reads accept only four-byte
 * REG_DWORD data, and failed writes carry path_ and the system's text from SystemErrorText.
 * UpdateInteger runs the base class's read-modify-write while holding a named mutex that other
 * copies open by the same name.
 */
#include "app/platform/windows/win32_registry.h"

#include <windows.h>

#include <string>

#include "app/store/registry_error.h"
#include "i18n/translate.h"
#include "app/platform/windows/wide_text.h"

namespace velmora {
namespace {

// key_ is kept as void* in the header, which includes no windows.h; this casts it back to an HKEY
// for the API calls.
HKEY Key(void* key) {
    return static_cast<HKEY>(key);
}

// Holds the settings mutex for one read-modify-write.
class SettingsLock {
  public:
    // CreateMutexW opens the existing mutex when another copy made it first, so all copies wait on
    // one object; if it cannot be made, held_ stays false and UpdateInteger refuses.
    explicit SettingsLock(std::chrono::milliseconds wait)
        : mutex_(CreateMutexW(nullptr, FALSE, SettingsMutexName)) {
        if (mutex_ == nullptr) return;
        // An abandoned mutex was held by a copy that ended: the values it left are whole.
        const DWORD state = WaitForSingleObject(mutex_, static_cast<DWORD>(wait.count()));
        // WAIT_TIMEOUT and WAIT_FAILED leave held_ false; the default two-second wait passes 2000
        // to WaitForSingleObject.
        held_ = state == WAIT_OBJECT_0 || state == WAIT_ABANDONED;
    }
    // Releases only a mutex this object owns, then closes the handle however the wait ended.
    ~SettingsLock() {
        if (held_) ReleaseMutex(mutex_);
        if (mutex_ != nullptr) CloseHandle(mutex_);
    }
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;
    bool Held() const { return held_; }

  private:
    HANDLE mutex_;
    bool held_ = false;
};

}  // namespace

std::string SystemErrorText(unsigned long code) {
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and writes its address into buffer, which
    // is why LocalFree follows.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length != 0 && buffer != nullptr ? std::wstring(buffer, length) : L"";
    if (buffer != nullptr) LocalFree(buffer);
    // System messages end in a line break, trimmed here; a code with no message gives "error "
    // followed by the decimal code.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
        text.pop_back();
    }
    if (text.empty()) return "error " + std::to_string(code);
    return Narrow(text);
}

Win32Registry::Win32Registry(std::chrono::milliseconds lockWait) : lockWait_(lockWait) {}

Win32Registry::~Win32Registry() {
    CloseKey();
}

// Any earlier key is closed first, so a failed open leaves no key and reads throw. Leading
// backslashes are dropped because the subkey is relative to the root: "\Software\X" opens
// "Software\X" and path_ becomes "HKEY_CURRENT_USER\Software\X".
bool Win32Registry::OpenKey(std::string_view path, bool canCreate) {
    CloseKey();
    while (!path.empty() && path.front() == '\\')
        path.remove_prefix(1);
    const std::wstring subkey = Wide(path);
    HKEY key = nullptr;
    const REGSAM access = KEY_QUERY_VALUE | KEY_SET_VALUE;
    LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, access, &key);
    // Only a missing key is created, and only with canCreate; access denied and other errors fail
    // without a create attempt.
    if (status == ERROR_FILE_NOT_FOUND && canCreate) {
        status = RegCreateKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, nullptr,
                                 REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr);
    }
    if (status != ERROR_SUCCESS) return false;
    key_ = key;
    path_ = "HKEY_CURRENT_USER\\" + std::string(path);
    return true;
}

bool Win32Registry::ValueExists(std::string_view name) {
    if (key_ == nullptr) return false;
    // Null buffers ask only whether the value can be queried, so a value of any type or size
    // counts.
    return RegQueryValueExW(Key(key_), Wide(name).c_str(), nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

int32_t Win32Registry::ReadInteger(std::string_view name) {
    if (key_ == nullptr) throw ERegistryException::GetDataFailed(name);
    DWORD type = REG_NONE;
    DWORD data = 0;
    DWORD size = sizeof data;
    // Asked for four bytes, the registry refuses longer data before the type is looked at.
    const LSTATUS status = RegQueryValueExW(Key(key_), Wide(name).c_str(), nullptr, &type,
                                            reinterpret_cast<BYTE*>(&data), &size);
    if (status != ERROR_SUCCESS) throw ERegistryException::GetDataFailed(name);
    // A REG_DWORD shorter than four bytes, or four bytes of another type, is reported as the wrong
    // type.
    if (type != REG_DWORD || size != sizeof data) throw ERegistryException::InvalidDataType(name);
    // The bit pattern is kept: a stored 0xFFFFFFFF reads as -1, and WriteInteger stores -1 the
    // same way.
    return static_cast<int32_t>(data);
}

void Win32Registry::WriteInteger(std::string_view name, int32_t value) {
    if (key_ == nullptr)
        throw ERegistryException::SetDataFailed(name, Tr(TrNoop("no key is open")));
    const DWORD data = static_cast<DWORD>(value);
    const LSTATUS status = RegSetValueExW(Key(key_), Wide(name).c_str(), 0, REG_DWORD,
                                          reinterpret_cast<const BYTE*>(&data), sizeof data);
    if (status != ERROR_SUCCESS) {
        throw ERegistryException::SetDataFailed(name, path_ + ": " + SystemErrorText(status));
    }
}

void Win32Registry::UpdateInteger(
    std::string_view name, const std::function<int32_t(std::optional<int32_t> stored)>& next) {
    // The lock spans the base class's whole read and write and is released when lock leaves scope,
    // also when it throws.
    const SettingsLock lock(lockWait_);
    if (!lock.Held()) {
        // The system's own words for a wait that ran out.
        throw ERegistryException::SetDataFailed(name, path_ + ": " + SystemErrorText(WAIT_TIMEOUT));
    }
    Registry::UpdateInteger(name, next);
}

void Win32Registry::CloseKey() {
    // key_ is reset so a second CloseKey or the destructor never closes the handle twice.
    if (key_ != nullptr) RegCloseKey(Key(key_));
    key_ = nullptr;
}

}  // namespace velmora
