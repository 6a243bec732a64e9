#pragma once
// The player's options, kept between runs in the settings file. Each is off, or at the game's
// own behaviour, until the player turns it on.
#include "keep/KeptChoices.h"

namespace choice {
inline constexpr std::string_view kSound = "options.sound";
inline constexpr std::string_view kRuns = "options.runs";
inline constexpr std::string_view kDrag = "options.drag";
inline constexpr std::string_view kZoom = "options.zoom";
inline constexpr std::string_view kFitScreen = "options.fit-screen";
}  // namespace choice

struct GameOptions {
    // The game has always answered moves with sounds.
    bool sound = true;
    // A click moves the one tile next to the gap, as the game has always played.
    bool runs = false;
    // A tile moves on the press, as the game has always played; on, it is dragged and moves
    // when let go.
    bool drag = false;
    // The panel in percent of its own size (100, 125, 150, 175, 200): as laid out until the
    // player zooms.
    int zoom = 100;
    // The largest of those the screen fits, instead.
    bool fitScreen = false;
    friend bool operator==(const GameOptions&, const GameOptions&) = default;
};

// What the file holds, each missing or unreadable value at its default.
GameOptions ReadOptions(const KeptChoices& choices);
void WriteOptions(const GameOptions& options, KeptChoices& choices);
