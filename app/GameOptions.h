#pragma once
// The player's options, kept between runs in the settings file. Each is off, or at the game's
// own behaviour, until the player turns it on.
#include <filesystem>
#include <memory>
#include <mutex>

#include "gamedata/Platform.h"
#include "keep/KeptChoices.h"

namespace choice {
inline constexpr std::string_view kSound = "options.sound";
inline constexpr std::string_view kRuns = "options.runs";
}  // namespace choice

struct GameOptions {
    // The game has always answered moves with sounds.
    bool sound = true;
    // A click moves the one tile next to the gap, as the game has always played.
    bool runs = false;
    friend bool operator==(const GameOptions&, const GameOptions&) = default;
};

// What the file holds, each missing or unreadable value at its default.
GameOptions ReadOptions(const KeptChoices& choices);
void WriteOptions(const GameOptions& options, KeptChoices& choices);

// Reads the options once at start and writes each change on the worker: the file read again,
// only the options' keys replaced, so that what other parts of the game keep there stays.
class OptionsKeeper {
public:
    OptionsKeeper(Worker& worker, std::filesystem::path file);
    const GameOptions& Options() const { return options_; }
    void Keep(const GameOptions& options);

private:
    Worker& worker_;
    std::filesystem::path file_;
    GameOptions options_;
    // One write at a time; a later change's write follows the one under way.
    std::shared_ptr<std::mutex> writing_ = std::make_shared<std::mutex>();
    std::unique_ptr<Job> job_;
};
