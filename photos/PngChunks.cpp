/*
 * Walks the chunk structure of PNG data without decoding it, and lists the byte ranges left once
 * text and colour profile chunks are skipped. Bytes come through a read callback, so the same walk
 * serves an open file, a span in memory or a PNG embedded in an icon. Icon containers (ICO, CUR
 * and ICNS) are searched entry by entry, and each PNG found goes through that walk, its counts
 * added to one shared total. Malformed or truncated input raises no error: a walk stops there and
 * returns what it gathered, while passing the chunk bound sets a flag the caller must check.
 */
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

// Ranges are added in file order, and one that starts where the last ended extends it. With a
// 25-byte IHDR at 8 and a tEXt of 20 data bytes at 33, the signature and IHDR merge into offset 0,
// length 33, and the next range starts at 65. PngWithoutText relies on this order to map its
// positions onto the file.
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
        // A short read ends the walk, so a partial chunk header is never kept.
        if (read(at, head.data(), head.size()) < head.size()) return layout;
        const std::uint64_t length = (std::uint64_t{head[0]} << 24) |
                                     (std::uint64_t{head[1]} << 16) |
                                     (std::uint64_t{head[2]} << 8) | head[3];
        // The decoder would take the declared length and allocate it whole for some chunks.
        if (length > kMaxChunkLength || length + kChunkFrame > size - at) return layout;
        // Counted before the type is looked at, so chunks that are left out use up the bound too.
        if (++layout.chunks > kMaxPngChunks) {
            layout.tooManyChunks = true;
            return layout;
        }
        const std::uint8_t* type = head.data() + 4;
        const bool compressed = Is(type, "zTXt") || Is(type, "iTXt") || Is(type, "iCCP");
        if (compressed || Is(type, "tEXt")) {
            ++layout.leftOut;
            // Data bytes only: the kept size shrinks by a further 12 for each chunk left out. The
            // compressed total below is likewise the stored length, not the inflated one.
            layout.leftOutBytes += length;
            if (compressed) layout.compressedMetadata += length;
        } else {
            Keep(layout, at, length + kChunkFrame);
        }
        at += length + kChunkFrame;
        // Bytes after IEND are in no kept range, so a reader of the layout never sees them.
        if (Is(type, "IEND")) return layout;
    }
    return layout;
}

namespace {

// Holds a view, not a copy: the bytes must outlive the returned function. Near the end it gives
// fewer bytes than asked, which the walks take as the end of the data.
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

namespace {

constexpr std::size_t kIcoHeaderBytes = 6;

bool IsIco(std::span<const std::uint8_t> start) {
    // Reserved 0, type 1 (icon) or 2 (cursor), at least one picture.
    return start.size() >= kIcoHeaderBytes && start[0] == 0 && start[1] == 0 &&
           (start[2] == 1 || start[2] == 2) && start[3] == 0 && (start[4] != 0 || start[5] != 0);
}

bool IsIcns(std::span<const std::uint8_t> start) {
    return start.size() >= 4 && std::memcmp(start.data(), "icns", 4) == 0;
}

// The picture at offset, length bytes long, walked when it is a PNG.
bool WalkPicture(std::uint64_t offset, std::uint64_t length, const PngReadAt& read,
                 IconPngs& found) {
    std::array<std::uint8_t, kPngSignatureBytes> start{};
    if (read(offset, start.data(), start.size()) < start.size() || !IsPng(start)) return true;
    // Shifts offsets so that the embedded picture starts at 0 and is walked like a file of its
    // own.
    const PngLayout layout =
        WalkPngChunks(length, [&read, offset](std::uint64_t at, std::uint8_t* to, std::size_t n) {
            return read(offset + at, to, n);
        });
    ++found.pngs;
    found.metadataBytes += layout.leftOutBytes;
    found.compressedBytes += layout.compressedMetadata;
    found.chunks += layout.chunks;
    // Every picture may be the same large one: the walk is bounded over them all.
    if (layout.tooManyChunks || found.chunks > kMaxPngChunks) found.tooManyChunks = true;
    // False tells the container walk to stop; a picture that is no PNG returned true above, so the
    // walk goes on to the next.
    return !found.tooManyChunks;
}

std::uint64_t Le32(const std::uint8_t* p) {
    return std::uint64_t{p[0]} | (std::uint64_t{p[1]} << 8) | (std::uint64_t{p[2]} << 16) |
           (std::uint64_t{p[3]} << 24);
}

std::uint64_t Be32(const std::uint8_t* p) {
    return (std::uint64_t{p[0]} << 24) | (std::uint64_t{p[1]} << 16) | (std::uint64_t{p[2]} << 8) |
           std::uint64_t{p[3]};
}

// A directory of 16-byte entries after the header: width, height, colours, reserved, planes,
// bits, then the picture's size and offset.
void WalkIco(std::uint64_t size, const PngReadAt& read, unsigned count, IconPngs& found) {
    for (unsigned i = 0; i < count; ++i) {
        std::array<std::uint8_t, 16> entry{};
        if (read(kIcoHeaderBytes + 16ull * i, entry.data(), entry.size()) < entry.size()) return;
        const std::uint64_t offset = Le32(entry.data() + 12);
        // Skips only this entry, and keeps size - offset below from wrapping round.
        if (offset >= size) continue;
        if (!WalkPicture(offset, std::min(Le32(entry.data() + 8), size - offset), read, found))
            return;
    }
}

// Elements one after another: a type, a length that counts its own 8 bytes, the data.
void WalkIcns(std::uint64_t size, const PngReadAt& read, IconPngs& found) {
    std::size_t elements = 0;
    for (std::uint64_t at = 8; at + 8 <= size;) {
        // A file of nothing but empty elements would take seconds just to walk.
        if (++elements > kMaxPngChunks) {
            found.tooManyChunks = true;
            return;
        }
        std::array<std::uint8_t, 8> head{};
        if (read(at, head.data(), head.size()) < head.size()) return;
        const std::uint64_t length = Be32(head.data() + 4);
        // A length below 8 cannot cover its own header, and 0 would leave the walk standing at the
        // same element. With the loop's condition it also keeps the subtraction of 8 below from
        // going negative.
        if (length < 8) return;
        if (!WalkPicture(at + 8, std::min(length, size - at) - 8, read, found)) return;
        at += length;
    }
}

}  // namespace

bool IsIcon(std::span<const std::uint8_t> start) {
    return IsIco(start) || IsIcns(start);
}

IconPngs WalkIconPngs(std::uint64_t size, const PngReadAt& read) {
    IconPngs found;
    std::array<std::uint8_t, kIconHeaderBytes> header{};
    const std::size_t got = read(0, header.data(), header.size());
    // Only the bytes really read, so that a file too short for a header fails the size tests
    // instead of matching on the array's zeros.
    const std::span<const std::uint8_t> start(header.data(), got);
    if (IsIcns(start))
        WalkIcns(size, read, found);
    else if (IsIco(start))
        WalkIco(size, read, header[4] | (unsigned{header[5]} << 8), found);
    return found;
}

IconPngs WalkIconPngs(std::span<const std::uint8_t> icon) {
    return WalkIconPngs(icon.size(), ReadFrom(icon));
}

}  // namespace photos
