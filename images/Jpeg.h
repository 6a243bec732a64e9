#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>

#include "images/Bitmap.h"
#include "images/ResourceStore.h"

// The decoder refused the data: no JPEG header, damage it cannot pass over, or a picture
// larger than we are willing to allocate.
class JpegError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The picture needs more memory than the decode may take: a size past the limits below, or a
// progressive file whose whole-picture buffers would pass the caller's ceiling.
class JpegTooLarge : public JpegError {
public:
    using JpegError::JpegError;
};

// The caller's stop token was set; what was decoded so far is not a picture.
class JpegStopped : public std::runtime_error {
public:
    JpegStopped() : std::runtime_error("JPEG decoding stopped") {}
};

// No raw-data resource of the asked name.
class ResourceNotFound : public std::runtime_error {
public:
    explicit ResourceNotFound(std::string_view name);
};

// Pictures are at most this large; anything bigger is refused before a byte is allocated.
inline constexpr int kMaxJpegSide = 8192;
inline constexpr std::uint64_t kMaxJpegRgbBytes = 64ull * 1024 * 1024;

// Decodes a whole JPEG file into bitmap as 24-bit RGB at (0, 0); the bitmap takes the JPEG's
// size. A bad header leaves the bitmap untouched; damage found while decoding throws after the
// bitmap has taken the new size. Damage the decoder can pass over (a truncated file) is drawn
// as far as it decodes, without an error.
void DecodeJpeg(std::span<const std::uint8_t> data, Bitmap& bitmap);

// What a JPEG's headers tell before any decoding: its size as declared and its EXIF
// orientation (1 to 8, 1 when it has none).
struct JpegHeader {
    int width = 0;
    int height = 0;
    int orientation = 1;
};
// Throws JpegError when data holds no JPEG header.
JpegHeader ReadJpegHeader(std::span<const std::uint8_t> data);

// DecodeJpeg at 1/scale of the declared size (scale 1, 2, 4 or 8; the decoder scales as it
// decodes and rounds up), with the decoder's own memory held to memoryCeiling bytes: a
// progressive file whose buffers need more throws JpegTooLarge before they are allocated. A
// stop asked for on stop ends the decode between rows, or between the input's row groups
// while a progressive file is read, with JpegStopped.
void DecodeJpegScaled(std::span<const std::uint8_t> data, int scale, std::size_t memoryCeiling,
                      Bitmap& bitmap, std::stop_token stop = {});

// DecodeJpeg of the raw-data resource name (any letter case); a picture the store's prefetch
// has decoded already is taken from there.
void LoadJpegResource(const ResourceStore& store, std::string_view name, Bitmap& bitmap);
// The same, always decoding.
void DecodeJpegResource(const ResourceStore& store, std::string_view name, Bitmap& bitmap);
