#pragma once
// What the game remembers from one run to the next: the player's last choices and options
// (KeptChoices) and the unfinished game (KeptGameFile). At start the kept game is put back in
// play when it still can be, else the last choices are; from then on every change is written
// on the worker, and the last one at close. A bad file is set aside and told once; a second
// game running at once keeps nothing and is told why.
#include <QCoreApplication>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/GameSaver.h"
#include "gamedata/Platform.h"
#include "gamedata/SavedGame.h"
#include "keep/KeptChoices.h"
#include "keep/KeptGameFile.h"

#include "app/UPuzzle.h"

// Where the files are; an empty path keeps nothing of its kind.
struct KeptFiles {
    std::filesystem::path choices;
    std::filesystem::path game;
    // $XDG_CONFIG_HOME/klockownia/settings and $XDG_STATE_HOME/klockownia/game.
    static KeptFiles FromEnvironment();
};

class GameMemory final : public WindowMemory {
    Q_DECLARE_TR_FUNCTIONS(GameMemory)

public:
    GameMemory(TFPuzzle& window, Platform& platform, KeptFiles files);
    ~GameMemory() override;

    // The start, before the first picture: both files read, each mode's choices put in place,
    // and the kept game checked (true: the first picture is the kept game's, or none is to be
    // loaded as the start turns another mode on).
    bool StartPicture() override;
    // Once every form is made: the mode the start turns on put on, the kept game put back in
    // play, and what the start has to tell said.
    void StartModes();

    // A choice, an option or the game changed: the files are brought up to date.
    void Changed() override;
    // The close: the last change written now, nothing after it.
    void Close() override;

    // The player's choices and options as they stand; another owner's keys are kept in it too.
    KeptChoices& Choices() { return choices_; }

private:
    // The kept game, when it can be played: its mode's, its picture found, its moves possible.
    void CheckSavedGame();
    // The save read but refused goes aside; text names where (%1).
    void SetAsideSave(const char* text);
    std::string SaveText();
    void KeepChoices();
    void Tell(const QString& text);
    // What the modes tell of a kept picture read after the start; aside for a save's.
    KeptLater Later(bool save);

    TFPuzzle& window_;
    Platform& platform_;
    KeptFiles files_;
    KeptChoices choices_;
    KeptGameFile gameFile_;
    std::unique_ptr<GameSaver> gameSaver_;
    std::unique_ptr<GameSaver> choicesSaver_;
    std::optional<SavedGame> saved_;  // the game to put back at start
    std::size_t savedMode_ = 0;       // whose it is
    std::size_t startMode_ = 0;       // the mode the start turns on
    bool savedLater_ = false;         // its picture is read after the start
    std::string held_;                // what the game's file holds at start
    // The kept game or a kept picture is still on its way (a picture loads, a photo is read):
    // the files stay as they are until the game is in play, or the player changes what the
    // start showed (startChoices_).
    bool waiting_ = false;
    bool adopting_ = false;  // the kept game's photo is in, the game on its way
    std::string startChoices_;
    bool started_ = false;
    bool toldGameWrite_ = false;
    bool toldChoicesWrite_ = false;
    QStringList told_;
};
