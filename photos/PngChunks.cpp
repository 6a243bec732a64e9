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

namespace {

PngReadAt ReadFrom(std::span<const std::uint8_t> bytes) {
    return [bytes](std::uint64_t offset, std::uint8_t* to, std::size_t n) {
        if (offset >= bytes.size()) return std::size_t{0};
        const std::size_t got = std::min<std::size_t>(n, bytes.size() - offset);
        std::memcpy(to, bytes.data() + offset, got);
        return got;
    };
}

}  // namespace

PngLayout WalkPngChunks(std::span<const std::uint8_t> png) {
    return WalkPngChunks(png.size(), ReadFrom(png));
}

bool IsIcon(std::span<const std::uint8_t> start) {
    // Reserved 0, type 1 (icon) or 2 (cursor), at least one picture.
    return start.size() >= kIconHeaderBytes && start[0] == 0 && start[1] == 0 &&
           (start[2] == 1 || start[2] == 2) && start[3] == 0 && (start[4] != 0 || start[5] != 0);
}

IconPngs WalkIconPngs(std::uint64_t size, const PngReadAt& read) {
    IconPngs found;
    std::array<std::uint8_t, kIconHeaderBytes> header{};
    if (read(0, header.data(), header.size()) < header.size() || !IsIcon(header)) return found;
    const unsigned count = header[4] | (unsigned{header[5]} << 8);
    for (unsigned i = 0; i < count; ++i) {
        // Width, height, colours, reserved, planes, bits, then the picture's size and offset.
        std::array<std::uint8_t, 16> entry{};
        if (read(kIconHeaderBytes + 16ull * i, entry.data(), entry.size()) < entry.size()) break;
        const auto le32 = [&entry](std::size_t at) {
            return std::uint64_t{entry[at]} | (std::uint64_t{entry[at + 1]} << 8) |
                   (std::uint64_t{entry[at + 2]} << 16) | (std::uint64_t{entry[at + 3]} << 24);
        };
        const std::uint64_t offset = le32(12);
        if (offset >= size) continue;
        const std::uint64_t length = std::min(le32(8), size - offset);
        std::array<std::uint8_t, kPngSignatureBytes> start{};
        if (read(offset, start.data(), start.size()) < start.size() || !IsPng(start)) continue;
        const PngLayout layout = WalkPngChunks(
            length, [&read, offset](std::uint64_t at, std::uint8_t* to, std::size_t n) {
                return read(offset + at, to, n);
            });
        ++found.pngs;
        found.metadataBytes += layout.leftOutBytes;
        found.compressedBytes += layout.compressedMetadata;
        found.chunks += layout.chunks;
        // Every picture may be the same large one: the walk is bounded over them all.
        if (layout.tooManyChunks || found.chunks > kMaxPngChunks) {
            found.tooManyChunks = true;
            return found;
        }
    }
    return found;
}

IconPngs WalkIconPngs(std::span<const std::uint8_t> icon) {
    return WalkIconPngs(icon.size(), ReadFrom(icon));
}

}  // namespace photos
