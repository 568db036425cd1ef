#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/store/locked_file.h"
#include "app/store/registry.h"
#include "app/store/registry_text.h"

namespace velmora {

// Receives a problem with the settings file that is no error of the operation (a file that
// cannot be read or understood, a key that cannot be made); the text names the file.
using StoreProblemReport = std::function<void(const std::string& message)>;

// The report used when none is given: one line on standard error.
void ReportStoreProblemToStderr(const std::string& message);

// Larger files are not settings files: they are neither read nor rewritten, and a write that
// would make the file larger is refused.
inline constexpr size_t SettingsFileLimit = 1024 * 1024;

// The settings key kept in one text file (the syntax of RegistryText).
//
// Opening reads the file once and reads are answered from that reading. Every write is a
// locked read-modify-write of the file as it then stands (UpdateFileLocked): it keeps the
// values another copy of the game wrote meanwhile and every line the game does not know,
// and a crash leaves the old file or the new one, never a torn one. A write waits at most
// `lockWait` for another writer's lock, then fails as busy.
//
// A file that exists but cannot be read, is no regular file (a FIFO, a device: it is never
// opened in a way that could block), holds NUL characters (binary) or is larger than
// SettingsFileLimit does not open: the operation does nothing, the game keeps the values it
// has, the report gets a message naming the file, and the file is never rewritten, so a
// high score kept in it is not lost to a file the game could not understand. Broken or
// unknown lines in a text file are no reason to refuse it: they are kept as they are and
// are no values.
class FileRegistry final : public Registry {
  public:
    // `file` stands for the key `keyPath`; with an empty `file` there is nowhere to store and
    // no key opens. Without a report, problems are written to standard error.
    FileRegistry(std::filesystem::path file, std::string keyPath, StoreProblemReport report = {},
                 std::chrono::milliseconds lockWait = LockWaitLimit);

    // Opens only the key the file stands for; creating makes the folders and a file holding
    // the key's header (or, for a dangling symbolic link, the link's target).
    bool OpenKey(std::string_view path, bool canCreate) override;
    bool ValueExists(std::string_view name) override;
    int32_t ReadInteger(std::string_view name) override;
    // Raises "Failed to set data for '%s'" followed by the file and the reason: also when the
    // file was removed or replaced by one that is no settings file since the key was opened
    // (the file is not made again then), when its lock stays busy, and when the file would
    // grow past SettingsFileLimit.
    void WriteInteger(std::string_view name, int32_t value) override;
    // Reads the stored value and writes the new one under the same lock.
    void UpdateInteger(std::string_view name,
                       const std::function<int32_t(std::optional<int32_t> stored)>& next) override;
    void CloseKey() override;

    // Changes the key under the file's lock as `edit` says; what `edit` leaves is written.
    // Raises as WriteInteger does, naming `name` (the value being changed).
    void UpdateKey(std::string_view name, const std::function<void(RegistryText& key)>& edit);

  private:
    void Report(const std::string& message) const;

    std::filesystem::path file_;
    std::string keyPath_;
    StoreProblemReport report_;
    std::chrono::milliseconds lockWait_;
    std::optional<RegistryText> key_;  // the file as last read or written, while open
};

// A 32-bit integer value's number, or nothing when the value is of another type or size.
std::optional<int32_t> IntegerOf(const RegistryValue& value);

}  // namespace velmora
