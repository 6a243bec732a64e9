#pragma once
// An SVG is drawn from its own bytes only. Qt's SVG reader would open any file an <image> names
// (a FIFO there stalls the read for good, /dev/zero never ends), resolve relative names from the
// working folder, decode every embedded picture whole and expand <use> as often as it is used.
// So before it is drawn its text is walked: anything that refers outside the file is refused,
// embedded pictures are small and declare their size, and what the drawing would take is
// counted, <use> expanded.
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace photos {

// The text of an SVG, after inflating an .svgz.
inline constexpr std::size_t kMaxSvgBytes = 16u * 1024 * 1024;
// Embedded pictures (data: URIs), all together.
inline constexpr std::size_t kMaxSvgDataBytes = 1u * 1024 * 1024;
inline constexpr std::uint64_t kMaxSvgEmbeddedPixels = 4u * 1024 * 1024;
// Elements drawn, each <use> counting what it draws again.
inline constexpr std::uint64_t kMaxSvgDrawnElements = 250'000;
inline constexpr int kMaxSvgDepth = 256;

enum class SvgVerdict {
    Fine,
    TooLarge,   // past one of the limits above
    Elsewhere,  // refers to a file, a link or anything outside its own bytes
    Damaged,    // not well-formed, or a <use> that contains itself
};

struct SvgCheck {
    SvgVerdict verdict = SvgVerdict::Fine;
    std::uint64_t drawnElements = 0;
    std::uint64_t embeddedPixels = 0;
};
SvgCheck CheckSvg(const QByteArray& text);

bool IsGzip(const QByteArray& bytes);
// The inflated text of an .svgz, or nothing once it passes limit (or is damaged: damaged
// is false then).
std::optional<QByteArray> InflateSvgz(const QByteArray& gzip, std::size_t limit, bool& damaged);

}  // namespace photos
