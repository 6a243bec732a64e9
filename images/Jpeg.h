#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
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

// DecodeJpeg of the raw-data resource name (any letter case); a picture the store's prefetch
// has decoded already is taken from there.
void LoadJpegResource(const ResourceStore& store, std::string_view name, Bitmap& bitmap);
// The same, always decoding.
void DecodeJpegResource(const ResourceStore& store, std::string_view name, Bitmap& bitmap);
