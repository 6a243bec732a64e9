#pragma once
// The unfinished game's file, $XDG_STATE_HOME/klockownia/game: the first game started owns it
// while it runs ("game.lock" held), so that a second game at once neither reads nor writes it.
// Its text is the game's business; here it is read within bounds, replaced whole, removed when
// the game is over, and set aside when it is bad.
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "keep/KeptFile.h"

// $XDG_STATE_HOME/klockownia/game, or HOME/.local/state/klockownia/game; empty when neither
// gives a place.
std::filesystem::path KeptGamePath(const char* xdgStateHome, const char* home);
std::filesystem::path DefaultKeptGamePath();

// A saved game is a few thousand moves at most; anything far larger is not ours.
inline constexpr std::size_t kKeptGameMostBytes = 4 * 1024 * 1024;

class KeptGameFile {
public:
    enum class Claim {
        Owner,     // this game reads and writes the file
        NoPlace,   // no home: nothing is read or written
        Taken,     // another game runs and owns it
        NotAFile,  // a link to a device or a pipe: left alone
        Failed,    // the folder or the lock could not be made (a read-only or full disk)
    };
    struct Loaded {
        FileText::Status status = FileText::Status::Missing;
        std::string text;
        // Unreadable or no file: renamed to this.
        std::filesystem::path setAsideAs;
        std::error_code error;
    };

    explicit KeptGameFile(std::filesystem::path file, std::function<std::time_t()> now = {});

    // Takes the file's lock, without waiting, for as long as this object lives.
    Claim Take();
    Claim Claimed() const { return claim_; }
    bool Owned() const { return claim_ == Claim::Owner; }
    // Where the file really is once its links are followed; what a writer writes.
    const std::filesystem::path& Real() const { return place_.real; }

    // The owner's read; a file that cannot be read, or no file, set aside at once.
    Loaded Load();
    // A file read whose text was refused: renamed aside; empty when that failed.
    std::filesystem::path SetAside(std::error_code& error);

    // For any thread: the file replaced whole, or removed (an empty text).
    static std::error_code Write(const std::filesystem::path& real, const std::string& text);

private:
    std::filesystem::path file_;
    std::function<std::time_t()> now_;
    KeptPlace place_;
    FileLock lock_;
    Claim claim_ = Claim::NoPlace;
};
