#include "toolkit/WaveFile.h"

#include <cstring>

namespace {

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

constexpr std::uint32_t kMinRate = 1000;
constexpr std::uint32_t kMaxRate = 192000;

}  // namespace

std::optional<WaveSound> ParseWave(std::span<const std::uint8_t> file) {
    if (file.size() < 12 || !Tag(file.data(), "RIFF") || !Tag(file.data() + 8, "WAVE"))
        return std::nullopt;
    // The RIFF length bounds every chunk; it may not claim more than the buffer holds.
    const std::uint64_t riffEnd = std::uint64_t{U32(file.data() + 4)} + 8;
    if (riffEnd > file.size() || riffEnd < 12) return std::nullopt;

    WaveSound sound;
    bool haveFormat = false;
    std::uint64_t pos = 12;
    while (pos + 8 <= riffEnd) {
        const std::uint8_t* chunk = file.data() + pos;
        const std::uint64_t size = U32(chunk + 4);
        const std::uint64_t body = pos + 8;
        if (size > riffEnd - body) return std::nullopt;
        if (Tag(chunk, "fmt ")) {
            if (size < 16) return std::nullopt;
            const std::uint8_t* f = chunk + 8;
            const std::uint16_t format = U16(f);
            const std::uint16_t channels = U16(f + 2);
            const std::uint32_t rate = U32(f + 4);
            const std::uint32_t byteRate = U32(f + 8);
            const std::uint16_t blockAlign = U16(f + 12);
            const std::uint16_t bits = U16(f + 14);
            if (format != 1 || channels != 1 || (bits != 8 && bits != 16)) return std::nullopt;
            if (rate < kMinRate || rate > kMaxRate) return std::nullopt;
            if (blockAlign != channels * bits / 8 || byteRate != rate * blockAlign)
                return std::nullopt;
            sound.sampleRate = static_cast<int>(rate);
            sound.bitsPerSample = bits;
            sound.channels = channels;
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            if (!haveFormat) return std::nullopt;
            const std::size_t frameBytes = static_cast<std::size_t>(sound.channels) *
                                           static_cast<std::size_t>(sound.bitsPerSample / 8);
            const std::size_t whole = static_cast<std::size_t>(size) / frameBytes * frameBytes;
            sound.samples = file.subspan(static_cast<std::size_t>(body), whole);
            return sound;
        }
        pos = body + size + (size & 1);  // chunks are padded to an even length
    }
    return std::nullopt;
}
