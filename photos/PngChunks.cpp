#include "photos/PngChunks.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace photos {
namespace {

constexpr std::array<std::uint8_t, kPngSignatureBytes> kSignature{0x89, 'P',  'N',  'G',
                                                                  '\r', '\n', 0x1A, '\n'};
// Length, type, and the CRC after the data.
constexpr std::uint64_t kChunkFrame = 12;
constexpr std::uint64_t kMaxChunkLength = 0x7FFFFFFF;

bool Is(const std::uint8_t* type, const char* name) {
    return std::memcmp(type, name, 4) == 0;
}

void Keep(PngLayout& layout, std::uint64_t offset, std::uint64_t length) {
    if (length == 0) return;
    layout.keptBytes += length;
    if (!layout.kept.empty() && layout.kept.back().offset + layout.kept.back().length == offset)
        layout.kept.back().length += length;
    else
        layout.kept.push_back({offset, length});
}

}  // namespace

bool IsPng(std::span<const std::uint8_t> start) {
    return start.size() >= kSignature.size() &&
           std::equal(kSignature.begin(), kSignature.end(), start.begin());
}

PngLayout WalkPngChunks(std::uint64_t size, const PngReadAt& read) {
    PngLayout layout;
    std::uint64_t at = std::min<std::uint64_t>(size, kPngSignatureBytes);
    Keep(layout, 0, at);
    while (at < size) {
        std::array<std::uint8_t, 8> head{};
        if (read(at, head.data(), head.size()) < head.size()) return layout;
        const std::uint64_t length = (std::uint64_t{head[0]} << 24) |
                                     (std::uint64_t{head[1]} << 16) |
                                     (std::uint64_t{head[2]} << 8) | head[3];
        // The decoder would take the declared length and allocate it whole for some chunks.
        if (length > kMaxChunkLength || length + kChunkFrame > size - at) return layout;
        if (++layout.chunks > kMaxPngChunks) {
            layout.tooManyChunks = true;
            return layout;
        }
        const std::uint8_t* type = head.data() + 4;
        const bool compressed = Is(type, "zTXt") || Is(type, "iTXt") || Is(type, "iCCP");
        if (compressed || Is(type, "tEXt")) {
            ++layout.leftOut;
            layout.leftOutBytes += length;
            if (compressed) layout.compressedMetadata += length;
        } else {
            Keep(layout, at, length + kChunkFrame);
        }
        at += length + kChunkFrame;
        if (Is(type, "IEND")) return layout;
    }
    return layout;
}

PngLayout WalkPngChunks(std::span<const std::uint8_t> png) {
    return WalkPngChunks(png.size(), [png](std::uint64_t offset, std::uint8_t* to, std::size_t n) {
        if (offset >= png.size()) return std::size_t{0};
        const std::size_t got = std::min<std::size_t>(n, png.size() - offset);
        std::memcpy(to, png.data() + offset, got);
        return got;
    });
}

}  // namespace photos
