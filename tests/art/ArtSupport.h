// Shared helpers of the asset tests: decoded pictures, tile statistics, area downscaling.
#pragma once
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "images/Bitmap.h"
#include "images/Jpeg.h"
#include "images/ResourceStore.h"

namespace arttest {

// Fetches built-in assets by name, raw or decoded, and turns what a picture looks like into
// numbers a test can compare with a limit. A test decodes a picture, marks places on it as Areas
// and measures those; Downscale first brings a large picture to the size of a smaller one, because
// a difference needs equal areas. The measuring functions index three bytes per pixel and check no
// bounds themselves, so an Area must be non-empty and lie inside its bitmap.
inline Bitmap Picture(const std::string& name) {
    Bitmap b;
    LoadJpegResource(ResourceStore::Builtin(), name, b);
    return b;
}

// A missing resource gives an empty span, so check the size before indexing.
inline std::span<const std::uint8_t> Bytes(ResourceType type, const std::string& name) {
    auto found = ResourceStore::Builtin().Find(type, name);
    return found ? *found : std::span<const std::uint8_t>{};
}

// marker is the byte after 0xFF, and precision is the bits per sample.
struct Sof {
    int marker, precision, height, width, components;
};

// The first start-of-frame marker of a JPEG file.
inline std::optional<Sof> FindSof(std::span<const std::uint8_t> d) {
    if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return std::nullopt;
    std::size_t i = 2;
    while (i + 4 <= d.size()) {
        if (d[i] != 0xFF) return std::nullopt;
        const int m = d[i + 1];
        // The big-endian length counts its own two bytes but not the marker's, hence the step of 2
        // + len: from i = 2 a length of 16 leads to 20.
        const std::size_t len = std::size_t(d[i + 2]) << 8 | d[i + 3];
        // C4, C8 and CC lie in this range but start no frame, so they are skipped like other
        // segments.
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            if (i + 10 > d.size()) return std::nullopt;
            return Sof{m, d[i + 4], d[i + 5] << 8 | d[i + 6], d[i + 7] << 8 | d[i + 8], d[i + 9]};
        }
        i += 2 + len;
    }
    return std::nullopt;
}

struct Area {
    int left, top, width, height;
};

// Mean absolute difference per channel sample between two equally sized areas; stops early
// once the mean is sure to reach `enough`.
inline double MeanAbsDiff(const Bitmap& a, Area ra, const Bitmap& b, Area rb, double enough = 1e9) {
    // The size comes from ra alone; rb gives only its corner.
    const double samples = 3.0 * ra.width * ra.height;
    const double stop = enough * samples;
    double sum = 0;
    for (int y = 0; y < ra.height; ++y) {
        const std::uint8_t* pa = a.Row(ra.top + y) + 3 * ra.left;
        const std::uint8_t* pb = b.Row(rb.top + y) + 3 * rb.left;
        for (int i = 0; i < 3 * ra.width; ++i) sum += std::abs(int(pa[i]) - int(pb[i]));
        // The sum cannot fall, so the mean is at least enough. What comes back is then a lower
        // bound, not the mean.
        if (sum >= stop) return enough;
    }
    return sum / samples;
}

// Standard deviation of the samples of an area, channels pooled around their own means.
inline double StdDev(const Bitmap& b, Area r) {
    double sum[3] = {}, sq[3] = {};
    for (int y = 0; y < r.height; ++y) {
        const std::uint8_t* p = b.Row(r.top + y) + 3 * r.left;
        for (int x = 0; x < r.width; ++x)
            for (int c = 0; c < 3; ++c) {
                sum[c] += p[3 * x + c];
                sq[c] += double(p[3 * x + c]) * p[3 * x + c];
            }
    }
    const double n = double(r.width) * r.height;
    double var = 0;
    // Mean of squares less square of the mean, per channel: an even area of (10, 200, 30) gives 0
    // although its channels differ.
    for (int c = 0; c < 3; ++c) var += sq[c] / n - (sum[c] / n) * (sum[c] / n);
    return std::sqrt(var / 3);
}

// Mean colour of an area as linear-light relative luminance (sRGB), 0..1.
inline double Luminance(const Bitmap& b, Area r) {
    double sum[3] = {};
    for (int y = 0; y < r.height; ++y) {
        const std::uint8_t* p = b.Row(r.top + y) + 3 * r.left;
        for (int x = 0; x < r.width; ++x)
            for (int c = 0; c < 3; ++c) sum[c] += p[3 * x + c];
    }
    // Undoes the sRGB curve on the channel means, not on each pixel.
    auto lin = [](double v) {
        v /= 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double n = double(r.width) * r.height;
    return 0.2126 * lin(sum[0] / n) + 0.7152 * lin(sum[1] / n) + 0.0722 * lin(sum[2] / n);
}

// Box-filter downscale: every target pixel averages the source area it covers, partial
// pixels weighted.
inline Bitmap Downscale(const Bitmap& src, int w, int h) {
    Bitmap out(w, h);
    const double sx = double(src.Width()) / w, sy = double(src.Height()) / h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double acc[3] = {}, weight = 0;
            const double x0 = x * sx, x1 = x0 + sx, y0 = y * sy, y1 = y0 + sy;
            for (int yy = int(y0); yy < int(std::ceil(y1)); ++yy) {
                // The part of source row yy inside the target row: from 420 to 89 rows sy is about
                // 4.72, so target row 0 takes rows 0 to 3 whole and row 4 at 0.72.
                const double wy = std::min(y1, yy + 1.0) - std::max(y0, double(yy));
                for (int xx = int(x0); xx < int(std::ceil(x1)); ++xx) {
                    const double wx = std::min(x1, xx + 1.0) - std::max(x0, double(xx));
                    const std::uint8_t* p = src.Row(yy) + 3 * xx;
                    for (int c = 0; c < 3; ++c) acc[c] += p[c] * wx * wy;
                    weight += wx * wy;
                }
            }
            std::uint8_t* q = out.Row(y) + 3 * x;
            for (int c = 0; c < 3; ++c) q[c] = std::uint8_t(std::lround(acc[c] / weight));
        }
    }
    return out;
}

}  // namespace arttest
