// Picture packs on the main window: found at start, stepped to with "<->", and a broken pack
// that leaves the board and every control as they were.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "tests/images/JpegSamples.h"
#include "tests/images/PakSamples.h"
#include "tests/toolkit/QtTestSupport.h"
#include "toolkit/ControlBase.h"
#include "toolkit/Language.h"

namespace fs = std::filesystem;
using samples::Bytes;
using samples::PakEntry;

namespace {

// A picture of one colour: its red channel tells the entry it came from.
Bytes Solid(int width, int height, int red) {
    return samples::EncodeJpeg(width, height, [red](int, int, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(red);
        p[1] = 0;
        p[2] = 0;
    });
}

// A complete pack under prefix; picture n is red 20n, its miniature 20n + 5, the choice 250.
Bytes Pack(const std::string& prefix) {
    std::vector<PakEntry> entries{{"About.txt", samples::ToBytes(prefix + "\r\n")}};
    for (int n = 1; n <= 6; ++n) {
        entries.push_back({prefix + std::to_string(n) + ".jpg", Solid(420, 420, 20 * n)});
        entries.push_back({prefix + std::to_string(n) + "m.jpg", Solid(105, 105, 20 * n + 5)});
    }
    entries.push_back({prefix + "all.jpg", Solid(186, 279, 250)});
    return samples::BuildPak(entries);
}

int RedAt(const Bitmap& b, int x, int y) {
    return RedOf(*b.Pixel(x, y));
}

class PackGame : public GameFixture {
protected:
    PackGame() {
        fs::create_directory(dir.Path() / "Obrazy");
        samples::WriteFile(dir.Path() / "Obrazy" / "a.svz", Pack("a"));
        samples::WriteFile(dir.Path() / "Obrazy" / "b.svz", Pack("zw_"));
        samples::WriteFile(dir.Path() / "Obrazy" / "broken.svz", {});
    }
    samples::TempDir dir;
};

}  // namespace

TEST_F(PackGame, PacksBecomeSetsAfterTheBuiltInOnes) {
    InFolder here(dir.Path());
    TFPuzzle& w = Shown();
    ASSERT_EQ(game->FPuzzle->Game().Packs().Count(), 3);
    Click(w.LWybor);
    for (int set : {2, 3, 4}) {
        Click(w.InnaPlanszaBut);
        fake.scheduler.RunUntilIdle();
        EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, set);
    }
    // Set 4 is the first pack: its choice picture, its first picture and miniature.
    EXPECT_NEAR(RedAt(w.ImWybor->Picture(), 50, 50), 250, 2);
    EXPECT_EQ(w.ImWybor->Picture().Pixel(1, 1), RGB(255, 255, 255));
    EXPECT_NEAR(RedAt(w.ImObraz->Picture(), 400, 400), 20, 2);  // cell 16 is not shaded
    EXPECT_NEAR(RedAt(w.ImMaly->Picture(), 50, 50), 25, 2);

    ClickAt(&w, w.ImWybor->mapTo(&w, QPoint(100, 200)));  // picture 6 of the pack
    fake.scheduler.RunUntilIdle();
    EXPECT_NEAR(RedAt(w.ImObraz->Picture(), 400, 400), 120, 2);
    EXPECT_NEAR(RedAt(w.ImMaly->Picture(), 50, 50), 125, 2);

    // A whole game on a pack picture: the shuffle and the finale load from the pack.
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(PictureState(), PlayState::Playing);

    Click(w.LWybor);
    Click(w.InnaPlanszaBut);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 5);
    EXPECT_NEAR(RedAt(w.ImObraz->Picture(), 400, 400), 20, 2);  // the second pack's prefix
}

TEST_F(PackGame, BrokenPackLeavesBoardPanelsAndControlsAsTheyWere) {
    InFolder here(dir.Path());
    TFPuzzle& w = Shown();
    game->FPuzzle->Game().ChooseSet(5);  // one step before the broken pack
    Click(w.LWybor);
    const Bitmap choice = w.ImWybor->Picture();
    const Bitmap board = w.ImObraz->Picture();
    const Bitmap miniature = w.ImMaly->Picture();

    // Handlers report their errors in a box; called directly, the error is seen here.
    EXPECT_THROW(w.InnaPlanszaButClick(), std::exception);
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 6);
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureNumber, 1);
    EXPECT_EQ(w.ImWybor->Picture(), choice);

    EXPECT_THROW(w.LNowaPlanszaClick(), std::exception);
    EXPECT_EQ(w.ImObraz->Picture(), board);
    EXPECT_EQ(w.ImMaly->Picture(), miniature);
    EXPECT_TRUE(w.PGlowny->Visible());
    EXPECT_TRUE(w.PMaly->Visible());
    EXPECT_TRUE(w.LNowaPlansza->Enabled());
    EXPECT_EQ(w.LNowaPlansza->FontColor(), kLabelWhite);
    EXPECT_EQ(PictureState(), PlayState::Idle);
    EXPECT_FALSE(fake.scheduler.Waiting());

    // Every control still answers: back to the first set and a game there.
    Click(w.LWybor);
    Click(w.InnaPlanszaBut);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 1);
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(PictureState(), PlayState::Playing);
}

TEST_F(PackGame, PackWithAHugePrefixIsReportedAtOnceInAShortBox) {
    std::vector<PakEntry> entries{
        {"About.txt", samples::ToBytes(std::string(1 << 20, 'h') + "\r\n")},
        {"all.jpg", Solid(186, 279, 250)}};
    samples::WriteFile(dir.Path() / "Obrazy" / "huge.svz", samples::BuildPak(entries));
    InFolder here(dir.Path());
    TFPuzzle& w = Shown();
    ASSERT_EQ(game->FPuzzle->Game().Packs().Count(), 4);
    game->FPuzzle->Game().ChooseSet(6);  // one step before the huge pack
    Click(w.LWybor);
    const Bitmap choice = w.ImWybor->Picture();

    ModalCloser closer;
    Click(w.InnaPlanszaBut);
    EXPECT_EQ(closer.closed, 1);
    EXPECT_LT(closer.text.size(), 300u) << closer.text.substr(0, 300);
    EXPECT_NE(closer.text.find("huge.svz"), std::string::npos) << closer.text.substr(0, 300);
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 7);
    EXPECT_EQ(w.ImWybor->Picture(), choice);
}

// A start from a folder deleted meanwhile (a terminal left in it): no packs, the board drawn, and
// one message in the player's language once the window is up.
TEST_F(PackGame, StartedFromADeletedFolderPlaysWithoutPacks) {
    const fs::path gone = dir.Path() / "gone";
    fs::create_directory(gone);
    InFolder here(gone);
    fs::remove(gone);
    TFPuzzle& w = Shown();
    EXPECT_EQ(game->FPuzzle->Game().Packs().Count(), 0);
    EXPECT_FALSE(w.ImObraz->Picture().Empty());
    EXPECT_TRUE(w.PGlowny->Visible());
    const std::vector<std::string> boxes = fake.log.Only("box:");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Folderu, z którego uruchomiono grę, już nie ma"), std::string::npos)
        << boxes[0];
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(PictureState(), PlayState::Playing);
}

// A pack's errors in the player's language, with its name's bytes that no letter stands for (an
// undefined one of the code page, an escape) shown as replacement marks, never raw.
TEST_F(PackGame, PackErrorsAreToldInThePlayersLanguageWithNoRawBytes) {
    samples::WriteFile(dir.Path() / "Obrazy" / "odd.svz",
                       samples::BuildPak({{"About.txt", samples::ToBytes("\x81\x1Bq\r\n")}}));
    InFolder here(dir.Path());
    const std::string mark = "\xEF\xBF\xBD";
    const struct {
        Language language;
        std::string says;
    } cases[] = {
        {Language::Polish, "W paczce " + (dir.Path() / "Obrazy" / "odd.svz").string() +
                               " brakuje obrazka " + mark + mark + "qall.jpg."},
        {Language::English, "The picture " + mark + mark + "qall.jpg is missing from the pack " +
                                (dir.Path() / "Obrazy" / "odd.svz").string() + "."},
    };
    for (const auto& c : cases) {
        const GameLanguage language(c.language);
        TFPuzzle& w = Shown();
        ASSERT_EQ(game->FPuzzle->Game().Packs().Count(), 4);
        game->FPuzzle->Game().ChooseSet(6);  // one step before the odd pack
        Click(w.LWybor);
        ModalCloser closer;
        Click(w.InnaPlanszaBut);
        EXPECT_EQ(closer.closed, 1);
        EXPECT_EQ(closer.text, c.says);
        EXPECT_EQ(closer.text.find_first_of("\x81\x1B"), std::string::npos);
        game.reset();
    }
}

// A damaged picture of a pack is found by its decode on the worker: told from that step in the
// player's language as a handler's error is, the board and the miniature as they were, and the
// game goes on.
TEST_F(PackGame, ADamagedPackPictureIsToldAndTheGameGoesOn) {
    samples::WriteFile(dir.Path() / "Obrazy" / "c.svz",
                       samples::BuildPak({{"About.txt", samples::ToBytes("d\r\n")},
                                          {"d1.jpg", Solid(420, 420, 40)},
                                          {"d1m.jpg", Solid(105, 105, 45)},
                                          {"d2.jpg", samples::ToBytes("not a picture")},
                                          {"d2m.jpg", Solid(105, 105, 65)},
                                          {"dall.jpg", Solid(186, 279, 250)}}));
    InFolder here(dir.Path());
    const std::string pack = (dir.Path() / "Obrazy" / "c.svz").string();
    const struct {
        Language language;
        std::string says;
    } cases[] = {
        {Language::Polish, "Obrazek d2.jpg w paczce " + pack + " jest uszkodzony."},
        {Language::English, "The picture d2.jpg in the pack " + pack + " is damaged."},
    };
    for (const auto& c : cases) {
        const GameLanguage language(c.language);
        TFPuzzle& w = Shown();
        game->FPuzzle->Game().ChooseSet(6);  // one step before the damaged pack
        Click(w.LWybor);
        Click(w.InnaPlanszaBut);
        fake.scheduler.RunUntilIdle();
        ASSERT_EQ(game->FPuzzle->Game().Settings().PictureSet, 7);
        EXPECT_NEAR(RedAt(w.ImObraz->Picture(), 400, 400), 40, 2);
        const Bitmap board = w.ImObraz->Picture();
        const Bitmap miniature = w.ImMaly->Picture();

        ClickAt(&w, w.ImWybor->mapTo(&w, QPoint(ThumbLeft(2) + 40, ThumbTop(2) + 40)));
        EXPECT_EQ(PictureState(), PlayState::Loading);
        EXPECT_EQ(controls::FailureOf([&] { fake.scheduler.RunUntilIdle(); }), c.says);
        EXPECT_EQ(PictureState(), PlayState::Idle);
        EXPECT_EQ(w.ImObraz->Picture(), board);
        EXPECT_EQ(w.ImMaly->Picture(), miniature);
        EXPECT_TRUE(w.LNowaPlansza->Enabled());

        Click(w.LWybor);
        ClickAt(&w, w.ImWybor->mapTo(&w, QPoint(ThumbLeft(1) + 40, ThumbTop(1) + 40)));
        fake.scheduler.RunUntilIdle();
        Click(w.LNowaPlansza);
        fake.scheduler.RunUntilIdle();
        EXPECT_EQ(PictureState(), PlayState::Playing);
        game.reset();
    }
}
