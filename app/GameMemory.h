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

    // The start, before the first picture: both files read, the picture mode's choices put in
    // place, and a kept picture game put back (true: the first picture is the game's).
    bool StartPicture() override;
    // Whether StartPicture has listed the packs already (a pack's picture was kept).
    bool PacksFound() const override { return packsFound_; }
    // Once the classic board is there: a kept classic mode, level or game put back, and what
    // the start has to tell said.
    void StartClassic();

    // A choice, an option or the game changed: the files are brought up to date.
    void Changed() override;
    // The close: the last change written now, nothing after it.
    void Close() override;

    // The player's choices and options as they stand; another owner's keys are kept in it too.
    KeptChoices& Choices() { return choices_; }

private:
    // The kept game, when it can be played: its picture found unchanged, its moves possible.
    void CheckSavedGame();
    // The save read but refused goes aside; text names where (%1).
    void SetAsideSave(const char* text);
    // The picture set the origin names now; 0 when it is gone or changed.
    int SetOf(const PictureOrigin& origin, int set);
    PictureOrigin OriginOf(int set, int picture);
    std::string SaveText();
    // The classic game's level, 0 before classic mode was first on.
    int ClassicLevelOn() const;
    void KeepChoices();
    void Tell(const QString& text);

    TFPuzzle& window_;
    Platform& platform_;
    KeptFiles files_;
    KeptChoices choices_;
    KeptGameFile gameFile_;
    std::unique_ptr<GameSaver> gameSaver_;
    std::unique_ptr<GameSaver> choicesSaver_;
    std::optional<SavedGame> saved_;  // the game to put back at start
    bool resumed_ = false;
    bool packsFound_ = false;
    bool started_ = false;
    bool toldGameWrite_ = false;
    bool toldChoicesWrite_ = false;
    // The picture on the board and where it came from, looked at once a picture.
    struct Origin {
        int set = 0;
        int picture = 0;
        PictureOrigin from;
    } origin_;
    QStringList told_;
};
