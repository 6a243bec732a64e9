// The whole road of a player's own pack: klockownia-pack makes it from six pictures, the game
// finds it at start, "<->" steps to it and the board shows its pictures.
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "AppFixture.h"
#include "tests/images/PakSamples.h"

namespace fs = std::filesystem;

namespace {

int Red(const Bitmap& b, int x, int y) {
    return RedOf(*b.Pixel(x, y));
}

}  // namespace

TEST_F(GameFixture, PackMadeByThePackMakerPlaysAsSetFour) {
    samples::TempDir dir;
    fs::create_directory(dir.Path() / "Obrazy");
    // Six wide photos of one red each, with blue bands at the sides that the square cut drops.
    std::string inputs;
    for (int n = 1; n <= 6; ++n) {
        QImage photo(600, 400, QImage::Format_RGB888);
        photo.fill(QColor(40 * n, 0, 0));
        for (int y = 0; y < 400; ++y)
            for (int x : {0, 1, 2, 597, 598, 599}) photo.setPixelColor(x, y, QColor(0, 0, 255));
        const fs::path file = dir.Path() / ("photo" + std::to_string(n) + ".png");
        ASSERT_TRUE(photo.save(QString::fromStdString(file.string())));
        inputs += " '" + file.string() + "'";
    }
    const fs::path pack = dir.Path() / "Obrazy" / "Moje.svz";
    const std::string command = std::string("'") + KLK_PACK_TOOL + "' make -o '" + pack.string() +
                                "'" + inputs + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    InFolder here(dir.Path());
    TFPuzzle& w = Shown();
    ASSERT_EQ(game->FPuzzle->Game().Packs().Count(), 1);
    Click(w.LWybor);
    for (int i = 0; i < 3; ++i) {
        Click(w.InnaPlanszaBut);
        fake.scheduler.RunUntilIdle();
    }
    ASSERT_EQ(game->FPuzzle->Game().Settings().PictureSet, 4);

    // Picture 1 of the pack on the board (cell 16 is unshaded) and as the miniature.
    EXPECT_NEAR(Red(w.ImObraz->Picture(), 400, 400), 40, 4);
    EXPECT_NEAR(Red(w.ImMaly->Picture(), 50, 50), 40, 4);
    // Its choice picture: picture 4's thumbnail at the middle right, framed picture 1.
    EXPECT_NEAR(Red(w.ImWybor->Picture(), 135, 136), 160, 4);
    EXPECT_EQ(w.ImWybor->Picture().Pixel(1, 1), RGB(255, 255, 255));

    ClickAt(&w, w.ImWybor->mapTo(&w, QPoint(135, 230)));  // picture 6
    fake.scheduler.RunUntilIdle();
    EXPECT_NEAR(Red(w.ImObraz->Picture(), 400, 400), 240, 4);

    // Once round: the built-in sets come back after the pack.
    Click(w.LWybor);
    Click(w.InnaPlanszaBut);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 1);
}
