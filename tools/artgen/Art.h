// The generator's parts: the scenes of the three picture sets, the window pictures, the sounds
// and the file writers.
#pragma once
#include <QImage>

#include <array>
#include <span>
#include <string>
#include <vector>

namespace art {

// Board pictures, 420×420; k is the picture's number within its set, 1..6.
QImage AnimalPicture(int k);
QImage WorldPicture(int k);
QImage FantasyPicture(int k);

// A downscale that averages whole areas, so thin lines do not alias away.
QImage Downscale(const QImage& img, int w, int h);
// The set's six pictures as thumbnails in the frames of the choice panel, black around them.
QImage ChoicePicture(const std::array<QImage, 6>& pictures);

QImage EmptyCell();
QImage Backdrop();
QImage Slider(std::span<const int> ballTops);
QImage Ball();
QImage ClassicBackground();
QImage AboutBackground();
QImage Icon(int size, bool application);
std::string IconSvg();

// Sounds as samples in [-1, 1] at 11025 per second.
constexpr int kSampleRate = 11025;
std::vector<double> PlimSound();
std::vector<double> PlumSound();
std::vector<double> FinalSound();

// The label faces prerendered: metrics, advances, kerning and coverage masks (glyphs.bin).
std::string GlyphAtlas();

void WriteJpeg(const QImage& image, const std::string& path, int quality = 90);
void WritePng(const QImage& image, const std::string& path);
void WriteText(const std::string& text, const std::string& path);
void WriteWave(const std::vector<double>& samples, int bits, const std::string& path);

}  // namespace art
