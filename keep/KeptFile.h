#pragma once
// What every file the game keeps between runs shares: the player's results, history, choices
// and unfinished game. A file is only ever read when it is a plain file, and never more of it
// than its limit; it is only ever replaced whole ("<file>.new", flushed, renamed over it); one
// that cannot be read is renamed aside ("<file>.damaged-<date>-<time>"), never deleted; a lock
// ("<file>.lock") is never taken through a link. A file that is a symbolic link stays one: its
// links are followed once a read or a write, and the new version, the lock and a set-aside copy
// go beside the file they lead to.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <system_error>

// A folder of the XDG base directories with the game's file in it: $<variable>/klockownia/name,
// or HOME/<underHome>/klockownia/name when the variable is unset, empty or relative; empty when
// neither gives a place.
std::filesystem::path KeptFilePath(const char* xdgDir, const char* home,
                                   const std::filesystem::path& underHome,
                                   const std::filesystem::path& name);

struct FileText {
    enum class Status {
        Missing,
        Read,
        Unreadable,  // an error, or larger than its limit
        NotAFile,    // a folder, a pipe, a device: never opened
    };
    Status status = Status::Missing;
    std::string text;
};

// Reads the whole file, when it is a plain file of at most mostBytes. A pipe or a device is
// never opened, so no read waits on one; a link is not followed.
FileText ReadKeptFile(const std::filesystem::path& file, std::size_t mostBytes);

// The last mostBytes of the file at most, from the start of a line (the line cut in two is
// dropped), for files that only grow at their end.
FileText ReadKeptTail(const std::filesystem::path& file, std::size_t mostBytes);

// Where a kept file really is once its links are followed.
struct KeptPlace {
    std::filesystem::path real;
    bool linked = false;
    // The links lead to something that is no file: nothing is to be read or made there.
    bool notAFile = false;
};
KeptPlace FindKeptPlace(const std::filesystem::path& file);

// The folder and those above it that are missing, private to the player as XDG asks.
std::error_code MakeKeptFolders(const std::filesystem::path& folder);

// A new file "<file>.new" written, flushed and renamed over file; the old file stands on any
// failure.
std::error_code ReplaceAtomically(const std::filesystem::path& file, const std::string& text);

// Renames file to "<file>.damaged-YYYYMMDD-HHMMSS", with "-2", "-3"… when that is taken; never
// over an existing file.
std::error_code SetAside(const std::filesystem::path& file, std::time_t now,
                         std::filesystem::path& aside);

// "<file>.lock", locked while held; closing it (the lock's end, or the process's) lets it go.
class FileLock {
public:
    FileLock() = default;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    ~FileLock();

    // Waits no more than patience, and no more at all once stop is requested: the game may be
    // closing. resource_unavailable_try_again when another holds it all that time.
    std::error_code Take(const std::filesystem::path& file, std::stop_token stop,
                         std::chrono::milliseconds patience);
    bool Held() const { return held_; }

private:
    std::error_code Open(const std::filesystem::path& name);
    int fd_ = -1;
    bool held_ = false;
};
