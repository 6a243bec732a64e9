#pragma once
// Small JPEG files made with libjpeg's encoder, for tests and benchmarks.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <vector>

#include <jpeglib.h>

namespace samples {

struct JpegOptions {
    int quality = 90;
    bool progressive = false;
    J_COLOR_SPACE space = JCS_RGB;  // JCS_GRAYSCALE and JCS_CMYK make those kinds of files
    bool fullChroma = false;        // 4:4:4: no upsampling, rows decode independently
};

// pixel(x, y, out) fills the components of one pixel (3 for RGB, 1 grey, 4 CMYK).
inline std::vector<std::uint8_t> EncodeJpeg(
    int width, int height, const std::function<void(int, int, std::uint8_t*)>& pixel,
    JpegOptions options = {}) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);  // an encoder failure in a test ends the test program
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = options.space == JCS_GRAYSCALE ? 1 : options.space == JCS_CMYK ? 4 : 3;
    info.in_color_space = options.space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (options.fullChroma)
        for (int c = 0; c < info.num_components; ++c)
            info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    if (options.progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * info.input_components);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x) pixel(x, y, row.data() + x * info.input_components);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> file(out, out + outSize);
    std::free(out);
    return file;
}

// A picture with something in it: diagonal colour ramps.
inline std::vector<std::uint8_t> RampJpeg(int width, int height, JpegOptions options = {}) {
    return EncodeJpeg(
        width, height,
        [](int x, int y, std::uint8_t* p) {
            p[0] = static_cast<std::uint8_t>(x * 3);
            p[1] = static_cast<std::uint8_t>(y * 5);
            p[2] = static_cast<std::uint8_t>((x + y) * 2);
        },
        options);
}

// Offset of the first byte after the marker FF <code> found at or after from, or npos.
inline std::size_t FindMarker(const std::vector<std::uint8_t>& file, std::uint8_t code,
                              std::size_t from = 0) {
    for (std::size_t i = from; i + 1 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == code) return i + 2;
    return static_cast<std::size_t>(-1);
}

// Rewrites the picture size declared in the SOF0/SOF2 header.
inline void PatchSize(std::vector<std::uint8_t>& file, int width, int height) {
    std::size_t sof = FindMarker(file, 0xC0);
    if (sof == static_cast<std::size_t>(-1)) sof = FindMarker(file, 0xC2);
    // length(2) precision(1) height(2) width(2)
    file[sof + 3] = static_cast<std::uint8_t>(height >> 8);
    file[sof + 4] = static_cast<std::uint8_t>(height);
    file[sof + 5] = static_cast<std::uint8_t>(width >> 8);
    file[sof + 6] = static_cast<std::uint8_t>(width);
}

// file with an APP1 EXIF segment after its SOI that holds only the orientation tag (1..8), as a
// camera writes it for a photo taken with the camera turned; in either byte order.
inline std::vector<std::uint8_t> WithExifOrientation(const std::vector<std::uint8_t>& file,
                                                     int orientation, bool littleEndian = false) {
    const auto o = static_cast<std::uint8_t>(orientation);
    const std::vector<std::uint8_t> exif =
        littleEndian
            ? std::vector<std::uint8_t>{'I',  'I',  0x2A, 0, 8, 0, 0, 0,  // first IFD at 8
                                        1,    0,                          // one entry
                                        0x12, 0x01, 3,    0, 1, 0, 0, 0,  // Orientation, SHORT, 1
                                        o,    0,    0,    0, 0, 0, 0, 0}  // no next IFD
            : std::vector<std::uint8_t>{'M', 'M', 0, 0x2A, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0,
                                        3,   0,   0, 0,    1, 0, o, 0, 0, 0, 0,    0,    0};
    const std::size_t length = 2 + 6 + exif.size();
    const std::uint8_t head[] = {0xFF,
                                 0xD8,  // SOI
                                 0xFF,
                                 0xE1,
                                 static_cast<std::uint8_t>(length >> 8),
                                 static_cast<std::uint8_t>(length),
                                 'E',
                                 'x',
                                 'i',
                                 'f',
                                 0,
                                 0};
    const std::size_t rest = file.size() > 2 ? file.size() - 2 : 0;
    // Sized once: growing the vector piece by piece trips a false warning of GCC 12.
    std::vector<std::uint8_t> out(sizeof head + exif.size() + rest);
    auto at = std::copy(std::begin(head), std::end(head), out.begin());
    at = std::copy(exif.begin(), exif.end(), at);
    std::copy(file.end() - static_cast<long>(rest), file.end(), at);
    return out;
}

}  // namespace samples
