// Any bytes as an SVG's text (or, gzipped, an .svgz's), checked as the reader checks it before
// drawing: a verdict, never a crash, and a drawing let through is within the limits. Then the
// same bytes through the reader, which draws only what the check let through.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "photos/PhotoCut.h"
#include "photos/SvgCheck.h"
#include "tests/fuzz/FuzzScratch.h"
#include "tests/fuzz/PictureReaders.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::StartPictureReaders(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (photos::IsGzip(text)) {
        bool damaged = false;
        const auto inflated = photos::InflateSvgz(text, photos::kMaxSvgBytes, damaged);
        if (inflated && static_cast<std::size_t>(inflated->size()) > photos::kMaxSvgBytes)
            std::abort();
        if (!inflated) return 0;
        text = *inflated;
    }
    const photos::SvgCheck check = photos::CheckSvg(text);
    if (check.verdict == photos::SvgVerdict::Fine &&
        (check.drawnElements > photos::kMaxSvgDrawnElements ||
         check.embeddedPixels > photos::kMaxSvgEmbeddedPixels))
        std::abort();
    const auto path = fuzz::Scratch() / "drawing.svg";
    fuzz::WriteFile(path, data, size);
    try {
        photos::ReadThumbnail(path.string());
    } catch (const photos::PhotoError&) {
    }
    return 0;
}
