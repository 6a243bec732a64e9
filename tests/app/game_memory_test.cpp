#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "app/AppFixture.h"
#include "app/GameMemory.h"
#include "app/UGlowne.h"
#include "classic/ClassicBoardGame.h"
#include "gamedata/SavedGame.h"
#include "keep/KeptGameFile.h"
#include "tests/images/PakSamples.h"
#include "tests/photos/PhotoSamples.h"
#include "tests/support/FolderFiles.h"

namespace fs = std::filesystem;

namespace {

using files::Text;

void Put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The names in a folder that start with prefix.
std::set<std::string> Named(const fs::path& folder, const std::string& prefix) {
    std::set<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            names.insert(entry.path().filename());
    return names;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return "the case's text is not in the save: " + from;
    return text.replace(at, from.size(), to);
}

class GameMemoryTest : public GameFixture {
protected:
    // The game with its choices and unfinished game kept in the test's folder.
    TFPuzzle& StartKeeping(bool settle = true) {
        const KeptFiles kept{choicesFile, gameFile};
        return settle ? Shown(ResourceStore::Builtin(), kept)
                      : Started(ResourceStore::Builtin(), kept);
    }
    // The close, as the close mark's; the game goes.
    void Close() {
        game->Memory->Close();
        game.reset();
    }
    // A picture game three moves into its shuffle's undoing; the save it leaves.
    std::string PlayedPictureGame(const std::function<void(TFPuzzle&)>& before = {}) {
        TFPuzzle& w = StartKeeping();
        if (before) before(w);
        Click(w.LNowaPlansza);
        fake.scheduler.RunUntilIdle();
        EXPECT_EQ(PictureState(), PlayState::Playing);
        const PlaySnapshot snapshot = *w.Game().Play().Snapshot();
        for (std::size_t i = 0; i < 3; ++i) {
            w.Game().Play().Click(snapshot.shuffle[snapshot.shuffle.size() - 2 - i]);
            fake.scheduler.RunUntilIdle();
        }
        board = w.Game().Board();
        EXPECT_EQ(w.Game().Play().Score().moves, 3);
        Close();
        return Text(gameFile);
    }

    // The player's photo opened on the running game, its set shown.
    void OpenPhoto(TFPuzzle& w) {
        game->Photos->Open({photo.string()});
        QApplication::processEvents();
        fake.scheduler.RunUntilIdle();
        ASSERT_NE(w.Game().PhotoAt(w.Game().Settings().PictureSet, 1), nullptr);
    }
    bool PhotoOnBoard(TFPuzzle& w) {
        const PhotoPicture* shown = w.Game().PhotoAt(w.Game().Settings().PictureSet, 1);
        return shown != nullptr && shown->origin.name == fs::absolute(photo).string();
    }

    samples::TempDir dir;
    fs::path photo = [this] {
        const fs::path file = dir / "photos" / "meadow.png";
        fs::create_directories(file.parent_path());
        samples::SavePicture(samples::Framed(640, 480, QColor(120, 200, 0)), file);
        return file;
    }();
    fs::path choicesFile = dir / "config" / "klockownia" / "settings";
    fs::path gameFile = dir / "state" / "klockownia" / "game";
    SlidingBoard board;
};

}  // namespace

TEST_F(GameMemoryTest, AnUnfinishedGameIsPutBackAsItWasLeft) {
    const std::string saved = PlayedPictureGame();
    ASSERT_EQ(ParseSavedGame(saved).status, ParsedSave::Status::Ok) << saved;
    TFPuzzle& w = StartKeeping();
    EXPECT_EQ(PictureState(), PlayState::Playing);
    EXPECT_EQ(w.Game().Board(), board);
    EXPECT_EQ(w.Game().Play().Score().moves, 3);
    EXPECT_EQ(w.LKomentarz->Caption(), "Wracasz do niedokończonej gry — Ctrl+N zaczyna nową");
    // Undo reaches back to the shuffled start, and no further.
    for (int undo = 0; undo < 4; ++undo) {
        w.Game().Play().Undo();
        fake.scheduler.RunUntilIdle();
    }
    EXPECT_EQ(w.Game().Play().Score().moves, 0);
    const SlidingBoard start = w.Game().Board();
    w.Game().Play().Undo();
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(w.Game().Board(), start);

    // A new game ends this one: what is kept is the new game, with no move yet.
    Click(w.LNowaPlansza);
    fake.scheduler.Advance(50);
    fake.scheduler.RunUntilIdle();
    game->Memory->Close();
    const ParsedSave next = ParseSavedGame(Text(gameFile));
    ASSERT_EQ(next.status, ParsedSave::Status::Ok);
    EXPECT_TRUE(next.game.play.done.empty());
}

// While the kept game's picture loads the save is left as it is: a kill then loses nothing,
// and the game put back writes nothing the file does not hold already.
TEST_F(GameMemoryTest, TheSaveStaysWhileTheKeptGameLoads) {
    const std::string saved = PlayedPictureGame();
    StartKeeping(false);
    fake.scheduler.Advance(5);  // half the pause before a picture shows
    EXPECT_NE(PictureState(), PlayState::Playing);
    EXPECT_EQ(Text(gameFile), saved);
    QApplication::processEvents();
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(PictureState(), PlayState::Playing);
    EXPECT_EQ(Text(gameFile), saved);
    // A close right at the start, before the picture is in, leaves it too.
    Close();
    StartKeeping(false);
    Close();
    EXPECT_EQ(Text(gameFile), saved);
}

TEST_F(GameMemoryTest, AGameEndedLeavesNoSave) {
    PlayedPictureGame();
    TFPuzzle& w = StartKeeping();
    ASSERT_EQ(PictureState(), PlayState::Playing);
    // A level change ends the game.
    Click(w.LPoziom);
    Click(Levels(w, 0).Label(2));
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(PictureState(), PlayState::Idle);
    Close();
    EXPECT_FALSE(fs::exists(gameFile));
    // The choice is kept: the next start shows that level.
    TFPuzzle& next = StartKeeping();
    EXPECT_EQ(next.Game().Settings().PictureSize, 5);
    EXPECT_EQ(PictureState(), PlayState::Idle);
}

TEST_F(GameMemoryTest, TheLastChoicesAreTheNextStart) {
    Put(choicesFile,
        "klockownia-settings 1\nmode=classic\nclassic.level=4\noptions.numbers=1\n"
        "picture.side=6\npicture.set=2\npicture.picture=3\npicture.from=builtin\n");
    TFPuzzle& w = StartKeeping();
    EXPECT_FALSE(w.PictureOn());
    EXPECT_EQ(game->FGlowne->Game().Board().Side(), 4);
    EXPECT_TRUE(w.TileNumbersShown());
    EXPECT_EQ(w.Game().Settings().PictureSize, 6);
    EXPECT_EQ(w.Game().Settings().PictureSet, 2);
    EXPECT_EQ(w.Game().Settings().PictureNumber, 3);

    // A pack that is gone: picture 1 of set 1, told once.
    Close();
    Put(choicesFile,
        "klockownia-settings 1\nmode=picture\npicture.side=4\npicture.set=4\npicture.picture=2\n"
        "picture.from=pack 10 10 Wakacje.svz\n");
    TFPuzzle& again = StartKeeping();
    EXPECT_EQ(again.Game().Settings().PictureSet, 1);
    EXPECT_EQ(again.Game().Settings().PictureNumber, 1);
    EXPECT_EQ(again.LKomentarz->Caption(),
              "Ostatnio wybranego obrazka już nie ma; wraca obrazek 1 z zestawu 1.");
}

// Whatever is wrong with the save, it goes aside whole with its date, the game starts fresh,
// and the player is told once.
TEST_F(GameMemoryTest, ABadSaveIsSetAsideAndTheGameStartsFresh) {
    const std::string good = PlayedPictureGame();
    SavedGame hard;
    hard.mode = SavedGame::Mode::Classic;
    hard.level = 8;  // the first hard level: tile 9 fixed
    hard.play.shuffle = {48, 41, 34, 27, 20, 13, 12, 11, 10, 9};
    hard.board = BoardTiles(SlidingBoard(7));
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"damaged", "\x89PNG\r\n"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"another version", Replaced(good, "klockownia-game 1", "klockownia-game 7")},
        {"huge", good + std::string(kKeptGameMostBytes, '#')},
        {"not a permutation", Replaced(good, "board 1 ", "board 2 ")},
        {"moves that were never possible", Replaced(good, "\ndone ", "\ndone 1 ")},
        {"a level out of range", Replaced(good, "level 4", "level 9")},
        {"a set out of range", Replaced(good, "set 1", "set 999")},
        {"absurd counts", Replaced(good, "time ", "time 999999999999999999")},
        {"a fixed tile moved", FormatSavedGame(hard)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(gameFile.parent_path());
        Put(gameFile, c.text);
        TFPuzzle& w = StartKeeping();
        EXPECT_EQ(PictureState(), PlayState::Idle);
        EXPECT_TRUE(w.PictureOn());
        const std::set<std::string> aside = Named(gameFile.parent_path(), "game.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Text(gameFile.parent_path() / *aside.begin()), c.text);
        EXPECT_NE(w.LKomentarz->Caption().find("odłożono ją jako"), std::string::npos)
            << w.LKomentarz->Caption();
        Close();
        EXPECT_FALSE(fs::exists(gameFile));
    }
    // Something that is no file at all goes aside too, never opened.
    fs::remove_all(gameFile.parent_path());
    fs::create_directories(gameFile / "inside");
    StartKeeping();
    EXPECT_EQ(Named(gameFile.parent_path(), "game.damaged-").size(), 1u);
}

// While one game runs, a second starts fresh, keeps nothing and says why.
TEST_F(GameMemoryTest, ASecondGameLeavesTheFirstOnesSaveAlone) {
    const std::string saved = PlayedPictureGame();
    KeptGameFile first(gameFile);
    ASSERT_EQ(first.Take(), KeptGameFile::Claim::Owner);
    TFPuzzle& w = StartKeeping();
    EXPECT_EQ(PictureState(), PlayState::Idle);
    EXPECT_EQ(w.LKomentarz->Caption(),
              "Działa już inna Klockownia: ta nie zapisze niedokończonej gry.");
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(PictureState(), PlayState::Playing);
    Close();
    EXPECT_EQ(Text(gameFile), saved);
}

// A state folder that cannot be made: play goes on, told once.
TEST_F(GameMemoryTest, NoPlaceForTheSaveIsToldAndPlayGoesOn) {
    Put(dir / "state", "a file where the folder should be");
    TFPuzzle& w = StartKeeping();
    EXPECT_NE(w.LKomentarz->Caption().find("Nie można zapisać niedokończonej gry"),
              std::string::npos);
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(PictureState(), PlayState::Playing);
    Close();
}

// A photo's game is kept by the photo's absolute path, size and time, and put back once the
// photo, read after the start, is still that; otherwise picture 1 of set 1, told once.
TEST_F(GameMemoryTest, APhotoGameIsPutBackOnlyWhileItsPhotoIsAsItWas) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> meanwhile;
        bool resumed;
    } cases[] = {
        {"as it was", [](const fs::path&) {}, true},
        {"deleted", [](const fs::path& file) { fs::remove(file); }, false},
        {"changed since",
         [](const fs::path& file) {
             fs::last_write_time(file, fs::last_write_time(file) + std::chrono::hours(1));
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(gameFile.parent_path());
        fs::remove_all(choicesFile.parent_path());
        samples::SavePicture(samples::Framed(640, 480, QColor(120, 200, 0)), photo);
        const std::string saved = PlayedPictureGame([this](TFPuzzle& w) { OpenPhoto(w); });
        const ParsedSave parsed = ParseSavedGame(saved);
        ASSERT_EQ(parsed.status, ParsedSave::Status::Ok) << saved;
        EXPECT_EQ(parsed.game.from.kind, PictureOrigin::Kind::Photo);
        EXPECT_EQ(parsed.game.from.name, fs::absolute(photo).string());
        c.meanwhile(photo);

        TFPuzzle& w = StartKeeping();
        const std::set<std::string> aside = Named(gameFile.parent_path(), "game.damaged-");
        if (c.resumed) {
            EXPECT_EQ(PictureState(), PlayState::Playing);
            EXPECT_TRUE(PhotoOnBoard(w));
            EXPECT_EQ(w.Game().Board(), board);
            EXPECT_EQ(w.Game().Play().Score().moves, 3);
            EXPECT_EQ(w.LKomentarz->Caption(),
                      "Wracasz do niedokończonej gry — Ctrl+N zaczyna nową");
            EXPECT_TRUE(aside.empty());
        } else {
            EXPECT_EQ(PictureState(), PlayState::Idle);
            EXPECT_EQ(w.Game().Settings().PictureSet, 1);
            EXPECT_EQ(w.Game().Settings().PictureNumber, 1);
            EXPECT_EQ(
                w.LKomentarz->Caption().rfind(
                    "Obrazka zapisanej gry już nie ma albo się zmienił; odłożono ją jako ", 0),
                0u)
                << w.LKomentarz->Caption();
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(Text(gameFile.parent_path() / *aside.begin()), saved);
        }
        Close();
    }
}

// Until the kept photo is read the files stay as they are: a close then loses nothing.
TEST_F(GameMemoryTest, AKeptPhotoStillBeingReadLeavesTheFilesAlone) {
    const std::string saved = PlayedPictureGame([this](TFPuzzle& w) { OpenPhoto(w); });
    const std::string choices = Text(choicesFile);
    fake.worker.hold = true;
    TFPuzzle& w = StartKeeping();
    // Meanwhile the start shows picture 1 of set 1, as ever.
    EXPECT_EQ(w.Game().Settings().PictureSet, 1);
    EXPECT_EQ(PictureState(), PlayState::Idle);
    ASSERT_GT(fake.worker.Held(), 0u);
    Close();
    EXPECT_EQ(Text(gameFile), saved);
    EXPECT_EQ(Text(choicesFile), choices);
}

// A photo chosen last is the next start's board once it is read; gone by then, it is told.
TEST_F(GameMemoryTest, APhotoChosenLastIsTheNextStartWhileItIsThere) {
    TFPuzzle& w = StartKeeping();
    OpenPhoto(w);
    Close();
    EXPECT_NE(Text(choicesFile).find("picture.from=photo "), std::string::npos)
        << Text(choicesFile);
    TFPuzzle& next = StartKeeping();
    EXPECT_TRUE(PhotoOnBoard(next));
    EXPECT_EQ(PictureState(), PlayState::Idle);
    Close();

    fs::remove(photo);
    TFPuzzle& again = StartKeeping();
    EXPECT_EQ(again.Game().Settings().PictureSet, 1);
    EXPECT_EQ(again.LKomentarz->Caption(),
              "Ostatnio wybranego obrazka już nie ma; wraca obrazek 1 z zestawu 1.");
}
