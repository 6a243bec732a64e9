// Any bytes as a PNG's chunks, walked as the reader walks them before the decoder sees the
// file: what is kept lies inside the file, in order, without overlaps, and every text or
// profile chunk is counted as left out; the same bytes walked as an icon's. Then the same bytes
// through the reader itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "photos/PhotoCut.h"
#include "photos/PngChunks.h"
#include "tests/fuzz/FuzzScratch.h"
#include "tests/fuzz/PictureReaders.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::StartPictureReaders(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Always a PNG's signature first: the walk starts after it.
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> png(kSignature, kSignature + sizeof kSignature);
    png.insert(png.end(), data, data + size);
    const photos::PngLayout layout = photos::WalkPngChunks(std::span(png));
    std::uint64_t end = 0, kept = 0;
    for (const photos::PngRange& range : layout.kept) {
        if (range.length == 0 || range.offset < end || range.offset + range.length > png.size())
            std::abort();
        end = range.offset + range.length;
        kept += range.length;
    }
    if (kept != layout.keptBytes || layout.leftOut > layout.chunks ||
        layout.compressedMetadata > layout.leftOutBytes)
        std::abort();
    // The same bytes as an icon's count, directory and pictures, walked as its PNGs are.
    std::vector<std::uint8_t> icon{0, 0, 1, 0};
    icon.insert(icon.end(), data, data + size);
    const photos::IconPngs pngs = photos::WalkIconPngs(std::span(icon));
    if (pngs.compressedBytes > pngs.metadataBytes || pngs.chunks > 2 * photos::kMaxPngChunks + 1)
        std::abort();
    const auto path = fuzz::Scratch() / "photo.png";
    fuzz::WriteFile(path, png.data(), png.size());
    try {
        photos::ReadThumbnail(path.string());
    } catch (const photos::PhotoError&) {
    }
    return 0;
}
