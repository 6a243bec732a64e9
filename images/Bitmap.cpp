#include "images/Bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Where touching fresh memory costs a page fault per 4 KiB (expensive in virtual machines),
// asking the kernel for a large block's pages in one call takes about half the time. Below
// this size the pixels usually come from memory the allocator already holds.
constexpr std::size_t kPopulateFrom = 64 * 1024;

void PopulatePages(std::uint8_t* data, std::size_t size) {
#ifdef __linux__
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    if (size < kPopulateFrom || page == 0) return;
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) / page * page;
    // Only a hint: older kernels refuse it and the pages then come one fault at a time.
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)size;
#endif
}

}  // namespace

Bitmap::Bitmap(int width, int height) {
    SetSize(width, height);
}

Bitmap::Bitmap(const Bitmap& other) {
    *this = other;
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
    if (this == &other) return *this;
    MakeRoom(other.data_.size());
    data_.assign(other.data_.begin(), other.data_.end());
    width_ = other.width_;
    height_ = other.height_;
    scale_ = other.scale_;
    return *this;
}

void Bitmap::SetScale(int scale) {
    if (scale < 1) throw std::invalid_argument("Bitmap scale must be at least 1");
    scale_ = scale;
}

void Bitmap::MakeRoom(std::size_t size) {
    if (data_.capacity() >= size) return;
    std::vector<std::uint8_t> fresh;
    fresh.reserve(size);
    PopulatePages(fresh.data(), size);
    data_ = std::move(fresh);
}

void Bitmap::SetSize(int width, int height) {
    if (width < 0 || height < 0) throw std::invalid_argument("Bitmap size must not be negative");
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    MakeRoom(size);
    width_ = width;
    height_ = height;
    data_.assign(size, 0);
}

void Bitmap::Fill(Color colour) {
    Color c = ResolveColor(colour);
    for (std::size_t i = 0; i + 2 < data_.size(); i += 3) {
        data_[i] = static_cast<std::uint8_t>(RedOf(c));
        data_[i + 1] = static_cast<std::uint8_t>(GreenOf(c));
        data_[i + 2] = static_cast<std::uint8_t>(BlueOf(c));
    }
}

std::optional<Color> Bitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return std::nullopt;
    const std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 3;
    return RGB(p[0], p[1], p[2]);
}

void Bitmap::SetPixel(int x, int y, Color colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Color c = ResolveColor(colour);
    std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 3;
    p[0] = static_cast<std::uint8_t>(RedOf(c));
    p[1] = static_cast<std::uint8_t>(GreenOf(c));
    p[2] = static_cast<std::uint8_t>(BlueOf(c));
}

void Bitmap::CopyRect(const Rect& dstRect, const Bitmap& src, const Rect& srcRect) {
    // Work in 64 bits: rectangles may come from arbitrary pack picture sizes.
    long long w = std::min<long long>(static_cast<long long>(dstRect.Right) - dstRect.Left,
                                      static_cast<long long>(srcRect.Right) - srcRect.Left);
    long long h = std::min<long long>(static_cast<long long>(dstRect.Bottom) - dstRect.Top,
                                      static_cast<long long>(srcRect.Bottom) - srcRect.Top);
    if (w <= 0 || h <= 0) return;
    long long sx = srcRect.Left, sy = srcRect.Top, dx = dstRect.Left, dy = dstRect.Top;
    // Clip against both bitmaps, shifting the other side by the same amount.
    long long skipX = std::max({0LL, -sx, -dx});
    long long skipY = std::max({0LL, -sy, -dy});
    sx += skipX;
    dx += skipX;
    w -= skipX;
    sy += skipY;
    dy += skipY;
    h -= skipY;
    w = std::min({w, static_cast<long long>(src.width_) - sx, static_cast<long long>(width_) - dx});
    h = std::min(
        {h, static_cast<long long>(src.height_) - sy, static_cast<long long>(height_) - dy});
    if (w <= 0 || h <= 0) return;
    // memmove: source and destination may be the same bitmap.
    for (long long row = 0; row < h; ++row) {
        const std::uint8_t* from = src.Row(static_cast<int>(sy + row)) + sx * 3;
        std::uint8_t* to = Row(static_cast<int>(dy + row)) + dx * 3;
        std::memmove(to, from, static_cast<std::size_t>(w) * 3);
    }
}

void Bitmap::Draw(int x, int y, const Bitmap& src) {
    CopyRect(Rect{x, y, x + src.width_, y + src.height_}, src, Rect{0, 0, src.width_, src.height_});
}

void Bitmap::Polyline(std::span<const Point> points, Color colour) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Bresenham from start to end, excluding the end point.
        int x0 = points[i - 1].X, y0 = points[i - 1].Y;
        const int x1 = points[i].X, y1 = points[i].Y;
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        while (x0 != x1 || y0 != y1) {
            SetPixel(x0, y0, colour);
            int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
}
