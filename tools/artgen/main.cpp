// Draws every picture, window picture and icon of the game, synthesises its sounds and
// prerenders the glyphs of its labels.
// Usage: klk-artgen [--ratio 2] <output folder>
// With --ratio 2 it draws the pictures, icons and glyphs again at twice the pixels, for
// high-density screens, as <name>@2x files; sounds and desktop icons come only at 1.
#include <QGuiApplication>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "board/SharedConstants.h"
#include "tools/artgen/Art.h"

// Returns 0 once everything is written, 1 when drawing or writing throws, and 2 for a wrong
// command line.
int main(int argc, char** argv) {
    int ratio = 1;
    // A single argument is taken as the folder. The ratio form needs exactly three, so "--ratio 2"
    // without a folder, or another ratio, leaves folder null and ends in the usage message.
    const char* folder = argc == 2 ? argv[1] : nullptr;
    if (argc == 4 && std::string_view(argv[1]) == "--ratio" && std::string_view(argv[2]) == "2") {
        ratio = 2;
        folder = argv[3];
    }
    if (!folder) {
        std::fprintf(stderr, "usage: klk-artgen [--ratio 2] <output folder>\n");
        return 2;
    }
    // Built after the arguments are read, because the constructor may take options it knows out of
    // argv and change argc. Qt needs this object before it can draw text with its fonts.
    QGuiApplication app(argc, argv);
    const std::string out = std::string(folder) + "/";
    const std::string twin = ratio == 1 ? "" : "@2x";
    auto file = [&](std::string_view stem, std::string_view extension) {
        return out + std::string(stem) + twin + std::string(extension);
    };
    try {
        using Scene = QImage (*)(int, int);
        const Scene sets[] = {&art::AnimalPicture, &art::WorldPicture, &art::FantasyPicture};
        // kBuiltinSets must not exceed the three functions in sets, which s indexes.
        for (int s = 0; s < kBuiltinSets; ++s) {
            std::array<QImage, 6> pictures;
            for (int k = 1; k <= 6; ++k) {
                const QImage big = sets[s](k, ratio);
                // Numbers run on through the sets, six to each: s = 0 gives p1 to p6, and s = 2
                // with k = 3 gives p15.
                const std::string n = std::to_string(s * 6 + k);
                art::WriteJpeg(big, file("p" + n, ".jpg"));
                art::WriteJpeg(art::Downscale(big, 105, 105), file("p" + n + "m", ".jpg"));
                pictures[static_cast<std::size_t>(k - 1)] = big;
            }
            art::WriteJpeg(art::ChoicePicture(pictures),
                           file(kChoicePictures[static_cast<std::size_t>(s)], ".jpg"));
        }
        art::WriteJpeg(art::EmptyCell(ratio), file(kEmptyTilePicture, ".jpg"));
        art::WriteJpeg(art::Backdrop(ratio), file(kBackgroundPicture, ".jpg"));
        std::vector<int> pictureLevels, classicLevels;
        // The sliders are drawn from the marker positions in the shared level tables, so a change
        // there needs these pictures made again.
        for (const LevelBall& b : kPictureLevelBalls) pictureLevels.push_back(b.markerTop);
        for (const LevelBall& b : kClassicLevelBalls) classicLevels.push_back(b.markerTop);
        art::WriteJpeg(art::Slider(pictureLevels, ratio), file("SuwakGraf", ".jpg"));
        art::WriteJpeg(art::Slider(classicLevels, ratio), file("SuwakKlas", ".jpg"));
        art::WriteJpeg(art::Ball(ratio), file("Kulka", ".jpg"));
        art::WriteJpeg(art::ClassicBackground(ratio), file("TloKlasyka", ".jpg"));
        art::WriteJpeg(art::AboutBackground(ratio), file("TloInfo", ".jpg"));
        art::WritePng(art::Icon(32 * ratio, false), file("Ikona", ".png"));
        art::WritePng(art::Icon(32 * ratio, true), file("IkonaAplikacji", ".png"));
        art::WriteText(art::GlyphAtlas(ratio), file("glyphs", ".bin"));
        if (ratio == 1) {
            art::WritePng(art::Icon(256, true), out + "klockownia-256.png");
            art::WriteText(art::IconSvg(), out + "klockownia.svg");
            art::WriteWave(art::PlimSound(), 8, out + "Plim.wav");
            art::WriteWave(art::PlumSound(), 16, out + "Plum.wav");
            art::WriteWave(art::FinalSound(), 8, out + "Final.wav");
        }
    } catch (const std::exception& e) {
        // Files written before the failure stay in the folder.
        std::fprintf(stderr, "klk-artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
