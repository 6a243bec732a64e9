#include "results/ResultsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The file holds fourteen short lines; anything far larger is not ours.
constexpr std::size_t kMostBytes = 64 * 1024;

std::error_code LastError() { return {errno, std::generic_category()}; }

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
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now, when a failing close must be seen (the last write may fail there).
    std::error_code Close() {
        const int fd = std::exchange(fd_, -1);
        return fd >= 0 && ::close(fd) != 0 ? LastError() : std::error_code{};
    }

private:
    int fd_;
};

struct FileText {
    enum class Status { Missing, Read, Unreadable };
    Status status = Status::Missing;
    std::string text;
};

FileText ReadText(const fs::path& file) {
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!fd) return {errno == ENOENT ? FileText::Status::Missing : FileText::Status::Unreadable, {}};
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) > kMostBytes)
        return {FileText::Status::Unreadable, {}};
    std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd.Get(), text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {FileText::Status::Unreadable, {}};
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // Grown past the limit while we read: as good as damaged.
    if (got > kMostBytes) return {FileText::Status::Unreadable, {}};
    text.resize(got);
    return {FileText::Status::Read, std::move(text)};
}

// Whether the text is usable; fills state when it is.
bool Understood(const FileText& read, ResultsState& state) {
    if (read.status == FileText::Status::Missing) return true;
    if (read.status == FileText::Status::Unreadable) return false;
    ParsedResults parsed = ParseResults(read.text);
    switch (parsed.status) {
        case ParsedResults::Status::Ok: state.results = parsed.results; return true;
        case ParsedResults::Status::Newer: state.laterVersion = true; return true;
        case ParsedResults::Status::Damaged: return false;
    }
    return false;
}

// The folder, and the ones above it that are missing, private to the player as XDG asks.
std::error_code MakeFolders(const fs::path& folder) {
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

std::error_code ReplaceAtomically(const fs::path& file, const std::string& text) {
    fs::path temp = file;
    temp += ".new";
    UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644));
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

// Renames file to "<file>.damaged-YYYYMMDD-HHMMSS", with "-2", "-3"… when that is taken; never
// over an existing file.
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

// Held while a game reads, changes and replaces the file: the other games wait.
class FolderLock {
public:
    FolderLock(const fs::path& file, std::error_code& error) {
        fs::path name = file;
        name += ".lock";
        if ((error = MakeFolders(FolderOf(file)))) return;
        fd_ = UniqueFd(::open(name.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644));
        if (!fd_) {
            error = LastError();
            return;
        }
        while (::flock(fd_.Get(), LOCK_EX) != 0) {
            if (errno != EINTR) {
                error = LastError();
                return;
            }
        }
    }
    // Closing the file lets the lock go.

private:
    UniqueFd fd_;
};

}  // namespace

fs::path ResultsPath(const char* xdgDataHome, const char* home) {
    const auto absolute = [](const char* dir) { return dir != nullptr && dir[0] == '/'; };
    if (absolute(xdgDataHome)) return fs::path(xdgDataHome) / "klockownia" / "results";
    if (absolute(home)) return fs::path(home) / ".local" / "share" / "klockownia" / "results";
    return {};
}

fs::path DefaultResultsPath() {
    return ResultsPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

ResultsStore::ResultsStore(fs::path file, std::function<std::time_t()> now)
    : file_(std::move(file)), now_(std::move(now)) {
    if (!now_) now_ = [] { return std::time(nullptr); };
}

ResultsState ResultsStore::Load() const {
    ResultsState state;
    if (Understood(ReadText(file_), state)) return state;
    std::error_code error;
    const FolderLock lock(file_, error);
    if (error) {
        state.error = error;
        return state;
    }
    ReadLocked(state);
    return state;
}

void ResultsStore::ReadLocked(ResultsState& state) const {
    // Another game may have set it aside, or replaced it, before the lock came.
    if (Understood(ReadText(file_), state)) return;
    state.results = {};
    state.error = SetAside(file_, now_(), state.setAsideAs);
}

RecordedGame ResultsStore::Record(const FinishedGame& game) const {
    RecordedGame out;
    std::error_code error;
    const FolderLock lock(file_, error);
    if (error) {
        out.state = Load();
        out.state.error = error;
    } else {
        ReadLocked(out.state);
    }
    // A later version's results are unknown here: no game is counted against them.
    if (out.state.laterVersion) return out;
    out.bests = out.state.results.Add(game);
    if (!out.state.error) out.state.error = ReplaceAtomically(file_, FormatResults(out.state.results));
    return out;
}
