#pragma once
// Photo files for the tests, made on the spot: pictures of coloured halves whose cut shows
// which part was kept, a JPEG tagged with an EXIF orientation, and headers of pictures too
// large to decode.
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "images/Bitmap.h"
#include "tests/images/PakSamples.h"

namespace samples {

// width x height: the middle square one colour, the rest (the sides a square cut drops) blue,
// so a wrong cut shows at the board's corners.
inline QImage Framed(int width, int height, QColor middle, bool alpha = false) {
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    const int side = std::min(width, height);
    const int left = (width - side) / 2, top = (height - side) / 2;
    for (int y = top; y < top + side; ++y)
        for (int x = left; x < left + side; ++x) image.setPixelColor(x, y, middle);
    return image;
}

inline void SavePicture(const QImage& image, const std::filesystem::path& path) {
    if (!image.save(QString::fromStdString(path.string()), nullptr, 95))
        throw std::runtime_error("cannot save " + path.string());
}

// A JPEG of image with an APP1 EXIF segment that holds only the orientation tag (1..8), as a
// camera writes it for a photo taken with the camera turned.
inline Bytes JpegWithOrientation(const QImage& image, int orientation) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    const Bytes exif = {0xFF, 0xE1, 0x00, 34,  // APP1, length 34 with itself
                        'E', 'x', 'i', 'f', 0, 0,
                        'M', 'M', 0x00, 0x2A, 0, 0, 0, 8,  // big-endian TIFF, first IFD at 8
                        0, 1,                                 // one entry
                        0x01, 0x12, 0, 3, 0, 0, 0, 1,         // Orientation, SHORT, count 1
                        0, static_cast<std::uint8_t>(orientation), 0, 0,
                        0, 0, 0, 0};  // no next IFD
    Bytes out(jpeg.begin(), jpeg.begin() + 2);  // SOI
    out.insert(out.end(), exif.begin(), exif.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

// A small JPEG whose header claims width x height: refused on its header or not at all.
inline Bytes JpegClaiming(std::uint16_t width, std::uint16_t height) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    Bytes out(jpeg.begin(), jpeg.end());
    for (std::size_t i = 2; i + 8 < out.size(); ++i)
        if (out[i] == 0xFF && out[i + 1] == 0xC0) {  // the frame header: height, then width
            out[i + 5] = static_cast<std::uint8_t>(height >> 8);
            out[i + 6] = static_cast<std::uint8_t>(height);
            out[i + 7] = static_cast<std::uint8_t>(width >> 8);
            out[i + 8] = static_cast<std::uint8_t>(width);
            break;
        }
    return out;
}

// A 1x1 GIF animation of two frames: red, then blue.
inline Bytes RedThenBlueGif() {
    Bytes out = ToBytes("GIF89a");
    out.insert(out.end(), {1, 0, 1, 0, 0x80, 0, 0,  // 1x1, a global table of two colours
                           0xFF, 0, 0, 0, 0, 0xFF});
    // Each frame: 100 ms, then the pixel in colour 0 or 1, LZW-coded as clear, index, end.
    for (const std::uint8_t code : {0x44, 0x4C})
        out.insert(out.end(), {0x21, 0xF9, 4, 0, 10, 0, 0, 0,
                               0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0,
                               2, 2, code, 1, 0});
    out.push_back(0x3B);
    return out;
}

// The headers of a 24-bit BMP of width x height with no pixels after them: a reader learns
// the size before it decodes anything.
inline Bytes BmpHeader(std::int32_t width, std::int32_t height) {
    Bytes out = {'B', 'M'};
    PutLe32(out, 54);  // file size: the pixels are missing
    PutLe32(out, 0);
    PutLe32(out, 54);  // pixel offset
    PutLe32(out, 40);
    PutLe32(out, width);
    PutLe32(out, height);
    out.insert(out.end(), {1, 0, 24, 0});
    for (int i = 0; i < 6; ++i) PutLe32(out, 0);
    return out;
}

}  // namespace samples
