/*
 * Checks a RIFF WAVE file held in memory and finds its samples without copying them. ParseWave
 * walks the chunks in file order, takes the format from one and returns at the first data chunk
 * after it. The result points into the caller's buffer, so that buffer must outlive it.
 */
#include "toolkit/WaveFile.h"

#include <cstring>

#include "images/LittleEndian.h"

namespace {

bool Tag(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

constexpr std::uint32_t kMinRate = 1000;
constexpr std::uint32_t kMaxRate = 192000;

}  // namespace

std::optional<WaveSound> ParseWave(std::span<const std::uint8_t> file) {
    if (file.size() < 12 || !Tag(file.data(), "RIFF") || !Tag(file.data() + 8, "WAVE"))
        return std::nullopt;
    // The RIFF length bounds every chunk; it may not claim more than the buffer holds.
    const std::uint64_t riffEnd = std::uint64_t{ReadLe32(file.data() + 4)} + 8;
    if (riffEnd > file.size() || riffEnd < 12) return std::nullopt;

    WaveSound sound;
    bool haveFormat = false;
    std::uint64_t pos = 12;
    while (pos + 8 <= riffEnd) {
        const std::uint8_t* chunk = file.data() + pos;
        const std::uint64_t size = ReadLe32(chunk + 4);
        const std::uint64_t body = pos + 8;
        // The loop condition left room for the 8-byte header, so body is at most riffEnd and the
        // subtraction cannot wrap.
        if (size > riffEnd - body) return std::nullopt;
        if (Tag(chunk, "fmt ")) {
            if (size < 16) return std::nullopt;
            const std::uint8_t* f = chunk + 8;
            const std::uint16_t format = ReadLe16(f);
            const std::uint16_t channels = ReadLe16(f + 2);
            const std::uint32_t rate = ReadLe32(f + 4);
            const std::uint32_t byteRate = ReadLe32(f + 8);
            const std::uint16_t blockAlign = ReadLe16(f + 12);
            const std::uint16_t bits = ReadLe16(f + 14);
            if (format != 1 || channels != 1 || (bits != 8 && bits != 16)) return std::nullopt;
            if (rate < kMinRate || rate > kMaxRate) return std::nullopt;
            // The rate is already bounded, so the product stays small: 192000 * 2 at most.
            if (blockAlign != channels * bits / 8 || byteRate != rate * blockAlign)
                return std::nullopt;
            sound.sampleRate = static_cast<int>(rate);
            sound.bitsPerSample = bits;
            sound.channels = channels;
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            // Without a format the frame size below would be zero, and the division by it
            // undefined.
            if (!haveFormat) return std::nullopt;
            const std::size_t frameBytes = static_cast<std::size_t>(sound.channels) *
                                           static_cast<std::size_t>(sound.bitsPerSample / 8);
            // Drops a partial last frame: 7 bytes of 16-bit mono give 6.
            const std::size_t whole = static_cast<std::size_t>(size) / frameBytes * frameBytes;
            sound.samples = file.subspan(static_cast<std::size_t>(body), whole);
            return sound;
        }
        // A body of 5 bytes moves pos on by 6; unknown chunks are passed over this way too.
        pos = body + size + (size & 1);  // chunks are padded to an even length
    }
    return std::nullopt;
}
