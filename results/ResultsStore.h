#pragma once
// The best results kept in a file from one day to the next, shared by every game the player runs
// at once. Beside the file only two more names are ever written, in its folder: "<file>.lock",
// which is locked while a game records its result, and "<file>.new", the next version of the
// file until it is renamed over the old one. A file that is a symbolic link stays one: its links
// are followed once a read or a write, and the lock, the new version and a set-aside copy go
// beside the file they lead to.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <system_error>

#include "keep/KeptFile.h"
#include "results/BestResults.h"

// $XDG_DATA_HOME/klockownia/results, or HOME/.local/share/klockownia/results when XDG_DATA_HOME
// is unset, empty or relative; empty when neither gives a place.
std::filesystem::path ResultsPath(const char* xdgDataHome, const char* home);
// The same from the environment.
std::filesystem::path DefaultResultsPath();

// What a read or a write of the file found.
struct ResultsState {
    BestResults results;
    // The file could not be read or parsed: it was renamed to this, and results start afresh.
    std::filesystem::path setAsideAs;
    // Why the file is left as it is and nothing is recorded, when the disk itself is not to blame.
    enum class Unkept {
        No,
        NoHome,        // no usable home: there is no place for the file
        LaterVersion,  // a later version of the game wrote the file
        Busy,          // another game held the lock longer than a game waits
        NotAFile,      // the file is a link to something that is no file (a device, a pipe)
    };
    Unkept unkept = Unkept::No;
    // The file or its folder could not be written (a read-only or full disk), or a damaged file
    // could not be set aside: what failed.
    std::error_code error;

    bool CannotKeep() const { return unkept != Unkept::No || static_cast<bool>(error); }
};

// How long a game waits for another game's lock before its result goes unkept. The wait is the
// worker's, and a closing game stops it at once: long enough for a slow disk that flushes every
// other game's result first (ten games finishing together, each flush 300 ms).
inline constexpr std::chrono::milliseconds kLockPatience{30000};

struct RecordedGame {
    // With the game counted, whether or not the file could be written.
    ResultsState state;
    NewBests bests;
};

class ResultsStore {
public:
    // file: empty when there is no place for it; then nothing is read or written anywhere.
    // now: the clock that names a set-aside file (the system's when empty).
    // patience: how long a read or a write waits for the lock.
    explicit ResultsStore(std::filesystem::path file, std::function<std::time_t()> now = {},
                          std::chrono::milliseconds patience = kLockPatience);

    const std::filesystem::path& File() const { return file_; }
    // One open and one read; a missing file is no results. Writes only to set a damaged file
    // aside. Only a plain file is ever opened, so no read waits on a pipe or a device.
    // Waiting for the lock ends at once when stop is requested.
    ResultsState Load(std::stop_token stop = {}) const;
    // Under the lock: reads the file again, so that what other games recorded meanwhile stays,
    // counts the game in and replaces the file (a new file flushed to the disk, then renamed).
    RecordedGame Record(const FinishedGame& game, std::stop_token stop = {}) const;

private:
    // Where the file really is; nullopt, with the reason in state, when nothing is to be read.
    std::optional<KeptPlace> Find(ResultsState& state) const;
    // Reads the file under the lock, setting it aside when it is damaged.
    void ReadLocked(const KeptPlace& place, ResultsState& state) const;
    std::filesystem::path file_;
    std::function<std::time_t()> now_;
    std::chrono::milliseconds patience_;
};
