// The generator's parts: the scenes of the three picture sets, the window pictures, the sounds
// and the file writers.
#pragma once
#include <QImage>

#include <array>
#include <span>
#include <string>
#include <vector>

namespace art {

// Every picture is drawn at `ratio` pixels to the game's pixel (1, or 2 for high-density
// screens), the same picture at each.

// Board pictures, 420×420; k is the picture's number within its set, 1..6.
QImage AnimalPicture(int k, int ratio);
QImage WorldPicture(int k, int ratio);
QImage FantasyPicture(int k, int ratio);

// A downscale to w × h units that averages whole areas, so thin lines do not alias away.
QImage Downscale(const QImage& img, int w, int h);
// The set's six pictures as thumbnails in the frames of the choice panel, black around them.
QImage ChoicePicture(const std::array<QImage, 6>& pictures);

QImage EmptyCell(int ratio);
QImage Backdrop(int ratio);
QImage Slider(std::span<const int> ballTops, int ratio);
QImage Ball(int ratio);
QImage ClassicBackground(int ratio);
QImage AboutBackground(int ratio);
QImage Icon(int size, bool application);
std::string IconSvg();

// Sounds as samples in [-1, 1] at 11025 per second.
constexpr int kSampleRate = 11025;
std::vector<double> PlimSound();
std::vector<double> PlumSound();
std::vector<double> FinalSound();

// The label faces prerendered at `ratio` times their pixel size: metrics, advances, kerning and
// coverage masks (glyphs.bin).
std::string GlyphAtlas(int ratio);

void WriteJpeg(const QImage& image, const std::string& path, int quality = 90);
void WritePng(const QImage& image, const std::string& path);
void WriteText(const std::string& text, const std::string& path);
void WriteWave(const std::vector<double>& samples, int bits, const std::string& path);

}  // namespace art
