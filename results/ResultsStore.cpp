#include "results/ResultsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The file holds fourteen short lines; anything far larger is not ours.
constexpr std::size_t kMostBytes = 64 * 1024;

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
    enum class Status { Missing, Read, Unreadable, NotAFile };
    Status status = Status::Missing;
    std::string text;
};

FileText ReadText(const fs::path& file) {
    using Status = FileText::Status;
    // A pipe or a device may never answer, or never end: only a plain file is opened.
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0)
        return {errno == ENOENT ? Status::Missing : Status::Unreadable, {}};
    if (!S_ISREG(info.st_mode)) return {Status::NotAFile, {}};
    // Whatever may have taken its place since is neither followed nor waited for.
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (!fd) return {errno == ENOENT ? Status::Missing : Status::Unreadable, {}};
    if (::fstat(fd.Get(), &info) != 0) return {Status::Unreadable, {}};
    if (!S_ISREG(info.st_mode)) return {Status::NotAFile, {}};
    if (static_cast<std::size_t>(info.st_size) > kMostBytes) return {Status::Unreadable, {}};
    std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd.Get(), text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {Status::Unreadable, {}};
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // Grown past the limit while we read: as good as damaged.
    if (got > kMostBytes) return {Status::Unreadable, {}};
    text.resize(got);
    return {Status::Read, std::move(text)};
}

// Whether the text is usable; fills state when it is.
bool Understood(const FileText& read, ResultsState& state) {
    switch (read.status) {
        case FileText::Status::Missing:
            return true;
        case FileText::Status::Unreadable:
        case FileText::Status::NotAFile:
            return false;
        case FileText::Status::Read:
            break;
    }
    ParsedResults parsed = ParseResults(read.text);
    switch (parsed.status) {
        case ParsedResults::Status::Ok:
            state.results = parsed.results;
            return true;
        case ParsedResults::Status::Newer:
            state.unkept = ResultsState::Unkept::LaterVersion;
            return true;
        case ParsedResults::Status::Damaged:
            return false;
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

// Sleeps, but wakes at once when stop is requested; false then.
bool Pause(std::stop_token stop, std::chrono::milliseconds time) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_for(lock, stop, time, [] { return false; });
    return !stop.stop_requested();
}

// What a lock that was not had means for the player.
void NotLocked(ResultsState& state, std::error_code error) {
    if (error == std::errc::resource_unavailable_try_again) {
        if (state.unkept == ResultsState::Unkept::No) state.unkept = ResultsState::Unkept::Busy;
    } else {
        state.error = error;
    }
}

// Held while a game reads, changes and replaces the file: the other games wait, a while.
class FolderLock {
public:
    // No more than patience, and no more at all once stop is requested: the game may be closing.
    // Busy when another game holds it all that time.
    std::error_code Take(const fs::path& file, std::stop_token stop,
                         std::chrono::milliseconds patience) {
        fs::path name = file;
        name += ".lock";
        if (const std::error_code error = Open(name)) return error;
        const auto until = std::chrono::steady_clock::now() + patience;
        constexpr std::chrono::milliseconds kRetry{10};
        while (::flock(fd_.Get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) return LastError();
            if (std::chrono::steady_clock::now() >= until)
                return std::make_error_code(std::errc::resource_unavailable_try_again);
            if (!Pause(stop, kRetry)) return std::make_error_code(std::errc::operation_canceled);
        }
        return {};
    }
    // Closing the file lets the lock go.

private:
    // An existing lock as it is; a new one made, never through a link.
    std::error_code Open(const fs::path& name) {
        constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
        for (int tries = 0; tries < 4; ++tries) {
            fd_ = UniqueFd(::open(name.c_str(), kFlags));
            if (!fd_ && errno == ENOENT)
                fd_ = UniqueFd(::open(name.c_str(), kFlags | O_CREAT | O_EXCL, 0644));
            if (fd_) return {};
            // No game locks through a link: one there was put there, and goes.
            if (errno == ELOOP && ::unlink(name.c_str()) != 0) return LastError();
            if (errno != ELOOP && errno != EEXIST && errno != ENOENT) return LastError();
        }
        return LastError();
    }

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

// Where the file's links lead, found once for a read or a write.
struct ResultsStore::Place {
    fs::path real;
    bool linked = false;
};

ResultsStore::ResultsStore(fs::path file, std::function<std::time_t()> now,
                           std::chrono::milliseconds patience)
    : file_(std::move(file)), now_(std::move(now)), patience_(patience) {
    if (!now_) now_ = [] { return std::time(nullptr); };
}

std::optional<ResultsStore::Place> ResultsStore::Find(ResultsState& state) const {
    if (file_.empty()) {
        state.unkept = ResultsState::Unkept::NoHome;
        return std::nullopt;
    }
    Place place{file_};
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
    if (place.linked && ::lstat(place.real.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        state.unkept = ResultsState::Unkept::NotAFile;
        return std::nullopt;
    }
    return place;
}

ResultsState ResultsStore::Load(std::stop_token stop) const {
    ResultsState state;
    const std::optional<Place> place = Find(state);
    if (!place || Understood(ReadText(place->real), state)) return state;
    FolderLock lock;
    if (const std::error_code error = lock.Take(place->real, stop, patience_)) {
        NotLocked(state, error);
        return state;
    }
    ReadLocked(*place, state);
    return state;
}

void ResultsStore::ReadLocked(const Place& place, ResultsState& state) const {
    // Another game may have set it aside, or replaced it, before the lock came.
    const FileText read = ReadText(place.real);
    if (Understood(read, state)) return;
    state.results = {};
    // Swapped for a device since the link was followed: that is not ours to move.
    if (place.linked && read.status == FileText::Status::NotAFile) {
        state.unkept = ResultsState::Unkept::NotAFile;
        return;
    }
    state.error = SetAside(place.real, now_(), state.setAsideAs);
}

RecordedGame ResultsStore::Record(const FinishedGame& game, std::stop_token stop) const {
    RecordedGame out;
    ResultsState& state = out.state;
    const std::optional<Place> place = Find(state);
    FolderLock lock;
    if (place) {
        std::error_code error;
        if (!place->linked) error = MakeFolders(FolderOf(place->real));
        if (!error) error = lock.Take(place->real, stop, patience_);
        if (error) {
            // What is there, untouched: only the lock's holder sets a file aside.
            Understood(ReadText(place->real), state);
            NotLocked(state, error);
        } else {
            ReadLocked(*place, state);
        }
    }
    // A later version's results are unknown here: no game is counted against them.
    if (state.unkept == ResultsState::Unkept::LaterVersion) return out;
    out.bests = state.results.Add(game);
    if (!state.CannotKeep())
        state.error = ReplaceAtomically(place->real, FormatResults(state.results));
    return out;
}
