/*
 * Implements the Registry interface over one text settings file. OpenKey reads the file once,
 * creating it with the key's header when allowed, parses it into key_ and reports, rather than
 * throws, any file it will not use; ValueExists and ReadInteger answer from key_ alone.
 * WriteInteger and UpdateInteger both go through UpdateKey, which reparses the file as it stands
 * under its lock, applies the edit, writes it back with UpdateFileLocked and then replaces key_
 * with what was written.
 */
#include "app/store/file_registry.h"

#include <cstdio>
#include <utility>

#include "app/store/format_text.h"
#include "app/store/reason_text.h"
#include "app/store/registry_error.h"
#include "app/store/shown_path.h"
#include "i18n/translate.h"

namespace velmora {
namespace {

// Views the text as bytes for LooksLikeText without copying it.
std::span<const uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

std::optional<int32_t> IntegerOf(const RegistryValue& value) {
    if (value.type != RegType::Dword || value.data.size() != 4) return std::nullopt;
    const auto& d = value.data;
    // Little-endian: bytes 01 00 00 00 give 1, and FF FF FF FF give -1.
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
    std::fprintf(stderr, "%s\n", ProgramLine(message).c_str());
}

void FileRegistry::Report(const std::string& message) const {
    (report_ ? report_ : ReportStoreProblemToStderr)(message);
}

bool FileRegistry::OpenKey(std::string_view path, bool canCreate) {
    CloseKey();
    // Every false return leaves key_ empty, since CloseKey ran first, so later writes throw "no
    // key is open"; a path SameKeyPath does not match fails without a report.
    if (!SameKeyPath(path, keyPath_)) return false;
    if (file_.empty()) {
        Report(Tr(NoHomeFolderText));
        return false;
    }
    const std::string shown = ShownPath(file_);
    FileContents contents = ReadFileLimited(file_, SettingsFileLimit);
    if (contents.status == FileContents::Status::Missing) {
        // Without canCreate a missing file is no problem to report: the key simply does not exist
        // yet.
        if (!canCreate) return false;
        FileFailure failure;
        if (!CreateFileWhole(file_, RegistryText::EmptyKeyText(keyPath_), failure)) {
            Report(FormatText(
                Tr(TrNoop("The settings file '%s' cannot be made (%s); nothing is stored.")),
                {shown, failure.About(file_)}));
            return false;
        }
        // Read again so the switch below judges the file actually made, or sees Missing if it
        // vanished in between.
        contents = ReadFileLimited(file_, SettingsFileLimit);
    } else if (canCreate) {
        // At start-up: what writers killed in the middle of a save left behind goes.
        RemoveStaleTemporaries(file_);
    }
    // Each text whole, so that a translation is free in how it says "left alone".
    switch (contents.status) {
        case FileContents::Status::Read:
            break;
        case FileContents::Status::Missing:
            Report(FormatText(
                Tr(TrNoop("The settings file '%s' vanished as it was made; nothing is stored.")),
                {shown}));
            return false;
        case FileContents::Status::TooLarge:
            Report(FormatText(Tr(TrNoop("The settings file '%s' is too large to be one; the game "
                                        "runs on its defaults and leaves the file alone.")),
                              {shown}));
            return false;
        case FileContents::Status::NotRegular:
            Report(FormatText(Tr(TrNoop("The settings file '%s' cannot be used (%s); the game "
                                        "runs on its defaults and leaves the file alone.")),
                              {shown, contents.failure.About(file_)}));
            return false;
        case FileContents::Status::Failed:
            Report(FormatText(Tr(TrNoop("The settings file '%s' cannot be read (%s); the game "
                                        "runs on its defaults and leaves the file alone.")),
                              {shown, contents.failure.About(file_)}));
            return false;
    }
    // A file LooksLikeText rejects is reported and never parsed, so UpdateKey cannot rewrite it.
    if (!LooksLikeText(Bytes(contents.bytes))) {
        Report(FormatText(Tr(TrNoop("The settings file '%s' is not a text file; the game runs "
                                    "on its defaults and leaves the file alone.")),
                          {shown}));
        return false;
    }
    // key_ holds this reading until the next successful write or CloseKey.
    key_ = RegistryText::Parse(contents.bytes, keyPath_);
    return true;
}

bool FileRegistry::ValueExists(std::string_view name) {
    return key_ && key_->Find(name) != nullptr;
}

int32_t FileRegistry::ReadInteger(std::string_view name) {
    const RegistryValue* value = key_ ? key_->Find(name) : nullptr;
    // Asked for four bytes, the host store refuses longer data before it looks at the type.
    if (value == nullptr || value->data.size() > 4) {
        // A missing value, a closed key and data over four bytes all raise the same error, naming
        // the file.
        throw ERegistryException::GetDataFailed(name, ShownPath(file_));
    }
    // A short integer would leave bytes of the result unset: it is no integer either.
    const std::optional<int32_t> number = IntegerOf(*value);
    if (!number) throw ERegistryException::InvalidDataType(name, ShownPath(file_));
    return *number;
}

void FileRegistry::WriteInteger(std::string_view name, int32_t value) {
    // The unsigned cast keeps the bit pattern: -1 is written as 0xFFFFFFFF.
    UpdateKey(name, [&](RegistryText& key) { key.SetDword(name, static_cast<uint32_t>(value)); });
}

void FileRegistry::UpdateInteger(
    std::string_view name, const std::function<int32_t(std::optional<int32_t> stored)>& next) {
    UpdateKey(name, [&](RegistryText& key) {
        const RegistryValue* stored = key.Find(name);
        // A stored value of the wrong type or size reaches next as nullopt, as a missing one does,
        // and is then overwritten.
        const std::optional<int32_t> current = stored ? IntegerOf(*stored) : std::nullopt;
        const int32_t value = next(current);
        // A value that stays is left as the user wrote it.
        if (current != value) key.SetDword(name, static_cast<uint32_t>(value));
    });
}

void FileRegistry::UpdateKey(std::string_view name,
                             const std::function<void(RegistryText& key)>& edit) {
    // Checked before touching the file, so a closed key never writes.
    if (!key_) throw ERegistryException::SetDataFailed(name, Tr(TrNoop("no key is open")));
    std::optional<RegistryText> written;
    FileFailure failure;
    const UpdateStatus status = UpdateFileLocked(
        file_, SettingsFileLimit,
        [&](std::string_view current) -> std::optional<std::string> {
            // Returning nothing makes UpdateFileLocked refuse a file that turned binary after it
            // was opened.
            if (!LooksLikeText(Bytes(current))) return std::nullopt;
            // The edit applies to the file as it now stands, not to key_, so values another copy
            // wrote since OpenKey are kept.
            written = RegistryText::Parse(current, keyPath_);
            edit(*written);
            return written->Serialize();
        },
        failure, lockWait_);
    // Written also covers an edit that changed nothing; key_ still takes the fresh parse.
    if (status == UpdateStatus::Written) {
        key_ = std::move(written);
        return;
    }
    if (status == UpdateStatus::Missing)
        failure = FileFailure{ShownPath(file_), Tr(TrNoop("the key was removed"))};
    throw ERegistryException::SetDataFailed(name, failure.Text());
}

void FileRegistry::CloseKey() {
    key_.reset();
}

}  // namespace velmora
