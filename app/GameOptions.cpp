/*
 * Carries the player's options between a GameOptions and the kept choices; both functions use the
 * same keys, so an option added to one needs its line in the other.
 */
#include "app/GameOptions.h"

GameOptions ReadOptions(const KeptChoices& choices) {
    GameOptions options;
    // Each fallback is the struct's own initial value, so a default is changed in GameOptions
    // alone.
    options.sound = choices.Flag(choice::kSound).value_or(options.sound);
    options.runs = choices.Flag(choice::kRuns).value_or(options.runs);
    // A kept 175 passes the step test below; 130 leaves a remainder of 5, so the zoom stays 100.
    const long long zoom = choices.Number(choice::kZoom, 100, 200).value_or(options.zoom);
    // Only the steps; anything between is a file written by hand.
    if (zoom % 25 == 0) options.zoom = static_cast<int>(zoom);
    options.fitScreen = choices.Flag(choice::kFitScreen).value_or(options.fitScreen);
    options.drag = choices.Flag(choice::kDrag).value_or(options.drag);
    return options;
}

void WriteOptions(const GameOptions& options, KeptChoices& choices) {
    choices.SetFlag(choice::kSound, options.sound);
    choices.SetFlag(choice::kRuns, options.runs);
    choices.SetNumber(choice::kZoom, options.zoom);
    choices.SetFlag(choice::kFitScreen, options.fitScreen);
    choices.SetFlag(choice::kDrag, options.drag);
}
