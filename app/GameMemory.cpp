#include "app/GameMemory.h"

#include <sys/stat.h>

#include <ctime>
#include <utility>

#include "app/ChoicePanel.h"
#include "app/ClassicMode.h"
#include "app/LevelSlider.h"
#include "app/UGlowne.h"
#include "app/UPuzzle.h"
#include "board/SharedConstants.h"
#include "classic/ClassicBoardGame.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDamagedSaveText = QT_TRANSLATE_NOOP(
    "GameMemory", "Zapisana gra była uszkodzona; odłożono ją jako %1. Zaczynasz od nowa.");
constexpr const char* kResumedText =
    QT_TRANSLATE_NOOP("GameMemory", "Wracasz do niedokończonej gry — Ctrl+N zaczyna nową");

QString PathText(const fs::path& path) {
    return QString::fromLocal8Bit(path.c_str());
}

// The file's size and modification time, when it is a file.
std::optional<std::pair<std::uint64_t, std::int64_t>> Stamp(const std::string& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return std::pair{
        static_cast<std::uint64_t>(info.st_size),
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

// The ball of a level slider that stands for level; 0 for none.
template <std::size_t N>
int BallOf(const std::array<LevelBall, N>& balls, int level) {
    for (std::size_t n = 0; n < N; ++n)
        if (balls[n].level == level) return static_cast<int>(n) + 1;
    return 0;
}

}  // namespace

KeptFiles KeptFiles::FromEnvironment() {
    return {DefaultChoicesPath(), DefaultKeptGamePath()};
}

GameMemory::GameMemory(TFPuzzle& window, Platform& platform, KeptFiles files)
    : window_(window), platform_(platform), files_(std::move(files)), gameFile_(files_.game) {}

GameMemory::~GameMemory() = default;

void GameMemory::Tell(const QString& text) {
    told_.append(text);
    platform_.status.SetText(told_.join(u' ').toStdString());
}

bool GameMemory::StartPicture() {
    const LoadedChoices loaded = LoadChoices(files_.choices, std::time(nullptr));
    choices_ = loaded.choices;
    window_.UseOptions(ReadOptions(choices_));
    if (!loaded.setAsideAs.empty())
        Tell(tr("Plik ustawień był uszkodzony; odłożono go jako %1.")
                 .arg(PathText(loaded.setAsideAs)));
    if (!files_.choices.empty()) {
        choicesSaver_ = std::make_unique<GameSaver>(
            platform_, [file = files_.choices](const std::string& text) {
                const std::optional<KeptChoices> choices = KeptChoices::Parse(text);
                return choices ? SaveChoices(file, *choices) : std::error_code{};
            });
        choicesSaver_->OnFailed = [this](std::error_code error) {
            if (std::exchange(toldChoicesWrite_, true)) return;
            Tell(tr("Nie można zapisać ustawień (%1): %2.")
                     .arg(PathText(files_.choices), QString::fromStdString(error.message())));
        };
    }
    switch (gameFile_.Take()) {
        case KeptGameFile::Claim::Owner:
            CheckSavedGame();
            gameSaver_ = std::make_unique<GameSaver>(
                platform_, [file = gameFile_.Real()](const std::string& text) {
                    return KeptGameFile::Write(file, text);
                });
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

    // The picture mode's choices: the kept game's, else the last ones.
    PictureGame& game = window_.Game();
    const PictureSettings& settings = game.Settings();
    const bool savedPicture = saved_ && saved_->mode == SavedGame::Mode::Picture;
    const int side =
        savedPicture
            ? saved_->level
            : static_cast<int>(
                  choices_.Number(choice::kPictureSide, 4, 7).value_or(settings.PictureSize));
    int set = 1;
    int picture = 1;
    if (savedPicture) {
        set = saved_->set;
        picture = saved_->picture;
    } else if (const auto keptSet = choices_.Number(choice::kPictureSet, 1, 100000)) {
        const PictureOrigin from =
            ParsePictureOrigin(choices_.Text(choice::kPictureFrom).value_or("builtin"))
                .value_or(PictureOrigin{});
        set = SetOf(from, static_cast<int>(*keptSet));
        picture = static_cast<int>(choices_.Number(choice::kPicture, 1, 6).value_or(1));
        if (set == 0) {
            Tell(tr("Ostatnio wybranego obrazka już nie ma; wraca obrazek 1 z zestawu 1."));
            set = 1;
            picture = 1;
        }
    }
    // Nothing kept: the start is the same as ever.
    if (side == settings.PictureSize && set == 1 && picture == 1 && !savedPicture)
        return choices_.Text(choice::kMode) == "classic";
    game.SetSide(side);
    if (const int ball = BallOf(kPictureLevelBalls, side))
        for (const auto& mode : window_.Modes())
            if (&mode->Game() == &game) mode->Levels().Mark(ball);
    game.ChooseSet(set);
    game.ChoosePicture(picture);
    if (set != 1) {
        try {
            if (picture > game.PictureCount()) game.ChoosePicture(1);
            window_.RefreshChoicePicture();
        } catch (const std::exception&) {
            game.ChooseSet(1);
        }
    }
    window_.MoveChoiceFrame();
    if (savedPicture) {
        game.ResumePicture(saved_->play, [this] {
            resumed_ = true;
            told_.prepend(tr(kResumedText));
            platform_.status.SetText(told_.join(u' ').toStdString());
        });
        return true;
    }
    // A classic start loads no picture: the mode is put on once the classic board is there.
    return (saved_ && saved_->mode == SavedGame::Mode::Classic) ||
           choices_.Text(choice::kMode) == "classic";
}

void GameMemory::StartClassic() {
    if (choices_.Flag(choice::kNumbers).value_or(false) ||
        (saved_ && saved_->numbers && !window_.TileNumbersShown()))
        window_.ToggleTileNumbers();
    const bool savedClassic = saved_ && saved_->mode == SavedGame::Mode::Classic;
    const std::vector<std::unique_ptr<WindowMode>>& modes = window_.Modes();
    for (std::size_t m = 0; m < modes.size(); ++m) {
        auto* classicMode = dynamic_cast<ClassicMode*>(modes[m].get());
        if (classicMode == nullptr || !(savedClassic || choices_.Text(choice::kMode) == "classic"))
            continue;
        window_.SwitchTo(m);
        const int level =
            savedClassic
                ? saved_->level
                : static_cast<int>(choices_.Number(choice::kClassicLevel, 3, 12).value_or(7));
        ClassicGame& classic = classicMode->Board().Game();
        const int ball = BallOf(kClassicLevelBalls, level);
        if (ball != 0) classicMode->Levels().Mark(ball);
        classic.SetLevel(level);
        if (savedClassic && classic.ResumeClassicGame(saved_->play)) {
            resumed_ = true;
            told_.prepend(tr(kResumedText));
        } else if (ball != 0) {
            classicMode->PickLevel(ball);
        }
    }
    saved_.reset();
    started_ = true;
    if (!told_.isEmpty()) platform_.status.SetText(told_.join(u' ').toStdString());
    Changed();
}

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
    SlidingBoard solved;
    if (game.mode == SavedGame::Mode::Picture) {
        const int set = SetOf(game.from, game.set);
        if (set == 0) {
            SetAsideSave(
                QT_TR_NOOP("Obrazka zapisanej gry już nie ma albo się zmienił; odłożono "
                           "ją jako %1. Zaczynasz od nowa."));
            return;
        }
        game.set = set;
        solved = SlidingBoard(game.level);
    } else {
        solved = SolvedClassicBoard(game.level);
    }
    const std::optional<SlidingBoard> board = ReplaySnapshot(solved, game.play);
    if (!board || BoardTiles(*board) != game.board) {
        SetAsideSave(kDamagedSaveText);
        return;
    }
    saved_ = std::move(game);
}

void GameMemory::SetAsideSave(const char* text) {
    std::error_code error;
    const fs::path aside = gameFile_.SetAside(error);
    Tell(tr(text).arg(PathText(aside)));
}

int GameMemory::SetOf(const PictureOrigin& origin, int set) {
    PictureGame& game = window_.Game();
    switch (origin.kind) {
        case PictureOrigin::Kind::Builtin:
            return set >= 1 && set <= kBuiltinSets ? set : 0;
        case PictureOrigin::Kind::Pack: {
            if (!packsFound_) {
                game.DiscoverPacks(window_.StartDir());
                packsFound_ = true;
            }
            const PicturePacks& packs = game.Packs();
            for (int pack = 0; pack < packs.Count(); ++pack) {
                const std::string file = packs.PackPath(pack);
                if (fs::path(file).filename() != origin.name) continue;
                const auto stamp = Stamp(file);
                return stamp && stamp->first == origin.size && stamp->second == origin.mtimeNs
                           ? kBuiltinSets + 1 + pack
                           : 0;
            }
            return 0;
        }
        case PictureOrigin::Kind::Photo:
            // The photos of a run are not kept: a photo game is not put back.
            return 0;
    }
    return 0;
}

PictureOrigin GameMemory::OriginOf(int set, int picture) {
    if (origin_.set == set && origin_.picture == picture) return origin_.from;
    PictureOrigin from;
    PictureGame& game = window_.Game();
    const int packs = game.Packs().Count();
    if (set > kBuiltinSets && set <= kBuiltinSets + packs) {
        from.kind = PictureOrigin::Kind::Pack;
        const std::string file = game.Packs().PackPath(set - kBuiltinSets - 1);
        from.name = fs::path(file).filename().string();
        if (const auto stamp = Stamp(file)) std::tie(from.size, from.mtimeNs) = *stamp;
    } else if (set > kBuiltinSets + packs) {
        // Its file is not looked at: a photo's game is not kept.
        from.kind = PictureOrigin::Kind::Photo;
    }
    origin_ = {set, picture, from};
    return from;
}

int GameMemory::ClassicLevelOn() const {
    for (const auto& mode : window_.Modes())
        if (const auto* classic = dynamic_cast<const ClassicMode*>(mode.get()))
            return classic->Board().Game().Settings().ClassicLevel;
    return 0;
}

std::string GameMemory::SaveText() {
    const ModeGame& mode = window_.Mode();
    const std::optional<PlaySnapshot> snapshot = mode.Play().Snapshot();
    if (!snapshot) return {};
    SavedGame game;
    if (window_.PictureOn()) {
        const PictureSettings& settings = window_.Game().Settings();
        game.mode = SavedGame::Mode::Picture;
        game.level = settings.PictureSize;
        game.set = settings.PictureSet;
        game.picture = settings.PictureNumber;
        game.from = OriginOf(game.set, game.picture);
        // A photo is not put back (its set is gone with the run): nothing to keep.
        if (game.from.kind == PictureOrigin::Kind::Photo) return {};
    } else {
        game.mode = SavedGame::Mode::Classic;
        game.level = ClassicLevelOn();
    }
    game.numbers = window_.TileNumbersShown();
    game.board = BoardTiles(mode.Play().Board());
    game.play = *snapshot;
    return FormatSavedGame(game);
}

void GameMemory::KeepChoices() {
    const PictureSettings& picture = window_.Game().Settings();
    choices_.Set(choice::kMode, window_.PictureOn() ? "picture" : "classic");
    choices_.SetNumber(choice::kPictureSide, picture.PictureSize);
    choices_.SetNumber(choice::kPictureSet, picture.PictureSet);
    choices_.SetNumber(choice::kPicture, picture.PictureNumber);
    choices_.Set(choice::kPictureFrom,
                 FormatPictureOrigin(OriginOf(picture.PictureSet, picture.PictureNumber)));
    if (const int level = ClassicLevelOn(); SolvedClassicBoard(level).Side() != 0)
        choices_.SetNumber(choice::kClassicLevel, level);
    choices_.SetFlag(choice::kNumbers, window_.TileNumbersShown());
    WriteOptions(window_.Options(), choices_);
}

void GameMemory::Changed() {
    if (!started_) return;
    KeepChoices();
    if (choicesSaver_) choicesSaver_->Changed(choices_.Format());
    if (gameSaver_) gameSaver_->Changed(SaveText());
}

void GameMemory::Close() {
    Changed();
    started_ = false;
    if (choicesSaver_) choicesSaver_->Flush();
    if (gameSaver_) gameSaver_->Flush();
}
