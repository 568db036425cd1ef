#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/store/registry.h"
#include "app/store/registry_text.h"

namespace velmora {

// Receives a problem with the settings file that is no error of the operation (a file that
// cannot be read or understood, a key that cannot be made); the text names the file.
using StoreProblemReport = std::function<void(const std::string& message)>;

// The report used when none is given: one line on standard error.
void ReportStoreProblemToStderr(const std::string& message);

// Larger files are not settings files: they are neither read nor rewritten.
inline constexpr size_t SettingsFileLimit = 1024 * 1024;

// The settings key kept in one text file (the syntax of RegistryText).
//
// Opening reads the file once and reads are answered from that reading. Every write is a
// locked read-modify-write of the file as it then stands (UpdateFileLocked): it keeps the
// values another copy of the game wrote meanwhile and every line the game does not know,
// and a crash leaves the old file or the new one, never a torn one.
//
// A file that exists but cannot be read, holds NUL bytes (binary, or a UTF-16 export) or is
// larger than SettingsFileLimit does not open: the operation does nothing, the game keeps
// the values it has, the report gets a message naming the file, and the file is never
// rewritten, so a high score kept in it is not lost to a file the game could not
// understand. Broken or unknown lines in a text file are no reason to refuse it: they are
// kept as they are and are no values.
class FileRegistry final : public Registry {
  public:
    // `file` stands for the key `keyPath`; with an empty `file` there is nowhere to store and
    // no key opens. Without a report, problems are written to standard error.
    FileRegistry(std::filesystem::path file, std::string keyPath, StoreProblemReport report = {});

    // Opens only the key the file stands for; creating makes the folders and a file holding
    // the key's header.
    bool OpenKey(std::string_view path, bool canCreate) override;
    bool ValueExists(std::string_view name) override;
    int32_t ReadInteger(std::string_view name) override;
    // Raises "Failed to set data for '%s'" also when the file was removed or replaced by one
    // that is no settings file since the key was opened; the file is not made again then.
    void WriteInteger(std::string_view name, int32_t value) override;
    void CloseKey() override;

  private:
    void Report(const std::string& message) const;

    std::filesystem::path file_;
    std::string keyPath_;
    StoreProblemReport report_;
    std::optional<RegistryText> key_;  // the file as last read or written, while open
};

}  // namespace velmora
