#pragma once
// The best results kept in a file from one day to the next, shared by every game the player runs
// at once. Beside the file only two more names are ever written, in its folder: "<file>.lock",
// which is locked while a game records its result, and "<file>.new", the next version of the
// file until it is renamed over the old one.
#include <ctime>
#include <filesystem>
#include <functional>
#include <system_error>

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
    // A later version of the game wrote the file: it is left as it is and nothing is recorded.
    bool laterVersion = false;
    // The file or its folder could not be written (a read-only or full disk), or a damaged file
    // could not be set aside: what failed.
    std::error_code error;

    bool CannotKeep() const { return laterVersion || static_cast<bool>(error); }
};

struct RecordedGame {
    // With the game counted, whether or not the file could be written.
    ResultsState state;
    NewBests bests;
};

class ResultsStore {
public:
    // now: the clock that names a set-aside file (the system's when empty).
    explicit ResultsStore(std::filesystem::path file, std::function<std::time_t()> now = {});

    const std::filesystem::path& File() const { return file_; }
    // One open and one read; a missing file is no results. Writes only to set a damaged file
    // aside.
    ResultsState Load() const;
    // Under the lock: reads the file again, so that what other games recorded meanwhile stays,
    // counts the game in and replaces the file (a new file flushed to the disk, then renamed).
    RecordedGame Record(const FinishedGame& game) const;

private:
    // Reads the file under the lock, setting it aside when it is damaged.
    void ReadLocked(ResultsState& state) const;
    std::filesystem::path file_;
    std::function<std::time_t()> now_;
};
