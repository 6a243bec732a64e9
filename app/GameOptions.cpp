#include "app/GameOptions.h"

#include <ctime>
#include <utility>

GameOptions ReadOptions(const KeptChoices& choices) {
    GameOptions options;
    options.sound = choices.Flag(choice::kSound).value_or(options.sound);
    options.runs = choices.Flag(choice::kRuns).value_or(options.runs);
    return options;
}

void WriteOptions(const GameOptions& options, KeptChoices& choices) {
    choices.SetFlag(choice::kSound, options.sound);
    choices.SetFlag(choice::kRuns, options.runs);
}

OptionsKeeper::OptionsKeeper(Worker& worker, std::filesystem::path file)
    : worker_(worker), file_(std::move(file)) {
    if (!file_.empty()) options_ = ReadOptions(LoadChoices(file_, std::time(nullptr)).choices);
}

void OptionsKeeper::Keep(const GameOptions& options) {
    if (options == options_) return;
    options_ = options;
    if (file_.empty()) return;
    job_ = worker_.Start(
        [file = file_, options, writing = writing_](std::stop_token stop) {
            const std::lock_guard lock(*writing);
            if (stop.stop_requested()) return;  // a later change writes instead
            KeptChoices choices = LoadChoices(file, std::time(nullptr)).choices;
            WriteOptions(options, choices);
            SaveChoices(file, choices);
        },
        [] {});
}
