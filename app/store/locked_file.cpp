#include "app/store/locked_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include "app/store/format_text.h"
#include "app/store/reason_text.h"
#include "app/store/shown_path.h"
#include "app/store/system_reason.h"
#include "i18n/translate.h"

namespace velmora {
namespace {

class UniqueFd {
  public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now and reports whether the close succeeded (it can report a late write error).
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

FileFailure Failure(const std::filesystem::path& file, int error) {
    return FileFailure{ShownPath(file), SystemReason(error)};
}

FileFailure Failure(const std::filesystem::path& file, const std::string& reason) {
    return FileFailure{ShownPath(file), reason};
}

std::string LimitText(size_t limit) {
    constexpr size_t MiB = 1024 * 1024;
    if (limit % MiB == 0) {
        // TRANSLATORS: a size in mebibytes (1024 x 1024 bytes), as in "larger than 1 MiB".
        // The number and the unit are joined by a no-break space, so that no line starts
        // with the unit; write the space and the unit as your language does (French
        // "%s Mio").
        return FormatText(Tr(TrNoop("%s\u00A0MiB")), {std::to_string(limit / MiB)});
    }
    return std::to_string(limit) + " bytes";
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Reads to the end; a file longer than `limit` is not read further.
FileContents ReadAll(int fd, size_t limit, const std::filesystem::path& file) {
    FileContents result;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = FileContents::Status::Failed;
            result.failure = Failure(file, errno);
            result.bytes.clear();
            return result;
        }
        if (n == 0) break;
        if (result.bytes.size() + static_cast<size_t>(n) > limit) {
            result.status = FileContents::Status::TooLarge;
            result.bytes.clear();
            return result;
        }
        result.bytes.append(buffer, static_cast<size_t>(n));
    }
    result.status = FileContents::Status::Read;
    return result;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Makes the rename or link of a file in `folder` last across a power cut.
void SyncFolder(const std::filesystem::path& folder) {
    UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir) ::fsync(dir.get());
}

std::string TemporaryPrefix(const std::filesystem::path& file) {
    return "." + file.filename().string() + ".";
}
constexpr size_t TemporarySuffixLength = 6;  // mkostemp's XXXXXX

// A temporary file beside its target, written and flushed. It stays locked (flock) for as
// long as the object lives, which is until it has been renamed or linked into place, so a
// cleaner never takes a live writer's file for a crashed one's.
struct Temporary {
    std::string name;
    UniqueFd fd;
};

// Writes `content` to a new temporary file beside `file` (".<name>.XXXXXX"), flushed to
// disk; nothing is left behind on failure.
std::optional<Temporary> WriteTemporary(const std::filesystem::path& file, std::string_view content,
                                        mode_t mode, FileFailure& failure) {
    std::string name =
        (FolderOf(file) / TemporaryPrefix(file)).string() + std::string(TemporarySuffixLength, 'X');
    std::vector<char> templ(name.begin(), name.end());
    templ.push_back('\0');
    Temporary temporary{{}, UniqueFd(::mkostemp(templ.data(), O_CLOEXEC))};
    if (!temporary.fd) {
        failure = Failure(FolderOf(file), errno);
        return std::nullopt;
    }
    temporary.name.assign(templ.data());
    ::flock(temporary.fd.get(), LOCK_EX | LOCK_NB);  // nobody else knows the file yet
    ::fchmod(temporary.fd.get(), mode);              // best effort: some file systems keep no modes
    if (!WriteAll(temporary.fd.get(), content) || ::fsync(temporary.fd.get()) != 0) {
        failure = Failure(file, errno);
        ::unlink(temporary.name.c_str());
        return std::nullopt;
    }
    return temporary;
}

// Takes the exclusive lock on `fd`, trying again with growing pauses until `deadline`. The
// wait sleeps; a lock released meanwhile is taken at the next try.
enum class LockOutcome { Locked, Busy, Failed };
LockOutcome LockBefore(int fd, std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono_literals;
    std::chrono::milliseconds pause = 5ms;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return LockOutcome::Locked;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return LockOutcome::Failed;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return LockOutcome::Busy;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(100));
    }
}

}  // namespace

std::string FileFailure::Text() const {
    return WithReason(path, reason);
}

std::string FileFailure::About(const std::filesystem::path& file) const {
    return path == ShownPath(file) ? reason : Text();
}

std::string NotRegularReason(unsigned mode) {
    // Whole phrases, so that each reads right in every language.
    if (S_ISDIR(mode)) {
        return Tr(TrNoop(
            // TRANSLATORS: this and the other "is ..., not a regular file" reasons follow the
            // settings file's name and a colon, as does every lowercase reason here.
            "is a folder, not a regular file"));
    }
    if (S_ISFIFO(mode)) return Tr(TrNoop("is a named pipe, not a regular file"));
    if (S_ISCHR(mode)) return Tr(TrNoop("is a character device, not a regular file"));
    if (S_ISBLK(mode)) return Tr(TrNoop("is a block device, not a regular file"));
    if (S_ISSOCK(mode)) return Tr(TrNoop("is a socket, not a regular file"));
    if (S_ISLNK(mode)) return Tr(TrNoop("is a symbolic link, not a regular file"));
    return Tr(TrNoop("is not a regular file"));
}

std::filesystem::path LinkTarget(const std::filesystem::path& file) {
    std::filesystem::path at = file;
    // As many links as the system itself follows before it gives up (ELOOP).
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(at, ec);
        if (ec) return at;
        at = next.is_absolute() ? next : FolderOf(at) / next;
    }
    return at;
}

FileContents ReadFileLimited(const std::filesystem::path& file, size_t limit) {
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) {
        FileContents result;
        result.status =
            errno == ENOENT ? FileContents::Status::Missing : FileContents::Status::Failed;
        result.failure = Failure(file, errno);
        return result;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        FileContents result;
        result.failure = Failure(file, errno);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        FileContents result;
        result.status = FileContents::Status::NotRegular;
        result.failure = Failure(file, NotRegularReason(st.st_mode));
        return result;
    }
    return ReadAll(fd.get(), limit, file);
}

bool CreateFileWhole(const std::filesystem::path& file, std::string_view content,
                     FileFailure& failure) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) return true;
    const std::filesystem::path target = LinkTarget(file);
    const std::filesystem::path folder = FolderOf(target);
    if (target != file) {
        // A link's target is made where the link says; its folder is the user's to make.
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0) {
            failure = errno == ENOENT || errno == ENOTDIR
                          ? Failure(file, FormatText(Tr(TrNoop("a symbolic link to %s, but the "
                                                               "folder for that file is missing")),
                                                     {ShownPath(target)}))
                          : Failure(folder, errno);
            return false;
        }
    } else {
        // Folders made for the settings are private to the user, as config folders should be.
        std::filesystem::path partial;
        for (const std::filesystem::path& part : folder) {
            partial /= part;
            if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
                failure = Failure(partial, errno);
                return false;
            }
        }
    }
    RemoveStaleTemporaries(target);
    const std::optional<Temporary> temporary = WriteTemporary(target, content, 0600, failure);
    if (!temporary) return false;
    bool made = ::link(temporary->name.c_str(), target.c_str()) == 0 || errno == EEXIST;
    if (!made) {
        // A file system without hard links: make the file in place instead.
        UniqueFd fd(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (fd) {
            made = WriteAll(fd.get(), content) && ::fsync(fd.get()) == 0 && fd.Close();
            if (!made) {
                failure = Failure(target, errno);
                ::unlink(target.c_str());
            }
        } else {
            made = errno == EEXIST;
            if (!made) failure = Failure(target, errno);
        }
    }
    ::unlink(temporary->name.c_str());
    SyncFolder(folder);
    return made;
}

UpdateStatus UpdateFileLocked(
    const std::filesystem::path& file, size_t limit,
    const std::function<std::optional<std::string>(std::string_view current)>& rewrite,
    FileFailure& failure, std::chrono::milliseconds lockWait) {
    const std::filesystem::path target = LinkTarget(file);
    // One deadline for the whole update: a writer that keeps finding the file replaced under
    // it gives up as one kept waiting by a held lock does.
    const auto deadline = std::chrono::steady_clock::now() + lockWait;
    for (;;) {
        UniqueFd fd(::open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!fd) {
            if (errno == ENOENT) return UpdateStatus::Missing;
            failure = Failure(file, errno);
            return UpdateStatus::Failed;
        }
        struct stat held {};
        if (::fstat(fd.get(), &held) != 0) {
            failure = Failure(file, errno);
            return UpdateStatus::Failed;
        }
        if (!S_ISREG(held.st_mode)) {
            failure = Failure(file, NotRegularReason(held.st_mode));
            return UpdateStatus::Failed;
        }
        switch (LockBefore(fd.get(), deadline)) {
            case LockOutcome::Locked:
                break;
            case LockOutcome::Busy:
                failure = Failure(
                    file,
                    FormatText(Tr(TrNoop("busy: another program has held its lock for %s\u00A0ms")),
                               {std::to_string(lockWait.count())}));
                return UpdateStatus::Busy;
            case LockOutcome::Failed:
                failure = Failure(file, errno);
                return UpdateStatus::Failed;
        }
        struct stat now {};
        if (::stat(target.c_str(), &now) != 0) {
            if (errno == ENOENT) return UpdateStatus::Missing;  // removed while we waited
            failure = Failure(file, errno);
            return UpdateStatus::Failed;
        }
        if (held.st_dev != now.st_dev || held.st_ino != now.st_ino) continue;

        RemoveStaleTemporaries(target);
        const FileContents current = ReadAll(fd.get(), limit, file);
        if (current.status == FileContents::Status::TooLarge) {
            failure = Failure(
                file, FormatText(Tr(TrNoop("larger than %s; left alone")), {LimitText(limit)}));
            return UpdateStatus::Refused;
        }
        if (current.status != FileContents::Status::Read) {
            failure = current.failure;
            return UpdateStatus::Failed;
        }
        const std::optional<std::string> next = rewrite(current.bytes);
        if (!next) {
            failure = Failure(file, Tr(TrNoop("no longer a settings file; left alone")));
            return UpdateStatus::Refused;
        }
        if (*next == current.bytes) return UpdateStatus::Written;  // nothing to change
        if (next->size() > limit) {
            // The next reading would refuse the file and everything in it.
            failure = Failure(file, FormatText(Tr(TrNoop("the file would grow past %s, the most a "
                                                         "settings file may hold; left as it was")),
                                               {LimitText(limit)}));
            return UpdateStatus::TooLarge;
        }

        const std::optional<Temporary> temporary =
            WriteTemporary(target, *next, held.st_mode & 07777, failure);
        if (!temporary) return UpdateStatus::Failed;
        if (::rename(temporary->name.c_str(), target.c_str()) != 0) {
            failure = Failure(file, errno);
            ::unlink(temporary->name.c_str());
            return UpdateStatus::Failed;
        }
        SyncFolder(FolderOf(target));
        return UpdateStatus::Written;  // the lock goes with the old file's descriptor
    }
}

int RemoveStaleTemporaries(const std::filesystem::path& file, std::chrono::seconds age) {
    const std::filesystem::path target = LinkTarget(file);
    const std::filesystem::path folder = FolderOf(target);
    const std::string prefix = TemporaryPrefix(target);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    const time_t oldest = std::time(nullptr) - static_cast<time_t>(age.count());
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.size() != prefix.size() + TemporarySuffixLength || !name.starts_with(prefix)) {
            continue;
        }
        const std::filesystem::path path = folder / std::string(name);
        UniqueFd fd(
            ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
        struct stat st {};
        if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_mtime > oldest) {
            continue;
        }
        // A live writer holds its temporary file locked until it is in place.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
        struct stat there {};
        if (::lstat(path.c_str(), &there) == 0 && there.st_dev == st.st_dev &&
            there.st_ino == st.st_ino && ::unlink(path.c_str()) == 0) {
            ++removed;
        }
    }
    ::closedir(dir);
    return removed;
}

}  // namespace velmora
