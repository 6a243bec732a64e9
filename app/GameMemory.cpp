/*
 * Carries the player's choices and an unfinished game from one run to the next. StartPicture comes
 * first: it reads both files, checks the kept game and settles the starting mode; StartModes then
 * switches to that mode and resumes the game. From there Changed hands the current state to the
 * two savers, and Close flushes them. While waiting_ is set, a kept picture or game is still on
 * its way and the files are left alone; started_ keeps Changed silent before the start is done and
 * after Close.
 */
#include "app/GameMemory.h"

#include <ctime>
#include <utility>

#include "app/UPuzzle.h"
#include "app/WindowMode.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDamagedSaveText = QT_TRANSLATE_NOOP(
    "GameMemory", "Zapisana gra była uszkodzona; odłożono ją jako %1. Zaczynasz od nowa.");
constexpr const char* kResumedText =
    QT_TRANSLATE_NOOP("GameMemory", "Wracasz do niedokończonej gry — Ctrl+N zaczyna nową");

// Takes the path's own narrow bytes, so this builds only where filesystem paths are made of char.
QString PathText(const fs::path& path) {
    return QString::fromLocal8Bit(path.c_str());
}

}  // namespace

KeptFiles KeptFiles::FromEnvironment() {
    return {DefaultChoicesPath(), DefaultKeptGamePath()};
}

// gameFile_ is built from files_, since the parameter has been moved from by then; files_
// therefore has to be declared before gameFile_.
GameMemory::GameMemory(TFPuzzle& window, Platform& platform, KeptFiles files)
    : window_(window), platform_(platform), files_(std::move(files)), gameFile_(files_.game) {}

GameMemory::~GameMemory() = default;

// Until started_ is set the notices add up, so a damaged settings file and a taken game file are
// both told.
void GameMemory::Tell(const QString& text) {
    // The start's notices share one line; one later in the game has the line to itself.
    if (started_) told_.clear();
    told_.append(text);
    platform_.status.SetText(told_.join(u' ').toStdString());
}

// Returns true when the first picture comes from elsewhere than the window's own start: another
// mode is to be turned on, or the kept game can bring its picture now.
bool GameMemory::StartPicture() {
    const LoadedChoices loaded = LoadChoices(files_.choices, std::time(nullptr));
    choices_ = loaded.choices;
    window_.UseOptions(ReadOptions(choices_));
    if (!loaded.setAsideAs.empty())
        Tell(tr("Plik ustawień był uszkodzony; odłożono go jako %1.")
                 .arg(PathText(loaded.setAsideAs)));
    if (!files_.choices.empty()) {
        // The saver passes on text, which is parsed back into choices for writing; text that does
        // not parse is skipped without an error.
        choicesSaver_ = std::make_unique<GameSaver>(
            platform_, [file = files_.choices](const std::string& text) {
                const std::optional<KeptChoices> choices = KeptChoices::Parse(text);
                return choices ? SaveChoices(file, *choices) : std::error_code{};
            });
        choicesSaver_->OnFailed = [this](std::error_code error) {
            // Only the first failed write is told, or every later change could repeat the notice.
            if (std::exchange(toldChoicesWrite_, true)) return;
            Tell(tr("Nie można zapisać ustawień (%1): %2.")
                     .arg(PathText(files_.choices), QString::fromStdString(error.message())));
        };
    }
    // Only the owner of the game file reads it and gets a saver. In all other cases saved_ stays
    // empty and gameSaver_ null, and the game is played without being kept.
    switch (gameFile_.Take()) {
        case KeptGameFile::Claim::Owner:
            CheckSavedGame();
            gameSaver_ = std::make_unique<GameSaver>(
                platform_, [file = gameFile_.Real()](const std::string& text) {
                    return KeptGameFile::Write(file, text);
                });
            // held_ is the file's text as CheckSavedGame accepted it, so that check has to run
            // first; it is empty when no game was accepted.
            gameSaver_->Holds(held_);
            gameSaver_->OnFailed = [this](std::error_code error) {
                if (std::exchange(toldGameWrite_, true)) return;
                Tell(tr("Nie można zapisać niedokończonej gry (%1): %2. Gra toczy się dalej.")
                         .arg(PathText(gameFile_.Real()), QString::fromStdString(error.message())));
            };
            break;
        case KeptGameFile::Claim::Taken:
            Tell(tr("Działa już inna Klockownia: ta nie zapisze niedokończonej gry."));
            break;
        case KeptGameFile::Claim::NotAFile:
        case KeptGameFile::Claim::Failed:
            Tell(tr("Nie można zapisać niedokończonej gry w %1. Gra toczy się dalej.")
                     .arg(PathText(files_.game.parent_path())));
            break;
        case KeptGameFile::Claim::NoPlace:
            break;
    }

    // The kept game's mode, else the last one.
    const std::vector<std::unique_ptr<WindowMode>>& modes = window_.Modes();
    // The window's current mode stands if no game is kept and the kept mode name is missing or
    // matches no mode.
    startMode_ = window_.ModeIndex();
    if (saved_) {
        startMode_ = savedMode_;
    } else if (const auto last = choices_.Text(choice::kMode)) {
        for (std::size_t m = 0; m < modes.size(); ++m)
            if (!modes[m]->KeptName().empty() && modes[m]->KeptName() == *last) startMode_ = m;
    }
    // Each mode's last choices, but the kept game's, which it brings itself.
    for (std::size_t m = 0; m < modes.size(); ++m)
        if (!(saved_ && m == savedMode_) &&
            modes[m]->UseChoices(choices_, m == startMode_, Later(false)))
            waiting_ = true;
    // Until the kept game is in play again its file is left as it is: a close or a kill while
    // its picture loads loses nothing.
    if (saved_) waiting_ = true;
    // The window's own start loads the first mode's picture, unless the kept game brings one
    // now or another mode is turned on.
    return startMode_ != window_.ModeIndex() || (saved_ && !savedLater_);
}

// Makes the callbacks for a picture that may arrive after the start; save tells a kept game from a
// kept choice. They capture this, so the memory must outlive any load that holds them. wanted
// turns false once Changed or take has ended the wait.
KeptLater GameMemory::Later(bool save) {
    KeptLater later;
    later.wanted = [this] { return waiting_; };
    // A kept choice's picture is the start's from here on; a kept game's is still on its way
    // until the game is in play.
    later.take = [this, save] {
        // For a kept game, waiting_ stays set and adopting_ marks that its picture has been taken;
        // Changed clears both when there is a game to save.
        if (save)
            adopting_ = true;
        else
            waiting_ = false;
    };
    later.resumed = [this] {
        told_.prepend(tr(kResumedText));
        platform_.status.SetText(told_.join(u' ').toStdString());
    };
    if (save)
        later.gone = [this] {
            // The wait ends before the file is set aside, as there is no longer a kept game to
            // protect.
            waiting_ = adopting_ = false;
            SetAsideSave(
                QT_TR_NOOP("Obrazka zapisanej gry już nie ma albo się zmienił; odłożono "
                           "ją jako %1. Zaczynasz od nowa."));
        };
    else
        later.gone = [this] {
            Tell(tr("Ostatnio wybranego obrazka już nie ma; wraca obrazek 1 z zestawu 1."));
        };
    return later;
}

void GameMemory::StartModes() {
    // Either source can turn the numbers on; a game saved without them does not turn them off when
    // the choices ask for them.
    if (choices_.Flag(choice::kNumbers).value_or(false) ||
        (saved_ && saved_->numbers && !window_.TileNumbersShown()))
        window_.ToggleTileNumbers();
    if (startMode_ != window_.ModeIndex()) window_.SwitchTo(startMode_);
    if (saved_) {
        // saved_ is emptied before the mode gets the game. The local copy ends with this block, so
        // Resume has to copy whatever a later load needs.
        const SavedGame save = *std::exchange(saved_, std::nullopt);
        window_.Modes()[savedMode_]->Resume(save, Later(true));
    }
    // Set only after the switch and the resume, so changes they report are not written and their
    // notices still join the start's line.
    started_ = true;
    if (!told_.isEmpty()) platform_.status.SetText(told_.join(u' ').toStdString());
    KeepChoices();
    // The choices as they stand once the start is done: Changed compares with this to see whether
    // the player has chosen something since.
    startChoices_ = choices_.Format();
    Changed();
}

// Accepts the kept game only if a mode recognises it and its moves replay to the board it claims.
// Modes are asked in order and the first that does not answer NotMine decides. saved_, savedMode_,
// savedLater_ and held_ are set together at the end, so a refused file leaves them untouched.
void GameMemory::CheckSavedGame() {
    const KeptGameFile::Loaded loaded = gameFile_.Load();
    if (!loaded.setAsideAs.empty()) {
        Tell(tr(kDamagedSaveText).arg(PathText(loaded.setAsideAs)));
        return;
    }
    if (loaded.status != FileText::Status::Read) return;
    ParsedSave parsed = ParseSavedGame(loaded.text);
    if (parsed.status != ParsedSave::Status::Ok) {
        SetAsideSave(kDamagedSaveText);
        return;
    }
    SavedGame& game = parsed.game;
    const std::vector<std::unique_ptr<WindowMode>>& modes = window_.Modes();
    for (std::size_t m = 0; m < modes.size(); ++m) {
        SlidingBoard solved;
        const WindowMode::SaveFit fit = modes[m]->FitSave(game, solved);
        switch (fit) {
            case WindowMode::SaveFit::NotMine:
                continue;
            case WindowMode::SaveFit::Gone:
                Later(true).gone();
                return;
            case WindowMode::SaveFit::Fits:
            case WindowMode::SaveFit::FitsLater: {
                // The record is checked against itself: the play is replayed from the mode's
                // solved board, and its result must equal the stored tiles. A file that parses but
                // disagrees is treated as damaged.
                const std::optional<SlidingBoard> board = ReplaySnapshot(solved, game.play);
                if (!board || BoardTiles(*board) != game.board) {
                    SetAsideSave(kDamagedSaveText);
                    return;
                }
                savedLater_ = fit == WindowMode::SaveFit::FitsLater;
                held_ = loaded.text;
                savedMode_ = m;
                saved_ = std::move(game);
                return;
            }
        }
    }
    // A mode this game does not have.
    SetAsideSave(kDamagedSaveText);
}

// text is the untranslated notice, with %1 for the path the file was moved to; it is translated
// here.
void GameMemory::SetAsideSave(const char* text) {
    std::error_code error;
    const fs::path aside = gameFile_.SetAside(error);
    Tell(tr(text).arg(PathText(aside)));
}

// An empty text means there is no unfinished game to keep: the play gives no snapshot or the mode
// declines. Changed relies on this to tell whether a game is in play.
std::string GameMemory::SaveText() {
    WindowMode& mode = window_.ModeOn();
    const std::optional<PlaySnapshot> snapshot = mode.Game().Play().Snapshot();
    if (!snapshot) return {};
    SavedGame game;
    if (!mode.KeepGame(game)) return {};
    game.numbers = window_.TileNumbersShown();
    game.board = BoardTiles(mode.Game().Play().Board());
    game.play = *snapshot;
    return FormatSavedGame(game);
}

void GameMemory::KeepChoices() {
    const std::string_view name = window_.ModeOn().KeptName();
    // A mode without a kept name leaves the last named mode in the choices.
    if (!name.empty()) choices_.Set(choice::kMode, name);
    for (const auto& mode : window_.Modes()) mode->KeepChoices(choices_);
    choices_.SetFlag(choice::kNumbers, window_.TileNumbersShown());
    WriteOptions(window_.Options(), choices_);
}

// During the wait, a game worth saving ends it at once. A changed choice ends it too, but not
// while a kept game is being adopted. Either way both files may be written from then on.
void GameMemory::Changed() {
    if (!started_) return;
    KeepChoices();
    if (waiting_) {
        // The kept files stay as they were until the kept game is in play, unless the player
        // has moved on from the start meanwhile.
        if (SaveText().empty() && (adopting_ || choices_.Format() == startChoices_)) return;
        waiting_ = adopting_ = false;
    }
    if (choicesSaver_) choicesSaver_->Changed(choices_.Format());
    if (gameSaver_) gameSaver_->Changed(SaveText());
}

void GameMemory::Close() {
    // Takes in the last state while started_ still lets it through; after that, further changes
    // are ignored, and a notice of a failed flush is added to the line instead of replacing it.
    Changed();
    started_ = false;
    // What is still being read keeps its files as they are.
    if (waiting_) return;
    if (choicesSaver_) choicesSaver_->Flush();
    if (gameSaver_) gameSaver_->Flush();
}
