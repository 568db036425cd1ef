#include "app/store/locked_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace velmora {
namespace {

class UniqueFd {
  public:
    explicit UniqueFd(int fd) : fd_(fd) {}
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

std::string Failure(const std::filesystem::path& file, int error) {
    return file.string() + ": " + std::strerror(error);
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

// Writes `content` to a new temporary file beside `file` (".<name>.XXXXXX"), flushed to
// disk, and returns its path; nothing is left behind on failure.
std::optional<std::string> WriteTemporary(const std::filesystem::path& file,
                                          std::string_view content, mode_t mode,
                                          std::string& failure) {
    std::string name = (FolderOf(file) / ("." + file.filename().string() + ".XXXXXX")).string();
    std::vector<char> templ(name.begin(), name.end());
    templ.push_back('\0');
    UniqueFd fd(::mkostemp(templ.data(), O_CLOEXEC));
    if (!fd) {
        failure = Failure(FolderOf(file), errno);
        return std::nullopt;
    }
    name.assign(templ.data());
    ::fchmod(fd.get(), mode);  // best effort: some file systems keep no modes
    if (!WriteAll(fd.get(), content) || ::fsync(fd.get()) != 0 || !fd.Close()) {
        failure = Failure(name, errno);
        ::unlink(name.c_str());
        return std::nullopt;
    }
    return name;
}

std::filesystem::path FollowLinks(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_symlink(file, ec)) {
        std::filesystem::path target = std::filesystem::canonical(file, ec);
        if (!ec) return target;
    }
    return file;
}

}  // namespace

FileContents ReadFileLimited(const std::filesystem::path& file, size_t limit) {
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) {
        FileContents result;
        result.status =
            errno == ENOENT ? FileContents::Status::Missing : FileContents::Status::Failed;
        result.failure = Failure(file, errno);
        return result;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        FileContents result;
        result.failure = Failure(file, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        return result;
    }
    return ReadAll(fd.get(), limit, file);
}

bool CreateFileWhole(const std::filesystem::path& file, std::string_view content,
                     std::string& failure) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) return true;
    const std::filesystem::path folder = FolderOf(file);
    // Folders made for the settings are private to the user, as config folders should be.
    std::filesystem::path partial;
    for (const std::filesystem::path& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            failure = Failure(partial, errno);
            return false;
        }
    }
    const std::optional<std::string> temporary = WriteTemporary(file, content, 0600, failure);
    if (!temporary) return false;
    bool made = ::link(temporary->c_str(), file.c_str()) == 0 || errno == EEXIST;
    if (!made) {
        // A file system without hard links: make the file in place instead.
        UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (fd) {
            made = WriteAll(fd.get(), content) && ::fsync(fd.get()) == 0 && fd.Close();
            if (!made) {
                failure = Failure(file, errno);
                ::unlink(file.c_str());
            }
        } else {
            made = errno == EEXIST;
            if (!made) failure = Failure(file, errno);
        }
    }
    ::unlink(temporary->c_str());
    SyncFolder(folder);
    return made;
}

UpdateStatus UpdateFileLocked(
    const std::filesystem::path& file, size_t limit,
    const std::function<std::optional<std::string>(std::string_view current)>& rewrite,
    std::string& failure) {
    const std::filesystem::path target = FollowLinks(file);
    // Each round waits for the lock; it is repeated only when another writer replaced the
    // file while this one waited, which cannot go on for long.
    for (int round = 0; round < 1000; ++round) {
        UniqueFd fd(::open(target.c_str(), O_RDWR | O_CLOEXEC));
        if (!fd) {
            if (errno == ENOENT) return UpdateStatus::Missing;
            failure = Failure(target, errno);
            return UpdateStatus::Failed;
        }
        while (::flock(fd.get(), LOCK_EX) != 0) {
            if (errno != EINTR) {
                failure = Failure(target, errno);
                return UpdateStatus::Failed;
            }
        }
        struct stat held {};
        struct stat now {};
        if (::fstat(fd.get(), &held) != 0) {
            failure = Failure(target, errno);
            return UpdateStatus::Failed;
        }
        if (::stat(target.c_str(), &now) != 0) {
            if (errno == ENOENT) return UpdateStatus::Missing;  // removed while we waited
            failure = Failure(target, errno);
            return UpdateStatus::Failed;
        }
        if (held.st_dev != now.st_dev || held.st_ino != now.st_ino) continue;
        if (!S_ISREG(held.st_mode)) {
            failure = Failure(target, EINVAL);
            return UpdateStatus::Failed;
        }

        const FileContents current = ReadAll(fd.get(), limit, target);
        if (current.status == FileContents::Status::TooLarge) return UpdateStatus::Refused;
        if (current.status != FileContents::Status::Read) {
            failure = current.failure;
            return UpdateStatus::Failed;
        }
        const std::optional<std::string> next = rewrite(current.bytes);
        if (!next) return UpdateStatus::Refused;

        const std::optional<std::string> temporary =
            WriteTemporary(target, *next, held.st_mode & 07777, failure);
        if (!temporary) return UpdateStatus::Failed;
        if (::rename(temporary->c_str(), target.c_str()) != 0) {
            failure = Failure(target, errno);
            ::unlink(temporary->c_str());
            return UpdateStatus::Failed;
        }
        SyncFolder(FolderOf(target));
        return UpdateStatus::Written;  // the lock goes with the old file's descriptor
    }
    failure = target.string() + ": replaced by other writers again and again";
    return UpdateStatus::Failed;
}

}  // namespace velmora
