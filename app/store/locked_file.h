#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// A whole file read at once, up to a limit.
struct FileContents {
    enum class Status { Read, Missing, TooLarge, Failed };
    Status status = Status::Failed;
    std::string bytes;
    std::string failure;  // "<file>: <reason>" when Failed
};
FileContents ReadFileLimited(const std::filesystem::path& file, size_t limit);

// Makes `file` holding `content` unless it exists, making its folders first. The file
// appears whole or not at all (written to a temporary file beside it, flushed, then linked
// into place), so a reader never finds it half written; when another process makes it at
// the same moment, the first one stays. False, with `failure` set, when it could not be made.
bool CreateFileWhole(const std::filesystem::path& file, std::string_view content,
                     std::string& failure);

enum class UpdateStatus {
    Written,
    Missing,  // the file does not exist (it is not made)
    Refused,  // `rewrite` declined, or the file is larger than the limit; nothing written
    Failed,   // the system refused; `failure` says why, the file is as it was
};

// Rewrites `file` so that no writer's change is lost and no reader sees a torn file: takes
// an exclusive advisory lock (flock) on the file, reads it whole, asks `rewrite` for the new
// contents (nothing: leave the file alone), writes them to a temporary file in the same
// folder, flushes that to disk and renames it over the file. A writer that waited for the
// lock while the file was replaced under it starts again on the new file, so it always
// changes the latest contents. A symbolic link is followed and stays a link. A file that
// cannot be opened for writing (read-only) is not rewritten.
UpdateStatus UpdateFileLocked(
    const std::filesystem::path& file, size_t limit,
    const std::function<std::optional<std::string>(std::string_view current)>& rewrite,
    std::string& failure);

}  // namespace velmora
