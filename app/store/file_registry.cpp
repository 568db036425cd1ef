#include "app/store/file_registry.h"

#include <cstdio>
#include <utility>

#include "app/store/locked_file.h"
#include "app/store/registry_error.h"

namespace velmora {
namespace {

std::span<const uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

FileRegistry::FileRegistry(std::filesystem::path file, std::string keyPath,
                           StoreProblemReport report)
    : file_(std::move(file)), keyPath_(std::move(keyPath)), report_(std::move(report)) {}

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
    const std::string name = "'" + file_.string() + "'";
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
    }
    switch (contents.status) {
        case FileContents::Status::Read:
            break;
        case FileContents::Status::Missing:
            Report("The settings file " + name + " vanished as it was made; nothing is stored.");
            return false;
        case FileContents::Status::TooLarge:
            Report("The settings file " + name +
                   " is too large to be one; the game runs on its defaults and leaves the "
                   "file alone.");
            return false;
        case FileContents::Status::Failed:
            Report("The settings file " + name + " cannot be read (" + contents.failure +
                   "); the game runs on its defaults and leaves the file alone.");
            return false;
    }
    if (!LooksLikeText(Bytes(contents.bytes))) {
        Report("The settings file " + name +
               " is not a text file; the game runs on its defaults and leaves the file alone.");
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
    if (value->type != RegType::Dword || value->data.size() != 4) {
        throw ERegistryException::InvalidDataType(name);
    }
    const auto& d = value->data;
    return static_cast<int32_t>(static_cast<uint32_t>(d[0]) | static_cast<uint32_t>(d[1]) << 8 |
                                static_cast<uint32_t>(d[2]) << 16 |
                                static_cast<uint32_t>(d[3]) << 24);
}

void FileRegistry::WriteInteger(std::string_view name, int32_t value) {
    if (!key_) throw ERegistryException::SetDataFailed(name, "no key is open");
    std::optional<RegistryText> written;
    std::string failure;
    const UpdateStatus status = UpdateFileLocked(
        file_, SettingsFileLimit,
        [&](std::string_view current) -> std::optional<std::string> {
            if (!LooksLikeText(Bytes(current))) return std::nullopt;
            written = RegistryText::Parse(current, keyPath_);
            written->SetDword(name, static_cast<uint32_t>(value));
            return written->Serialize();
        },
        failure);
    switch (status) {
        case UpdateStatus::Written:
            key_ = std::move(written);
            return;
        case UpdateStatus::Missing:
            failure = file_.string() + ": the key was removed";
            break;
        case UpdateStatus::Refused:
            failure = file_.string() + ": no longer a settings file; left alone";
            break;
        case UpdateStatus::Failed:
            break;
    }
    throw ERegistryException::SetDataFailed(name, failure);
}

void FileRegistry::CloseKey() {
    key_.reset();
}

}  // namespace velmora
