// Draws every picture, window picture and icon of the game, synthesises its sounds and
// prerenders the glyphs of its labels.
// Usage: klk-artgen <output folder>
#include <QGuiApplication>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/SharedConstants.h"
#include "tools/artgen/Art.h"

// Works in one straight pass: a function of art:: draws a picture or makes a sound, and a writer
// puts the result into the output folder. Only the scene loop keeps something between steps, the
// six full-size pictures that its choice picture is built from. An exception ends the run with
// status 1 and leaves the files written so far; a wrong argument count gives status 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: klk-artgen <output folder>\n");
        return 2;
    }
    // Qt needs the application object before fonts can be used, so it is created ahead of all
    // drawing.
    QGuiApplication app(argc, argv);
    const std::string out = std::string(argv[1]) + "/";
    try {
        using Scene = QImage (*)(int);
        const Scene sets[] = {&art::AnimalPicture, &art::WorldPicture, &art::FantasyPicture};
        // s indexes both sets and kChoicePictures, so raising kBuiltinSets needs a new entry in
        // each.
        for (int s = 0; s < kBuiltinSets; ++s) {
            std::array<QImage, 6> pictures;
            for (int k = 1; k <= 6; ++k) {
                const QImage big = sets[s](k);
                // Numbers run on across the sets: s = 1 and k = 3 give 1 * 6 + 3 = 9, hence p9.jpg
                // and p9m.jpg.
                const std::string n = std::to_string(s * 6 + k);
                art::WriteJpeg(big, out + "p" + n + ".jpg");
                art::WriteJpeg(art::Downscale(big, 105, 105), out + "p" + n + "m.jpg");
                pictures[static_cast<std::size_t>(k - 1)] = big;
            }
            art::WriteJpeg(art::ChoicePicture(pictures),
                           out + std::string(kChoicePictures[static_cast<std::size_t>(s)]) + ".jpg");
        }
        art::WriteJpeg(art::EmptyCell(), out + std::string(kEmptyTilePicture) + ".jpg");
        art::WriteJpeg(art::Backdrop(), out + std::string(kBackgroundPicture) + ".jpg");
        std::vector<int> pictureLevels, classicLevels;
        // The marks come from the shared level tables, so the slider pictures follow a change
        // there once they are drawn again.
        for (const LevelBall& b : kPictureLevelBalls) pictureLevels.push_back(b.markerTop);
        for (const LevelBall& b : kClassicLevelBalls) classicLevels.push_back(b.markerTop);
        art::WriteJpeg(art::Slider(pictureLevels), out + "SuwakGraf.jpg");
        art::WriteJpeg(art::Slider(classicLevels), out + "SuwakKlas.jpg");
        art::WriteJpeg(art::Ball(), out + "Kulka.jpg");
        art::WriteJpeg(art::ClassicBackground(), out + "TloKlasyka.jpg");
        art::WriteJpeg(art::AboutBackground(), out + "TloInfo.jpg");
        art::WritePng(art::Icon(32, false), out + "Ikona.png");
        art::WritePng(art::Icon(32, true), out + "IkonaAplikacji.png");
        art::WritePng(art::Icon(256, true), out + "klockownia-256.png");
        art::WriteText(art::IconSvg(), out + "klockownia.svg");
        art::WriteWave(art::PlimSound(), 8, out + "Plim.wav");
        art::WriteWave(art::PlumSound(), 16, out + "Plum.wav");
        art::WriteWave(art::FinalSound(), 8, out + "Final.wav");
        art::WriteText(art::GlyphAtlas(), out + "glyphs.bin");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "klk-artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
