/*
 * Writes the generator's results to disk: pictures as JPEG or PNG, text byte for byte, and samples
 * as a mono PCM wave file. The four writers share no state and can be called in any order. Each
 * takes the finished data and a path, and throws std::runtime_error naming that path when the file
 * or Qt's save reports a failure.
 */
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <jpeglib.h>

#include "tools/artgen/Art.h"

namespace art {

void WriteJpeg(const QImage& image, const std::string& path, int quality) {
    // Tightly ordered R, G, B bytes are what the three JCS_RGB components below announce, so scan
    // lines can go to libjpeg as they are.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f) throw std::runtime_error("cannot write " + path);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f.get());
    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);  // baseline tables
    // Full-resolution colour: the tiles are small and their colours are what tells them apart.
    for (int c = 0; c < 3; ++c) {
        // Has to come after jpeg_set_defaults, which gives luma 2×2 sampling and so halves the
        // colour resolution.
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline itself, which is what ends this loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (std::ferror(f.get())) throw std::runtime_error("cannot write " + path);
}

void WritePng(const QImage& image, const std::string& path) {
    if (!image.save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("cannot write " + path);
}

void WriteText(const std::string& text, const std::string& path) {
    std::ofstream o(path, std::ios::binary);
    o << text;
    if (!o) throw std::runtime_error("cannot write " + path);
}

void WriteWave(const std::vector<double>& samples, int bits, const std::string& path) {
    std::vector<std::uint8_t> pcm;
    for (double v : samples) {
        v = std::clamp(v, -1.0, 1.0);
        // Eight-bit samples are unsigned around 128: -1 gives 1, 0 gives 128, 1 gives 255.
        if (bits == 8) {
            pcm.push_back(
                static_cast<std::uint8_t>(std::clamp(std::lround(128 + 127 * v), 0L, 255L)));
        } else {
            // Sixteen-bit samples are signed, 1 giving 32767 and -1 giving -32767, and go out low
            // byte first.
            const auto s = static_cast<std::int16_t>(std::lround(32767 * v));
            const auto u = static_cast<std::uint16_t>(s);
            pcm.push_back(static_cast<std::uint8_t>(u & 0xFF));
            pcm.push_back(static_cast<std::uint8_t>(u >> 8));
        }
    }
    std::ofstream o(path, std::ios::binary);
    auto le32 = [&o](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto le16 = [&o](std::uint16_t v) {
        o.put(static_cast<char>(v & 0xFF));
        o.put(static_cast<char>(v >> 8));
    };
    const auto bytes = static_cast<std::uint32_t>(pcm.size());
    o.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36.
    le32(36 + bytes);
    o.write("WAVEfmt ", 8);
    le32(16);
    le16(1);  // PCM
    le16(1);  // mono
    le32(kSampleRate);
    le32(static_cast<std::uint32_t>(kSampleRate * bits / 8));
    le16(static_cast<std::uint16_t>(bits / 8));
    le16(static_cast<std::uint16_t>(bits));
    o.write("data", 4);
    le32(bytes);
    o.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(pcm.size()));
    if (!o) throw std::runtime_error("cannot write " + path);
}

}  // namespace art
