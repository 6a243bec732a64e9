#pragma once
// What the game and its tools (the art generator, the pack maker, the walk generator) must agree
// on, kept once: names of pictures, the choice picture's grid, the level sliders' balls, the hard
// levels' fixed cells, pack entry names and the font family.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "board/Translatable.h"

// Every text of the game is set in this one family; the labels' glyphs are prerendered from it.
inline constexpr const char* kGameFontFamily = "Liberation Sans";

inline constexpr int kBuiltinSets = 3;
inline constexpr int kPicturesPerSet = 6;
// The choice pictures of the built-in sets.
inline constexpr std::array<std::string_view, kBuiltinSets> kChoicePictures{"tloAnimals",
                                                                            "TloSwiat", "tloLord"};
// The empty cell's texture.
inline constexpr std::string_view kEmptyTilePicture = "Pusty";
// The main window's background.
inline constexpr std::string_view kBackgroundPicture = "Tlo";

// The choice picture: six square thumbnails in two columns and three rows, black between.
inline constexpr int kChoiceWidth = 186;
inline constexpr int kChoiceHeight = 279;
inline constexpr int kThumbSide = 89;
inline constexpr std::array<int, 2> kThumbLefts{1, 91};
inline constexpr std::array<int, 3> kThumbTops{1, 92, 184};
// The thumbnail of picture 1..6.
constexpr int ThumbLeft(int picture) {
    return kThumbLefts[static_cast<std::size_t>((picture - 1) % 2)];
}
constexpr int ThumbTop(int picture) {
    return kThumbTops[static_cast<std::size_t>((picture - 1) / 2)];
}

// A ball of a level slider: the click label over it and where the marker stands when chosen.
struct LevelBall {
    int top;
    int height;
    const char* hint;  // the tooltip, translated by the front
    int level;         // picture side 4..7, or classic level 3..12
    int hardLevelId;   // 0: the level leaves HardLevelId alone
    int markerTop;
};
inline constexpr int kLevelBallLeft = 7;
inline constexpr int kLevelBallWidth = 17;

// The picture-level slider, easiest at the bottom.
inline constexpr std::array<LevelBall, 4> kPictureLevelBalls{{
    {248, 13, QT_TRANSLATE_NOOP("LevelSlider", "Łatwy - 16 pól"), 4, 0, 240},
    {208, 17, QT_TRANSLATE_NOOP("LevelSlider", "Trudniejszy - 25 pól"), 5, 0, 202},
    {168, 17, QT_TRANSLATE_NOOP("LevelSlider", "Trudny - 36 pól"), 6, 0, 164},
    {128, 21, QT_TRANSLATE_NOOP("LevelSlider", "Dla wytrwałych - 49 pól"), 7, 0, 126},
}};

inline constexpr std::array<LevelBall, 10> kClassicLevelBalls{{
    {248, 17, QT_TRANSLATE_NOOP("LevelSlider", "Łatwy - 9 pól"), 3, 0, 240},
    {222, 17, QT_TRANSLATE_NOOP("LevelSlider", "Klasyczny - 16 pól"), 4, 0, 218},
    {197, 17, QT_TRANSLATE_NOOP("LevelSlider", "Klasyczny - 25 pól"), 5, 0, 190},
    {168, 21, QT_TRANSLATE_NOOP("LevelSlider", "Klasyczny - 36 pól"), 6, 0, 166},
    {144, 21, QT_TRANSLATE_NOOP("LevelSlider", "Klasyczny - 49 pól"), 7, 0, 140},
    {120, 21, QT_TRANSLATE_NOOP("LevelSlider", "Trudny"), 8, 45, 115},
    {94, 21, QT_TRANSLATE_NOOP("LevelSlider", "Trudniejszy"), 9, 46, 90},
    {69, 21, QT_TRANSLATE_NOOP("LevelSlider", "Bardzo trudny"), 10, 47, 65},
    {44, 21, QT_TRANSLATE_NOOP("LevelSlider", "Maksymalnie trudny"), 11, 48, 40},
    {18, 21, QT_TRANSLATE_NOOP("LevelSlider", "Przerażająco trudny"), 12, 49, 15},
}};

// Cells of the tiles a hard level (id 45..49) keeps fixed, ascending; empty for other ids. On
// the 7x7 board a fixed tile's home cell carries its number.
namespace hard_levels {
inline constexpr std::array<int, 4> k45 = {9, 13, 37, 41};
inline constexpr std::array<int, 5> k46 = {18, 24, 25, 26, 32};
inline constexpr std::array<int, 4> k47 = {17, 19, 31, 33};
inline constexpr std::array<int, 6> k48 = {9, 13, 17, 33, 37, 41};
inline constexpr std::array<int, 4> k49 = {11, 23, 27, 39};
}  // namespace hard_levels
constexpr std::span<const int> HardLevelFixedCells(int hardLevelId) {
    switch (hardLevelId) {
        case 45:
            return hard_levels::k45;
        case 46:
            return hard_levels::k46;
        case 47:
            return hard_levels::k47;
        case 48:
            return hard_levels::k48;
        case 49:
            return hard_levels::k49;
        default:
            return {};
    }
}

// The side of the board a recorded shuffle walk id (1..49) was made on: 1..9 and the hard
// levels' 45..49 on 7x7, then ten ids a side down to 40..44 on 3x3.
constexpr int ShuffleIdSide(int id) {
    if (id <= 9 || id >= 45) return 7;
    if (id <= 19) return 6;
    if (id <= 29) return 5;
    return id <= 39 ? 4 : 3;
}

// A pack: "About.txt" whose first line is the prefix P, then P1.jpg..P6.jpg, their miniatures
// P1m.jpg..P6m.jpg and the choice picture Pall.jpg. Entry names hold 120 bytes.
inline constexpr std::string_view kPackAboutEntry = "About.txt";
inline constexpr std::size_t kPackEntryNameBytes = 120;
inline constexpr std::string_view kPackChoiceSuffix = "all.jpg";
// The longest prefix that still names every entry.
inline constexpr std::size_t kPackPrefixBytes = kPackEntryNameBytes - kPackChoiceSuffix.size();
inline std::string PackPictureEntry(std::string_view prefix, int n) {
    return std::string(prefix) + std::to_string(n) + ".jpg";
}
inline std::string PackMiniatureEntry(std::string_view prefix, int n) {
    return std::string(prefix) + std::to_string(n) + "m.jpg";
}
inline std::string PackChoiceEntry(std::string_view prefix) {
    return std::string(prefix) + std::string(kPackChoiceSuffix);
}
