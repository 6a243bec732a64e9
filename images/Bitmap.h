#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "board/Rect.h"
#include "images/Colors.h"

// A 24-bit RGB raster. Every access clips at the bitmap's bounds: pack pictures come in any
// size, so a read outside gives nothing and a write outside is dropped. It knows how many of its
// pixels make one logical pixel (Scale): 2 for art made for a 2x screen, so whatever shows it
// needs to be told nothing more.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height);
    // Copies take their pixel memory the way SetSize does.
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    Bitmap(Bitmap&&) noexcept = default;
    Bitmap& operator=(Bitmap&&) noexcept = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    // Pixels per logical pixel, across and down; 1 unless whoever made the pixels says so. A
    // new size keeps it.
    int Scale() const { return scale_; }
    void SetScale(int scale);

    // New size; the pixels are black afterwards.
    void SetSize(int width, int height);
    void Fill(Color colour);

    std::optional<Color> Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color colour);

    // Copies src's srcRect onto dst's dstRect (Right/Bottom exclusive) without scaling;
    // only the part that lies inside both bitmaps is copied.
    void CopyRect(const Rect& dstRect, const Bitmap& src, const Rect& srcRect);
    // Draws the whole of src with its top-left corner at (x, y).
    void Draw(int x, int y, const Bitmap& src);
    // One-pixel open polyline; each segment covers its start point but not its end point.
    void Polyline(std::span<const Point> points, Color colour);

    // Rows of RGB triples, top row first, tightly packed (stride = 3 * Width()).
    std::uint8_t* Row(int y) { return data_.data() + static_cast<std::size_t>(y) * Stride(); }
    const std::uint8_t* Row(int y) const {
        return data_.data() + static_cast<std::size_t>(y) * Stride();
    }
    std::size_t Stride() const { return static_cast<std::size_t>(width_) * 3; }
    std::span<const std::uint8_t> Data() const { return data_; }

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

private:
    // Storage for size bytes whose pages are already there (see Bitmap.cpp); keeps the
    // current storage when it is large enough.
    void MakeRoom(std::size_t size);

    int width_ = 0;
    int height_ = 0;
    int scale_ = 1;
    std::vector<std::uint8_t> data_;
};
