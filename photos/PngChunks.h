#pragma once
// A PNG's chunks walked before it is decoded, a few bytes a chunk: its text and colour profile
// chunks are left out of what the decoder sees. Qt's reader inflates every compressed text
// chunk into memory, and no size check sees them: a file of a megabyte could take gigabytes.
// The board never shows them (a profile is not applied either).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace photos {

inline constexpr std::size_t kPngSignatureBytes = 8;
// No picture has that many chunks; a file of nothing else would take seconds just to walk.
inline constexpr std::size_t kMaxPngChunks = 1u << 20;

bool IsPng(std::span<const std::uint8_t> start);

struct PngRange {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};
struct PngLayout {
    // What the decoder is given, in order: the signature and every chunk kept, whole.
    std::vector<PngRange> kept;
    std::uint64_t keptBytes = 0;
    std::size_t chunks = 0;
    std::size_t leftOut = 0;               // text and profile chunks
    std::uint64_t leftOutBytes = 0;        // their data
    std::uint64_t compressedMetadata = 0;  // of zTXt, iTXt and iCCP among them
    bool tooManyChunks = false;            // walked no further: refuse the file
};

// Reads up to n bytes at offset into to and tells how many it read.
using PngReadAt = std::function<std::size_t(std::uint64_t offset, std::uint8_t* to, std::size_t n)>;

// The layout of a PNG of size bytes whose signature has been seen. A chunk whose length runs
// past the end is left out with all that follows: the decoder finds the file ending there
// rather than allocating what the length claims. Nothing after IEND is kept.
PngLayout WalkPngChunks(std::uint64_t size, const PngReadAt& read);
PngLayout WalkPngChunks(std::span<const std::uint8_t> png);

// An icon (ICO, CUR or Apple's ICNS) holds pictures that may be PNGs, which Qt's icon reader hands
// to its PNG reader whole, text and profile chunks included: each is walked as a PNG file would be,
// and the icon refused when they carry more of those than an icon needs, or more than kMaxPngChunks
// chunks in all. Deflate inflates up to about a thousandfold: 32 KiB compressed stay near 32 MB.
inline constexpr std::size_t kIconHeaderBytes = 8;
inline constexpr std::uint64_t kMaxIconMetadataBytes = 1u << 20;
inline constexpr std::uint64_t kMaxIconCompressedMetadataBytes = 32u << 10;

// An ICO or CUR header, or an ICNS one ("icns" and the file's length).
bool IsIcon(std::span<const std::uint8_t> start);

struct IconPngs {
    std::size_t pngs = 0;
    std::uint64_t metadataBytes = 0;    // of the text and profile chunks in them all
    std::uint64_t compressedBytes = 0;  // of zTXt, iTXt and iCCP among them
    std::size_t chunks = 0;
    bool tooManyChunks = false;  // walked no further
    bool Refused() const {
        return tooManyChunks || metadataBytes > kMaxIconMetadataBytes ||
               compressedBytes > kMaxIconCompressedMetadataBytes;
    }
};

IconPngs WalkIconPngs(std::uint64_t size, const PngReadAt& read);
IconPngs WalkIconPngs(std::span<const std::uint8_t> icon);

}  // namespace photos
