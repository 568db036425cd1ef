#include "app/store/file_registry.h"

#include <cstdio>
#include <utility>

#include "app/store/registry_error.h"
#include "app/store/shown_path.h"

namespace velmora {
namespace {

std::span<const uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

std::optional<int32_t> IntegerOf(const RegistryValue& value) {
    if (value.type != RegType::Dword || value.data.size() != 4) return std::nullopt;
    const auto& d = value.data;
    return static_cast<int32_t>(static_cast<uint32_t>(d[0]) | static_cast<uint32_t>(d[1]) << 8 |
                                static_cast<uint32_t>(d[2]) << 16 |
                                static_cast<uint32_t>(d[3]) << 24);
}

FileRegistry::FileRegistry(std::filesystem::path file, std::string keyPath,
                           StoreProblemReport report, std::chrono::milliseconds lockWait)
    : file_(std::move(file)),
      keyPath_(std::move(keyPath)),
      report_(std::move(report)),
      lockWait_(lockWait) {}

void ReportStoreProblemToStderr(const std::string& message) {
    std::fprintf(stderr, "Velmora: %s\n", message.c_str());
}

void FileRegistry::Report(const std::string& message) const {
    (report_ ? report_ : ReportStoreProblemToStderr)(message);
}

bool FileRegistry::OpenKey(std::string_view path, bool canCreate) {
    CloseKey();
    if (!SameKeyPath(path, keyPath_)) return false;
    if (file_.empty()) {
        Report("No home folder is known, so no settings are stored.");
        return false;
    }
    const std::string name = "'" + ShownPath(file_) + "'";
    const std::string leftAlone = "; the game runs on its defaults and leaves the file alone.";
    FileContents contents = ReadFileLimited(file_, SettingsFileLimit);
    if (contents.status == FileContents::Status::Missing) {
        if (!canCreate) return false;
        std::string failure;
        if (!CreateFileWhole(file_, RegistryText::EmptyKeyText(keyPath_), failure)) {
            Report("The settings file " + name + " cannot be made (" + failure +
                   "); nothing is stored.");
            return false;
        }
        contents = ReadFileLimited(file_, SettingsFileLimit);
    } else if (canCreate) {
        // At start-up: what writers killed in the middle of a save left behind goes.
        RemoveStaleTemporaries(file_);
    }
    switch (contents.status) {
        case FileContents::Status::Read:
            break;
        case FileContents::Status::Missing:
            Report("The settings file " + name + " vanished as it was made; nothing is stored.");
            return false;
        case FileContents::Status::TooLarge:
            Report("The settings file " + name + " is too large to be one" + leftAlone);
            return false;
        case FileContents::Status::NotRegular:
            Report("The settings file " + name + " cannot be used (" + contents.failure + ")" +
                   leftAlone);
            return false;
        case FileContents::Status::Failed:
            Report("The settings file " + name + " cannot be read (" + contents.failure + ")" +
                   leftAlone);
            return false;
    }
    if (!LooksLikeText(Bytes(contents.bytes))) {
        Report("The settings file " + name + " is not a text file" + leftAlone);
        return false;
    }
    key_ = RegistryText::Parse(contents.bytes, keyPath_);
    return true;
}

bool FileRegistry::ValueExists(std::string_view name) {
    return key_ && key_->Find(name) != nullptr;
}

int32_t FileRegistry::ReadInteger(std::string_view name) {
    const RegistryValue* value = key_ ? key_->Find(name) : nullptr;
    // Asked for four bytes, the host store refuses longer data before it looks at the type.
    if (value == nullptr || value->data.size() > 4) throw ERegistryException::GetDataFailed(name);
    // A short integer would leave bytes of the result unset: it is no integer either.
    const std::optional<int32_t> number = IntegerOf(*value);
    if (!number) throw ERegistryException::InvalidDataType(name);
    return *number;
}

void FileRegistry::WriteInteger(std::string_view name, int32_t value) {
    UpdateKey(name, [&](RegistryText& key) { key.SetDword(name, static_cast<uint32_t>(value)); });
}

void FileRegistry::UpdateInteger(
    std::string_view name, const std::function<int32_t(std::optional<int32_t> stored)>& next) {
    UpdateKey(name, [&](RegistryText& key) {
        const RegistryValue* stored = key.Find(name);
        const std::optional<int32_t> current = stored ? IntegerOf(*stored) : std::nullopt;
        const int32_t value = next(current);
        // A value that stays is left as the user wrote it.
        if (current != value) key.SetDword(name, static_cast<uint32_t>(value));
    });
}

void FileRegistry::UpdateKey(std::string_view name,
                             const std::function<void(RegistryText& key)>& edit) {
    if (!key_) throw ERegistryException::SetDataFailed(name, "no key is open");
    std::optional<RegistryText> written;
    std::string failure;
    const UpdateStatus status = UpdateFileLocked(
        file_, SettingsFileLimit,
        [&](std::string_view current) -> std::optional<std::string> {
            if (!LooksLikeText(Bytes(current))) return std::nullopt;
            written = RegistryText::Parse(current, keyPath_);
            edit(*written);
            return written->Serialize();
        },
        failure, lockWait_);
    if (status == UpdateStatus::Written) {
        key_ = std::move(written);
        return;
    }
    if (status == UpdateStatus::Missing) failure = ShownPath(file_) + ": the key was removed";
    throw ERegistryException::SetDataFailed(name, failure);
}

void FileRegistry::CloseKey() {
    key_.reset();
}

}  // namespace velmora
