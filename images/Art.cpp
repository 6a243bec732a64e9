/*
 * Loads art at the wanted scale and resizes bitmaps. A resource stored at double size is used as
 * it is; otherwise the plain one is loaded and enlarged. Resizing blends neighbouring pixels with
 * tent-shaped weights in fixed point, across and then down, with a shorter integer path for exact
 * doubling. Scale and pixel size are kept in step by setting the bitmap's scale after each load or
 * resize.
 */
#include "images/Art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "images/Jpeg.h"

namespace {

// 1.0 in fixed point, 16384. A channel after one weighted pass is at most 255 * 16384 = 4,177,920
// and fits an int; after two passes it needs 64 bits.
constexpr int kFixedOne = 1 << 14;

// For each output position: the first source index and the weights (summing to kFixedOne) of
// the source pixels from there.
struct Taps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> weights;  // count[i] entries per position, back to back
    int widest = 0;
};

// Enlarging keeps the tent one source pixel wide to each side; shrinking widens it by the ratio so
// that no source pixel is skipped. From 4 to 2, position 0 has its centre at 0.5 and support 2,
// and takes pixels 0, 1 and 2 with 0.75, 0.75 and 0.25 before they are divided by their sum, 1.75.
Taps TentTaps(int from, int to) {
    Taps taps;
    const double ratio = static_cast<double>(from) / to;
    const double support = std::max(1.0, ratio);  // the tent's half width in source pixels
    for (int i = 0; i < to; ++i) {
        // Pixels are matched by their middles, hence the half added before scaling and taken off
        // after.
        const double centre = (i + 0.5) * ratio - 0.5;
        const int lo = std::max(0, static_cast<int>(std::ceil(centre - support)));
        const int hi = std::min(from - 1, static_cast<int>(std::floor(centre + support)));
        std::vector<double> w;
        double sum = 0;
        for (int k = lo; k <= hi; ++k) {
            const double v = std::max(0.0, 1.0 - std::abs(k - centre) / support);
            w.push_back(v);
            sum += v;
        }
        int first = lo;
        if (sum <= 0) {  // beyond the last centre: the nearest edge pixel
            first = std::clamp(static_cast<int>(std::lround(centre)), 0, from - 1);
            w.assign(1, 1.0);
            sum = 1;
        }
        // Rounded so the weights sum exactly to one: a flat area stays flat.
        int given = 0;
        std::vector<int> fixed;
        for (std::size_t k = 0; k < w.size(); ++k) {
            fixed.push_back(static_cast<int>(std::lround(w[k] / sum * kFixedOne)));
            given += fixed.back();
        }
        // The rounding error goes to the largest weight, where it matters least in proportion. The
        // weights 0.75, 0.75 and 0.25 round to 7022, 7022 and 2341, one too many in sum, so the
        // first becomes 7021.
        const auto largest = std::max_element(fixed.begin(), fixed.end());
        *largest += kFixedOne - given;
        taps.first.push_back(first);
        taps.count.push_back(static_cast<int>(fixed.size()));
        taps.weights.insert(taps.weights.end(), fixed.begin(), fixed.end());
        taps.widest = std::max(taps.widest, static_cast<int>(fixed.size()));
    }
    return taps;
}

// Rounds to the nearest whole value by adding half of one before dividing, then keeps it within a
// byte.
std::uint8_t Clamped(int fixedValue) {
    return static_cast<std::uint8_t>(std::clamp((fixedValue + kFixedOne / 2) / kFixedOne, 0, 255));
}

}  // namespace

int ArtScaleFor(double devicePixelRatio) {
    return devicePixelRatio >= 1.5 ? 2 : 1;
}

// Only scale 2 has a name of its own; any other scale gives the plain name back.
std::string ScaledArtName(std::string_view name, int scale) {
    std::string scaled(name);
    if (scale == 2) scaled += "@2X";
    return scaled;
}

// Falls back to the plain name without checking that it is in the store, so a missing resource
// shows up only when it is loaded.
std::string StoredArtName(const ResourceStore& store, std::string_view name, int scale) {
    std::string scaled = ScaledArtName(name, scale);
    if (scale != 1 && store.Find(ResourceType::RCData, scaled)) return scaled;
    return std::string(name);
}

namespace {

// The tent at exactly twice the size: each output pixel 3/4 of its nearest source pixel and 1/4
// of the next one, across and down, edges held. The start's stand-in art takes this path.
Bitmap Twice(const Bitmap& src) {
    const int w = src.Width(), h = src.Height();
    Bitmap out(2 * w, 2 * h);
    // One source row widened, in sixteenths once combined down.
    std::vector<int> above(static_cast<std::size_t>(2 * w) * 3), below(above.size());
    // Writes two output pixels, six ints, for each source pixel, in quarters: the left one leans
    // to the left neighbour, the right one to the right. At an edge the pixel is its own
    // neighbour, giving 4 * p. With p 100 and right 200 the right one is 500, that is 125.
    const auto widen = [w](const std::uint8_t* row, std::vector<int>& wide) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 3;
            const std::uint8_t* left = row + static_cast<std::size_t>(x > 0 ? x - 1 : 0) * 3;
            const std::uint8_t* right = row + static_cast<std::size_t>(x + 1 < w ? x + 1 : x) * 3;
            int* o = wide.data() + static_cast<std::size_t>(x) * 6;
            for (int c = 0; c < 3; ++c) {
                o[c] = 3 * p[c] + left[c];
                o[3 + c] = 3 * p[c] + right[c];
            }
        }
    };
    std::vector<int> centre(above.size());
    for (int y = 0; y < h; ++y) {
        widen(src.Row(y), centre);
        widen(src.Row(y > 0 ? y - 1 : 0), above);
        widen(src.Row(y + 1 < h ? y + 1 : y), below);
        std::uint8_t* top = out.Row(2 * y);
        std::uint8_t* bottom = out.Row(2 * y + 1);
        for (std::size_t i = 0; i < centre.size(); ++i) {
            // Quarters across times quarters down make sixteenths; adding 8 rounds before the
            // shift. The largest sum is 4 * 1020 + 8 = 4088, which shifts to 255, so no clamp is
            // needed.
            top[i] = static_cast<std::uint8_t>((3 * centre[i] + above[i] + 8) >> 4);
            bottom[i] = static_cast<std::uint8_t>((3 * centre[i] + below[i] + 8) >> 4);
        }
    }
    return out;
}

}  // namespace

// An empty source or a size of zero or less gives an empty bitmap.
Bitmap ResizeSmooth(const Bitmap& src, int width, int height) {
    if (src.Empty() || width <= 0 || height <= 0) return Bitmap{};
    if (width == 2 * src.Width() && height == 2 * src.Height()) return Twice(src);
    const Taps across = TentTaps(src.Width(), width);
    const Taps down = TentTaps(src.Height(), height);
    // Across first, into rows of full precision; then down.
    std::vector<int> rows(static_cast<std::size_t>(src.Height()) * width * 3);
    for (int y = 0; y < src.Height(); ++y) {
        const std::uint8_t* in = src.Row(y);
        int* out = rows.data() + static_cast<std::size_t>(y) * width * 3;
        // Runs on through the weights from one position to the next, as they lie back to back, and
        // starts again for each source row. The pass down uses each weight set once, so there its
        // index is set only once.
        std::size_t w = 0;
        for (int x = 0; x < width; ++x) {
            int sum[3] = {0, 0, 0};
            const int first = across.first[static_cast<std::size_t>(x)];
            for (int k = 0; k < across.count[static_cast<std::size_t>(x)]; ++k, ++w) {
                const std::uint8_t* p = in + static_cast<std::size_t>(first + k) * 3;
                const int weight = across.weights[w];
                for (int c = 0; c < 3; ++c) sum[c] += p[c] * weight;
            }
            for (int c = 0; c < 3; ++c) out[x * 3 + c] = sum[c];
        }
    }
    Bitmap result(width, height);
    std::size_t w = 0;
    std::vector<std::int64_t> sum(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0);
        const int first = down.first[static_cast<std::size_t>(y)];
        for (int k = 0; k < down.count[static_cast<std::size_t>(y)]; ++k, ++w) {
            const int* in = rows.data() + static_cast<std::size_t>(first + k) * width * 3;
            const std::int64_t weight = down.weights[w];
            for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += in[i] * weight;
        }
        std::uint8_t* out = result.Row(y);
        for (std::size_t i = 0; i < sum.size(); ++i)
            out[i] = Clamped(static_cast<int>((sum[i] + kFixedOne / 2) / kFixedOne));
    }
    return result;
}

void ScaleSmoothly(Bitmap& bitmap, int scale) {
    if (scale == 1 || bitmap.Empty()) return;
    // Read before the assignment below replaces the bitmap. The scales multiply, so art already at
    // 2 and doubled again ends at 4.
    const int made = bitmap.Scale();
    bitmap = ResizeSmooth(bitmap, bitmap.Width() * scale, bitmap.Height() * scale);
    bitmap.SetScale(made * scale);
}

void LoadArtResource(const ResourceStore& store, std::string_view name, int scale, Bitmap& bitmap) {
    const std::string stored = StoredArtName(store, name, scale);
    // A stored name that differs from the plain one means the store has art made for this scale,
    // so no resizing is needed.
    if (scale == 1 || stored != name) {
        LoadJpegResource(store, stored, bitmap);
        bitmap.SetScale(scale);
        return;
    }
    Bitmap standIn;  // the caller's bitmap stays as it was if the load throws
    LoadJpegResource(store, name, standIn);
    // ScaleSmoothly multiplies the scale it finds, so it has to start from 1 to end at the wanted
    // one.
    standIn.SetScale(1);
    ScaleSmoothly(standIn, scale);
    bitmap = std::move(standIn);
}
