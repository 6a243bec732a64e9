#pragma once
// RIFF WAVE files as the game's sounds come: uncompressed PCM, one channel, 8 or 16 bits.
#include <cstdint>
#include <optional>
#include <span>

struct WaveSound {
    int sampleRate = 0;
    int bitsPerSample = 0;  // 8: unsigned samples; 16: signed little-endian
    int channels = 0;
    std::span<const std::uint8_t> samples;  // whole frames only, inside the file's buffer
    std::size_t FrameCount() const {
        return samples.size() / static_cast<std::size_t>(channels * bitsPerSample / 8);
    }
};

// Reads the header and finds the samples; anything malformed, unsupported or claiming more
// bytes than the buffer holds gives nothing.
std::optional<WaveSound> ParseWave(std::span<const std::uint8_t> file);
