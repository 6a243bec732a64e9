#pragma once
// Photo files for the tests, made on the spot: pictures of coloured halves whose cut shows
// which part was kept, a JPEG tagged with an EXIF orientation, and headers of pictures too
// large to decode.
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QString>

#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <zlib.h>

#include "images/Bitmap.h"
#include "tests/images/JpegSamples.h"
#include "tests/images/PakSamples.h"
#include "tests/support/PeakMemory.h"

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

// A JPEG of image tagged with an EXIF orientation (1..8).
inline Bytes JpegWithOrientation(const QImage& image, int orientation, bool littleEndian = false) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return WithExifOrientation(Bytes(jpeg.begin(), jpeg.end()), orientation, littleEndian);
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

// A progressive JPEG of 16x16 pixels whose header claims width x height: what it lacks is
// decoded as grey, over buffers for the whole declared picture.
inline Bytes ProgressiveJpegClaiming(int width, int height) {
    Bytes file = RampJpeg(16, 16, {.progressive = true});
    PatchSize(file, width, height);
    return file;
}

// A 1x1 GIF animation of two frames: red, then blue.
inline Bytes RedThenBlueGif() {
    Bytes out = ToBytes("GIF89a");
    out.insert(out.end(), {1, 0, 1, 0, 0x80, 0, 0,  // 1x1, a global table of two colours
                           0xFF, 0, 0, 0, 0, 0xFF});
    // Each frame: 100 ms, then the pixel in colour 0 or 1, LZW-coded as clear, index, end.
    for (const std::uint8_t code : {0x44, 0x4C})
        out.insert(out.end(), {0x21, 0xF9, 4, 0, 10, 0, 0, 0, 0x2C, 0, 0, 0,
                               0,    1,    0, 1, 0,  0, 2, 2, code, 1, 0});
    out.push_back(0x3B);
    return out;
}

inline void PutBe32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A PNG of image with the chunks given (type, data) put right after its header, each with its
// CRC: a reader takes them as the file's own.
inline Bytes PngWithChunks(const QImage& image,
                           const std::vector<std::pair<std::string, Bytes>>& chunks) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    constexpr std::size_t kAfterHeader = 8 + 12 + 13;  // the signature, then IHDR
    Bytes out(png.begin(), png.begin() + kAfterHeader);
    for (const auto& [type, data] : chunks) {
        PutBe32(out, static_cast<std::uint32_t>(data.size()));
        const std::size_t typeAt = out.size();
        out.insert(out.end(), type.begin(), type.end());
        out.insert(out.end(), data.begin(), data.end());
        PutBe32(out, static_cast<std::uint32_t>(
                         ::crc32(0, out.data() + typeAt, static_cast<uInt>(4 + data.size()))));
    }
    out.insert(out.end(), png.begin() + kAfterHeader, png.end());
    return out;
}

// The data of a compressed chunk (zTXt or iCCP): a name, the compression method, then bytes
// letters deflated, which a reader inflates back.
inline Bytes DeflatedChunk(const std::string& name, std::size_t bytes) {
    const std::string text(bytes, 'a');
    uLongf size = ::compressBound(static_cast<uLong>(bytes));
    Bytes packed(size);
    ::compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(text.data()),
                static_cast<uLong>(bytes), 9);
    packed.resize(size);
    Bytes out(name.begin(), name.end());
    out.insert(out.end(), {0, 0});
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

// The same, gzipped, as an .svgz is.
inline Bytes Gzipped(const std::string& text) {
    z_stream stream{};
    ::deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    Bytes out(::deflateBound(&stream, static_cast<uLong>(text.size())) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    ::deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    ::deflateEnd(&stream);
    return out;
}

// An icon file (ICO) of the pictures given, each a PNG's bytes, in its directory in order; an
// entry of offsetOf's picture index instead of its own points at that one's bytes.
inline Bytes IconOf(const std::vector<Bytes>& pictures, std::vector<int> offsetOf = {}) {
    Bytes out = {0,
                 0,
                 1,
                 0,
                 static_cast<std::uint8_t>(pictures.size()),
                 static_cast<std::uint8_t>(pictures.size() >> 8)};
    std::vector<std::int32_t> offsets;
    std::int32_t at = static_cast<std::int32_t>(6 + 16 * pictures.size());
    for (const Bytes& picture : pictures) {
        offsets.push_back(at);
        at += static_cast<std::int32_t>(picture.size());
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::size_t from = i < offsetOf.size() ? static_cast<std::size_t>(offsetOf[i]) : i;
        out.insert(out.end(), {0, 0, 0, 0, 1, 0, 32, 0});  // 256 x 256, 32 bits
        PutLe32(out, static_cast<std::int32_t>(pictures[from].size()));
        PutLe32(out, offsets[from]);
    }
    for (const Bytes& picture : pictures) out.insert(out.end(), picture.begin(), picture.end());
    return out;
}

// An Apple icon file (ICNS) of the pictures given, each a PNG's bytes, as 256 x 256 elements.
inline Bytes IcnsOf(const std::vector<Bytes>& pictures) {
    Bytes out = {'i', 'c', 'n', 's'};
    std::size_t size = 8;
    for (const Bytes& picture : pictures) size += 8 + picture.size();
    PutBe32(out, static_cast<std::uint32_t>(size));
    for (const Bytes& picture : pictures) {
        out.insert(out.end(), {'i', 'c', '0', '8'});
        PutBe32(out, static_cast<std::uint32_t>(8 + picture.size()));
        out.insert(out.end(), picture.begin(), picture.end());
    }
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

// A named pipe, a character device, a socket and a folder, each named like a picture, made in
// dir; the socket stays bound while this lives. The device is a private /dev/null where the
// tests may make one (as root), else /dev/null itself, whose opens by others cannot be told apart.
class SpecialFiles {
public:
    explicit SpecialFiles(const std::filesystem::path& dir)
        : pipe(dir / "pipe.jpg"), socket(dir / "socket.jpg"), folder(dir / "folder.png") {
        if (::mkfifo(pipe.c_str(), 0600) != 0) throw std::runtime_error("no pipe");
        ownDevice = ::mknod((dir / "device.png").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
        device = ownDevice ? dir / "device.png" : std::filesystem::path("/dev/null");
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
        if (fd_ < 0 ||
            ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("no socket");
        std::filesystem::create_directory(folder);
    }
    ~SpecialFiles() { ::close(fd_); }
    SpecialFiles(const SpecialFiles&) = delete;
    SpecialFiles& operator=(const SpecialFiles&) = delete;

    std::filesystem::path pipe, device, socket, folder;
    bool ownDevice = false;

private:
    int fd_ = -1;
};

// Counts the opens of files while it lives (inotify), to show a file was never opened.
class OpenWatch {
public:
    explicit OpenWatch(const std::vector<std::filesystem::path>& files)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        for (const auto& f : files) ::inotify_add_watch(fd_, f.c_str(), IN_OPEN);
    }
    ~OpenWatch() { ::close(fd_); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    // Opens seen since the last call.
    int Opens() {
        int opens = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
            for (char* p = buffer; p < buffer + n;
                 p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
                ++opens;
        return opens;
    }

private:
    int fd_;
};

struct PeakGrowth {
    std::int64_t kilobytes;  // how far the high-water mark rose during the read
    bool succeeded;          // the read ended without an exception
};

// The test that a fresh process runs for PeakGrowthOfReading; its argument is the number of
// threads, 0 for a single picture's read, a space and the file.
inline constexpr char kPeakChildTest[] = "PeakMemoryChild.DISABLED_ReadsTheFileItIsGiven";

// The peak memory reading file adds, in a fresh run of this test program; with threads, the
// file is a folder whose pictures that many threads read at once, sharing one budget, as the
// game reads a folder.
inline PeakGrowth PeakGrowthOfReading(const std::filesystem::path& file,
                                      const std::filesystem::path& report, int threads = 0) {
    std::istringstream said(RunPeakChild(
        kPeakChildTest, std::to_string(threads) + " " + file.string(), report.string()));
    PeakGrowth peak{-1, false};
    if (!(said >> peak.kilobytes >> peak.succeeded))
        throw std::runtime_error("the reading process said nothing");
    return peak;
}

}  // namespace samples
