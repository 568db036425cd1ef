#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// What went wrong with a file: the path it concerns, as ShownPath shows it, and why, in the
// player's language. It never names a temporary file, whose random name would tell the
// player nothing.
struct FileFailure {
    std::string path;
    std::string reason;

    // "<path>: <reason>", for a message that names no file of its own.
    std::string Text() const;
    // For a message that names `file` already: the reason alone when it concerns that file,
    // so that the path is said once; Text() when it concerns another (a folder on the way).
    std::string About(const std::filesystem::path& file) const;
};

// A whole file read at once, up to a limit.
struct FileContents {
    enum class Status {
        Read,
        Missing,
        TooLarge,
        NotRegular,  // a folder, FIFO, device or socket: never opened for reading
        Failed,
    };
    Status status = Status::Failed;
    std::string bytes;
    FileFailure failure;  // when NotRegular or Failed
};
// Opens without blocking, so a FIFO at the path cannot stall the caller.
FileContents ReadFileLimited(const std::filesystem::path& file, size_t limit);

// Why a path that is no regular file cannot be used ("is a FIFO (named pipe), not a regular
// file"), in the player's language.
std::string NotRegularReason(unsigned mode);

// The path a chain of symbolic links at `file` ends at (the path itself when it is no
// link). The end need not exist: a dangling link names the file to be made.
std::filesystem::path LinkTarget(const std::filesystem::path& file);

// Makes `file` holding `content` unless it exists, making its folders first. The file
// appears whole or not at all (written to a temporary file beside it, flushed, then linked
// into place), so a reader never finds it half written; when another process makes it at
// the same moment, the first one stays. A dangling symbolic link at `file` gets its target
// made, in a folder that must already exist. False, with `failure` set, when it could not
// be made.
bool CreateFileWhole(const std::filesystem::path& file, std::string_view content,
                     FileFailure& failure);

// How long a writer waits for another writer's lock before it gives up.
inline constexpr std::chrono::milliseconds LockWaitLimit{2000};

// Temporary files of a crashed writer are removed once they are this old and unlocked.
inline constexpr std::chrono::seconds StaleTemporaryAge{60};

enum class UpdateStatus {
    Written,
    Missing,   // the file does not exist (it is not made)
    Refused,   // `rewrite` declined, or the file is larger than the limit; nothing written
    TooLarge,  // the new contents would pass the limit; nothing written
    Busy,      // another process held the lock for longer than the wait allowed
    Failed,    // the system refused; the file is as it was
};

// Rewrites `file` so that no writer's change is lost and no reader sees a torn file: takes
// an exclusive advisory lock (flock) on the file, waiting at most `lockWait` for it, reads
// it whole, asks `rewrite` for the new contents (nothing: leave the file alone), writes them
// to a temporary file in the same folder, flushes that to disk and renames it over the file.
// A writer that waited for the lock while the file was replaced under it starts again on
// the new file, so it always changes the latest contents. A symbolic link is followed and
// stays a link. A file that cannot be opened for writing (read-only) or is no regular file
// is not rewritten. Stale temporary files of crashed writers are removed on the way.
// `failure` is set for every outcome but Written and Missing.
UpdateStatus UpdateFileLocked(
    const std::filesystem::path& file, size_t limit,
    const std::function<std::optional<std::string>(std::string_view current)>& rewrite,
    FileFailure& failure, std::chrono::milliseconds lockWait = LockWaitLimit);

// Removes the temporary files a writer of `file` leaves when it dies in the middle of a
// write (".<name>.XXXXXX" beside the file the links at `file` end at) that are older than
// `age` and locked by no live writer. Returns how many went.
int RemoveStaleTemporaries(const std::filesystem::path& file,
                           std::chrono::seconds age = StaleTemporaryAge);

}  // namespace velmora
