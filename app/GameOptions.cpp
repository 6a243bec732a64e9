#include "app/GameOptions.h"

GameOptions ReadOptions(const KeptChoices& choices) {
    GameOptions options;
    options.sound = choices.Flag(choice::kSound).value_or(options.sound);
    options.runs = choices.Flag(choice::kRuns).value_or(options.runs);
    options.drag = choices.Flag(choice::kDrag).value_or(options.drag);
    return options;
}

void WriteOptions(const GameOptions& options, KeptChoices& choices) {
    choices.SetFlag(choice::kSound, options.sound);
    choices.SetFlag(choice::kRuns, options.runs);
    choices.SetFlag(choice::kDrag, options.drag);
}
