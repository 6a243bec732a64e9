#include "keep/KeptFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace fs = std::filesystem;

namespace {

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

std::error_code LastError() {
    return {errno, std::generic_category()};
}

class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~UniqueFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now, when a failing close must be seen (the last write may fail there).
    std::error_code Close() {
        const int fd = std::exchange(fd_, -1);
        return fd >= 0 && ::close(fd) != 0 ? LastError() : std::error_code{};
    }

private:
    int fd_;
};

// Opens a plain file for reading, neither following nor waiting for whatever may have taken its
// place since it was looked at; its size in size.
FileText::Status OpenPlain(const fs::path& file, UniqueFd& fd, std::size_t& size) {
    using Status = FileText::Status;
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0)
        return errno == ENOENT ? Status::Missing : Status::Unreadable;
    if (!S_ISREG(info.st_mode)) return Status::NotAFile;
    fd = UniqueFd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (!fd) return errno == ENOENT ? Status::Missing : Status::Unreadable;
    if (::fstat(fd.Get(), &info) != 0) return Status::Unreadable;
    if (!S_ISREG(info.st_mode)) return Status::NotAFile;
    size = static_cast<std::size_t>(info.st_size);
    return Status::Read;
}

// Up to want bytes from offset; false on an error.
bool ReadAt(int fd, std::size_t offset, std::size_t want, std::string& text) {
    // Grown as the bytes come, never zeroed out to the limit first: a file of a few lines under
    // a limit of megabytes costs a few lines' read.
    constexpr std::size_t kFirstRead = 64 * 1024;
    text.clear();
    std::size_t got = 0;
    while (got < want) {
        const std::size_t room = std::min(want - got, std::max(got, kFirstRead));
        text.resize(got + room);
        const ssize_t n = ::pread(fd, text.data() + got, room, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        text.resize(got);
    }
    text.resize(got);
    return true;
}

// A rename is only on the disk once its folder is.
std::error_code SyncFolder(const fs::path& folder) {
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) return LastError();
    // Some file systems cannot flush a folder; their renames are as safe as they get.
    if (::fsync(fd.Get()) != 0 && errno != EINVAL && errno != ENOTSUP) return LastError();
    return {};
}

std::error_code WriteAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return LastError();
        done += static_cast<std::size_t>(n);
    }
    return {};
}

// Sleeps, but wakes at once when stop is requested; false then.
bool Pause(std::stop_token stop, std::chrono::milliseconds time) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_for(lock, stop, time, [] { return false; });
    return !stop.stop_requested();
}

}  // namespace

fs::path KeptFilePath(const char* xdgDir, const char* home, const fs::path& underHome,
                      const fs::path& name) {
    const auto absolute = [](const char* dir) { return dir != nullptr && dir[0] == '/'; };
    if (absolute(xdgDir)) return fs::path(xdgDir) / "klockownia" / name;
    if (absolute(home)) return fs::path(home) / underHome / "klockownia" / name;
    return {};
}

FileText ReadKeptFile(const fs::path& file, std::size_t mostBytes) {
    UniqueFd fd;
    std::size_t size = 0;
    FileText out;
    out.status = OpenPlain(file, fd, size);
    if (out.status != FileText::Status::Read) return out;
    if (size > mostBytes) return {FileText::Status::Unreadable, {}};
    // One byte more than the limit tells a file grown past it while we read.
    if (!ReadAt(fd.Get(), 0, mostBytes + 1, out.text) || out.text.size() > mostBytes)
        return {FileText::Status::Unreadable, {}};
    return out;
}

FileText ReadKeptTail(const fs::path& file, std::size_t mostBytes) {
    UniqueFd fd;
    std::size_t size = 0;
    FileText out;
    out.status = OpenPlain(file, fd, size);
    if (out.status != FileText::Status::Read) return out;
    const std::size_t from = size > mostBytes ? size - mostBytes : 0;
    if (!ReadAt(fd.Get(), from, size - from, out.text)) return {FileText::Status::Unreadable, {}};
    if (from > 0) {
        const std::size_t line = out.text.find('\n');
        out.text.erase(0, line == std::string::npos ? out.text.size() : line + 1);
    }
    return out;
}

KeptPlace FindKeptPlace(const fs::path& file) {
    KeptPlace place{file};
    // As many links as the system itself follows; a loop stays a link, and so no file.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(place.real.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(place.real.c_str(), target, sizeof target);
        if (n <= 0 || static_cast<std::size_t>(n) == sizeof target) break;
        place.real =
            FolderOf(place.real) / fs::path(std::string(target, static_cast<std::size_t>(n)));
        place.linked = true;
    }
    // The folder named as the player knows it, for what the game tells.
    if (place.linked) {
        std::error_code error;
        const fs::path folder = fs::weakly_canonical(FolderOf(place.real), error);
        if (!error) place.real = folder / place.real.filename();
    }
    // A link is followed only to a file, or to none yet: a device or a pipe is left alone, and
    // nothing is made beside it.
    struct stat info {};
    place.notAFile =
        place.linked && ::lstat(place.real.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
    return place;
}

std::error_code MakeKeptFolders(const fs::path& folder) {
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
        const std::error_code error = LastError();
        struct stat info {};
        if (::stat(made.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return error;
    }
    return {};
}

std::error_code ReplaceAtomically(const fs::path& file, const std::string& text) {
    fs::path temp = file;
    temp += ".new";
    // Left by a game that died, or put there for us to write through: the name goes, whatever
    // it leads to stays as it is.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return LastError();
    UniqueFd fd(::open(temp.c_str(),
                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644));
    if (!fd) return LastError();
    std::error_code error = WriteAll(fd.Get(), text);
    if (!error && ::fsync(fd.Get()) != 0) error = LastError();
    if (const std::error_code closed = fd.Close(); !error) error = closed;
    if (!error && ::rename(temp.c_str(), file.c_str()) != 0) error = LastError();
    if (error) {
        ::unlink(temp.c_str());  // ours, half written: the old file stands
        return error;
    }
    return SyncFolder(FolderOf(file));
}

std::error_code SetAside(const fs::path& file, std::time_t now, fs::path& aside) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file.string() + ".damaged-" + stamp;
    for (int n = 1; n < 1000; ++n) {
        const std::string name = n == 1 ? base : base + '-' + std::to_string(n);
        int moved = ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE);
        if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system that cannot rename without replacing: a second link, then the old
            // name goes; link never replaces either.
            moved = ::link(file.c_str(), name.c_str());
            if (moved == 0 && ::unlink(file.c_str()) != 0) return LastError();
        }
        if (moved == 0) {
            aside = name;
            return SyncFolder(FolderOf(file));
        }
        if (errno != EEXIST) return LastError();
    }
    return std::make_error_code(std::errc::file_exists);
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), held_(std::exchange(other.held_, false)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    std::swap(fd_, other.fd_);
    std::swap(held_, other.held_);
    return *this;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::error_code FileLock::Take(const fs::path& file, std::stop_token stop,
                               std::chrono::milliseconds patience) {
    fs::path name = file;
    name += ".lock";
    if (const std::error_code error = Open(name)) return error;
    const auto until = std::chrono::steady_clock::now() + patience;
    constexpr std::chrono::milliseconds kRetry{10};
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return LastError();
        if (std::chrono::steady_clock::now() >= until)
            return std::make_error_code(std::errc::resource_unavailable_try_again);
        if (!Pause(stop, kRetry)) return std::make_error_code(std::errc::operation_canceled);
    }
    held_ = true;
    return {};
}

// An existing lock as it is; a new one made, never through a link.
std::error_code FileLock::Open(const fs::path& name) {
    constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    for (int tries = 0; tries < 4; ++tries) {
        UniqueFd fd(::open(name.c_str(), kFlags));
        if (!fd && errno == ENOENT)
            fd = UniqueFd(::open(name.c_str(), kFlags | O_CREAT | O_EXCL, 0644));
        if (fd) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = fd.Release();
            return {};
        }
        // No game locks through a link: one there was put there, and goes.
        if (errno == ELOOP && ::unlink(name.c_str()) != 0) return LastError();
        if (errno != ELOOP && errno != EEXIST && errno != ENOENT) return LastError();
    }
    return LastError();
}
