#include "photos/PhotoCut.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTransform>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <system_error>

#include "board/SharedConstants.h"
#include "images/Jpeg.h"
#include "photos/PngChunks.h"
#include "photos/SvgCheck.h"

namespace photos {
namespace {

bool TooLarge(std::uint64_t width, std::uint64_t height) {
    return width > kMaxJpegSide || height > kMaxJpegSide || width * height * 3 > kMaxJpegRgbBytes;
}

bool TooLarge(QSize size) {
    return TooLarge(static_cast<std::uint64_t>(std::max(size.width(), 0)),
                    static_cast<std::uint64_t>(std::max(size.height(), 0)));
}

// Formats that tell no size before decoding are held by Qt's own allocation limit, set to
// the largest picture the limits let through at 8 bytes a pixel (16-bit RGBA).
constexpr int kAllocationLimitMb = static_cast<int>(kMaxJpegRgbBytes / 3 * 8 / (1024 * 1024)) + 1;

std::string Named(const std::string& file, const std::string& why) {
    return "cannot read picture " + ShownName(file).toStdString() + ": " + why;
}

PhotoError TooLargeError(const std::string& file, QSize size) {
    return PhotoError(PhotoFault::TooLarge,
                      Named(file, "picture of " + std::to_string(size.width()) + "x" +
                                      std::to_string(size.height()) + " pixels is too large"));
}

PhotoError TooLargeError(const std::string& file, const std::string& what) {
    return PhotoError(PhotoFault::TooLarge, Named(file, what + " is too large"));
}

std::optional<PhotoFault> NotRegular(mode_t mode) {
    if (S_ISREG(mode)) return std::nullopt;
    if (S_ISDIR(mode)) return PhotoFault::Folder;
    if (S_ISFIFO(mode)) return PhotoFault::Pipe;
    if (S_ISSOCK(mode)) return PhotoFault::Socket;
    return PhotoFault::Device;
}

PhotoError NotRegularError(const std::string& file, PhotoFault fault) {
    const char* what = fault == PhotoFault::Folder   ? "a folder"
                       : fault == PhotoFault::Pipe   ? "a named pipe"
                       : fault == PhotoFault::Socket ? "a socket"
                                                     : "a device";
    return PhotoError(fault, Named(file, std::string("it is ") + what + ", not a file"));
}

PhotoError SystemError(const std::string& file, int error) {
    return PhotoError(PhotoFault::Unreadable,
                      Named(file, std::error_code(error, std::generic_category()).message()));
}

// A pipe, a device or a socket is never opened: stat first. The open itself does not block, in
// case a pipe took the file's place after the stat, and what was opened is looked at again.
// Opened by the name's bytes, whatever their encoding.
void OpenRegular(const std::string& name, QFile& file) {
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) throw SystemError(name, errno);
    if (const auto fault = NotRegular(st.st_mode)) throw NotRegularError(name, *fault);
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw SystemError(name, errno);
    std::optional<PhotoFault> fault = PhotoFault::Unreadable;
    const int error = ::fstat(fd, &st) == 0 ? 0 : errno;
    if (error == 0) fault = NotRegular(st.st_mode);
    // Named, so that the reader takes the format's hint from the suffix as it does for a path.
    file.setFileName(ShownName(name));
    if (fault || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (fault == PhotoFault::Unreadable) throw SystemError(name, error);
        if (fault) throw NotRegularError(name, *fault);
        throw PhotoError(PhotoFault::Unreadable, Named(name, file.errorString().toStdString()));
    }
}

PhotoFault FaultOf(QImageReader::ImageReaderError error) {
    switch (error) {
        case QImageReader::FileNotFoundError:
        case QImageReader::DeviceError:
            return PhotoFault::Unreadable;
        case QImageReader::UnsupportedFormatError:
            return PhotoFault::NotAPicture;
        default:
            return PhotoFault::Damaged;
    }
}

// Rows turned at a time: a picture's copies never live whole at once.
constexpr int kStripRows = 64;

// Transparent parts of a picture come out black, as they would on the black choice panel. The
// picture goes as its RGB copy is made: a 16-bit decode and its 8-bit copy are all that live at
// once, the premultiplied rows only a strip at a time.
QImage Opaque(QImage image) {
    if (!image.hasAlphaChannel()) return std::move(image).convertToFormat(QImage::Format_RGB888);
    QImage out(image.size(), QImage::Format_RGB888);
    if (out.isNull()) return out;
    for (int top = 0; top < image.height(); top += kStripRows) {
        const int rows = std::min(kStripRows, image.height() - top);
        const QImage pm = image.copy(0, top, image.width(), rows)
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < rows; ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(pm.constScanLine(y));
            uchar* o = out.scanLine(top + y);
            for (int x = 0; x < pm.width(); ++x) {
                o[3 * x] = static_cast<uchar>(qRed(in[x]));
                o[3 * x + 1] = static_cast<uchar>(qGreen(in[x]));
                o[3 * x + 2] = static_cast<uchar>(qBlue(in[x]));
            }
        }
    }
    return out;
}

// A camera's JPEG is often past the limits whole. The JPEG decoder can scale by 1/2, 1/4 or 1/8
// as it decodes, so such a photo is decoded at the smallest of those that still leaves its
// shorter side at least twice the board's; only what even that cannot bring within the limits
// is too large. The decoder rounds a fraction's size up, and that is what memory holds.
QSize Reduced(QSize size, int fraction) {
    return {(size.width() + fraction - 1) / fraction, (size.height() + fraction - 1) / fraction};
}

// The fraction to decode a JPEG at for a square of side: the smallest fraction of it whose
// shorter side is still side, within the limits; with no side, whole when that is within them.
std::optional<int> JpegFraction(QSize size, int side) {
    if (side <= 0) {
        if (!TooLarge(size)) return 1;
        side = 2 * kBoardSide;
    }
    int fraction = 1;
    while (fraction < 8 && std::min(size.width(), size.height()) / (fraction * 2) >= side)
        fraction *= 2;
    while (fraction < 8 && TooLarge(Reduced(size, fraction))) fraction *= 2;
    if (TooLarge(Reduced(size, fraction))) return std::nullopt;
    return fraction;
}

// An SVG is drawn, not decoded: any size is as sharp, so exactly the one needed, its shorter
// side at side. In 64 bits, since the ratio of its sides may be anything.
std::optional<QSize> SvgSizeFor(QSize size, int side) {
    if (side <= 0 || size.isEmpty()) return TooLarge(size) ? std::nullopt : std::optional(size);
    const auto width = static_cast<std::uint64_t>(size.width());
    const auto height = static_cast<std::uint64_t>(size.height());
    const auto s = static_cast<std::uint64_t>(side);
    const std::uint64_t drawnWidth = width < height ? s : width * s / height;
    const std::uint64_t drawnHeight = width < height ? height * s / width : s;
    if (TooLarge(drawnWidth, drawnHeight)) return std::nullopt;
    return QSize(static_cast<int>(drawnWidth), static_cast<int>(drawnHeight));
}

void StopPoint(const std::stop_token& stop) {
    if (stop.stop_requested()) throw ReadStopped();
}

// The game's own bitmap as a QImage that owns it, without a copy.
QImage Adopt(Bitmap bitmap) {
    if (bitmap.Empty()) return {};
    auto owned = std::make_unique<Bitmap>(std::move(bitmap));
    QImage image(
        owned->Row(0), owned->Width(), owned->Height(), static_cast<qsizetype>(owned->Stride()),
        QImage::Format_RGB888, [](void* b) { delete static_cast<Bitmap*>(b); }, owned.get());
    if (!image.isNull()) owned.release();
    return image;
}

// Turned as the EXIF orientation (1 to 8) says the camera was held.
QImage Upright(QImage image, int orientation) {
    const bool mirror = orientation == 2 || orientation == 3 || orientation == 7;
    const bool flip = orientation == 3 || orientation == 4 || orientation == 5;
    if (mirror || flip) image = std::move(image).mirrored(mirror, flip);
    if (orientation >= 5 && orientation <= 7) return image.transformed(QTransform().rotate(90));
    if (orientation == 8) return image.transformed(QTransform().rotate(270));
    return image;
}

bool IsJpeg(QFile& file) {
    return file.peek(3) == QByteArray("\xFF\xD8\xFF", 3);
}

constexpr std::size_t kMiB = 1024 * 1024;
// What a read holds besides its pictures: the reader's and the decoder's small buffers, Qt's
// own images around the read.
constexpr std::size_t kReadSlack = 8 * kMiB;
// The JPEG decoder's buffers on a first try: a baseline file needs a few rows; a progressive
// one refused within it is tried again with room for its whole-picture buffers.
constexpr std::size_t kJpegFirstCeiling = 16 * kMiB;

std::size_t Pixels(QSize size) {
    return static_cast<std::size_t>(std::max(size.width(), 0)) *
           static_cast<std::size_t>(std::max(size.height(), 0));
}

// What a picture decoded at size costs after the decode: its RGB copy next to the decode (or
// next to its turned copy), then the cut's middle square, scaled through 32 bits.
std::size_t AfterDecode(QSize decoded, std::size_t bytesPerPixel) {
    const std::size_t pixels = Pixels(decoded);
    const std::size_t side = static_cast<std::size_t>(std::min(decoded.width(), decoded.height()));
    const std::size_t strip =
        static_cast<std::size_t>(std::max(decoded.width(), 0)) * kStripRows * 8;
    return std::max(pixels * (bytesPerPixel + 3) + strip, pixels * 3 + side * side * 7);
}

// A read's share of the budget. A read that finds it needs more than it holds first lets go of
// what it read, so that what it holds while it waits is always counted.
class Reading {
public:
    explicit Reading(ReadBudget* budget)
        : own_(budget ? 0 : kPictureMemoryBudget), budget_(budget ? *budget : own_) {}
    std::size_t Capacity() const { return budget_.Capacity(); }
    std::size_t Held() const { return share_.Bytes(); }
    // Whether bytes are held, or as much as the whole budget.
    bool Holds(std::size_t bytes) const { return Held() >= std::min(bytes, Capacity()); }
    void Take(std::size_t bytes, const std::stop_token& stop) {
        share_.GiveBack();
        share_ = budget_.Take(bytes, stop);
        if (stop.stop_requested()) throw ReadStopped();
    }

private:
    ReadBudget own_;
    ReadBudget& budget_;
    ReadBudget::Share share_;
};

QByteArray ReadAll(const std::string& name, QFile& file) {
    if (!file.seek(0))
        throw PhotoError(PhotoFault::Unreadable, Named(name, file.errorString().toStdString()));
    QByteArray data(file.size(), Qt::Uninitialized);
    const qint64 got = file.read(data.data(), data.size());
    if (got < 0)
        throw PhotoError(PhotoFault::Unreadable, Named(name, file.errorString().toStdString()));
    data.truncate(got);
    return data;
}

std::span<const std::uint8_t> BytesOf(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()),
            static_cast<std::size_t>(data.size())};
}

// Through the game's own decoder, never Qt's: it scales as it decodes and holds its buffers
// to the share taken for them.
QImage ReadJpeg(const std::string& name, QFile& file, int side, const std::stop_token& stop,
                Reading& reading) {
    const auto fileBytes = static_cast<std::size_t>(file.size());
    reading.Take(fileBytes + kReadSlack + kJpegFirstCeiling, stop);
    QByteArray data = ReadAll(name, file);
    Bitmap bitmap;
    JpegHeader header;
    try {
        header = ReadJpegHeader(BytesOf(data));
        const QSize size(header.width, header.height);
        if (static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height) >
            kMaxDeclaredPixels)
            throw TooLargeError(name, size);
        const std::optional<int> fraction = JpegFraction(size, side);
        if (!fraction) throw TooLargeError(name, size);
        const std::size_t taken = fileBytes + kReadSlack + AfterDecode(Reduced(size, *fraction), 3);
        const std::size_t room = reading.Capacity() - std::min(reading.Capacity(), taken);
        // Whole-picture buffers of a progressive file: 64 coefficients of 2 bytes a block of
        // 8 x 8, for at most four components, at the declared size.
        const std::size_t coefficients = Pixels(size) * 8 + kJpegFirstCeiling;
        for (const std::size_t wanted : {kJpegFirstCeiling, coefficients}) {
            const std::size_t ceiling = std::max<std::size_t>(std::min(wanted, room), 1);
            if (!reading.Holds(taken + ceiling)) {
                data = QByteArray();
                reading.Take(taken + ceiling, stop);
                data = ReadAll(name, file);
            }
            try {
                DecodeJpegScaled(BytesOf(data), *fraction, ceiling, bitmap, stop);
                break;
            } catch (const JpegTooLarge&) {
                if (ceiling >= room || wanted == coefficients) throw;
            }
        }
    } catch (const JpegTooLarge&) {
        throw TooLargeError(name, QSize(header.width, header.height));
    } catch (const JpegStopped&) {
        throw ReadStopped();
    } catch (const JpegError& e) {
        // The signature was a JPEG's: what follows is damaged.
        throw PhotoError(PhotoFault::Damaged, Named(name, e.what()));
    }
    file.close();
    data = QByteArray();
    return Upright(Adopt(std::move(bitmap)), header.orientation);
}

// A PNG as its decoder sees it: the file without its text and profile chunks.
class PngWithoutText final : public QIODevice {
public:
    PngWithoutText(QFile& file, PngLayout layout) : file_(file), layout_(std::move(layout)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return static_cast<qint64>(layout_.keptBytes); }

protected:
    qint64 readData(char* data, qint64 max) override {
        qint64 done = 0;
        auto at = static_cast<std::uint64_t>(pos());
        std::uint64_t start = 0;
        for (const PngRange& range : layout_.kept) {
            if (done >= max) break;
            if (at < start + range.length) {
                const std::uint64_t into = at - start;
                const qint64 n =
                    std::min<qint64>(max - done, static_cast<qint64>(range.length - into));
                if (!file_.seek(static_cast<qint64>(range.offset + into))) return done ? done : -1;
                const qint64 got = file_.read(data + done, n);
                if (got <= 0) return done ? done : -1;
                done += got;
                at += static_cast<std::uint64_t>(got);
                if (got < n) break;
            }
            start += range.length;
        }
        return done;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile& file_;
    PngLayout layout_;
};

PngReadAt ReadAtOf(QFile& file) {
    const int fd = file.handle();
    return [fd](std::uint64_t offset, std::uint8_t* to, std::size_t n) {
        const ssize_t got = ::pread(fd, to, n, static_cast<off_t>(offset));
        return got < 0 ? std::size_t{0} : static_cast<std::size_t>(got);
    };
}

PngLayout PngLayoutOf(QFile& file) {
    return WalkPngChunks(static_cast<std::uint64_t>(file.size()), ReadAtOf(file));
}

// What one decoded pixel takes in the format the reader will decode to.
std::size_t BytesPerPixel(QImage::Format format) {
    if (format == QImage::Format_Invalid) return 8;  // the widest Qt decodes a photo to
    return std::max<std::size_t>(QImage::toPixelFormat(format).bitsPerPixel(), 8) / 8;
}

PhotoError SvgError(const std::string& name, SvgVerdict verdict) {
    switch (verdict) {
        case SvgVerdict::TooLarge:
            return TooLargeError(name, "drawing");
        case SvgVerdict::Elsewhere:
            return PhotoError(PhotoFault::Elsewhere,
                              Named(name, "the drawing refers to other files"));
        default:
            return PhotoError(PhotoFault::Damaged, Named(name, "the drawing is damaged"));
    }
}

// An SVG's text, inflated when it is an .svgz, no longer than the drawings we draw.
QByteArray SvgText(const std::string& name, QFile& file) {
    if (file.size() > static_cast<qint64>(kMaxSvgBytes)) throw SvgError(name, SvgVerdict::TooLarge);
    QByteArray text = ReadAll(name, file);
    if (!IsGzip(text)) return text;
    bool damaged = false;
    std::optional<QByteArray> inflated = InflateSvgz(text, kMaxSvgBytes, damaged);
    if (!inflated) throw SvgError(name, damaged ? SvgVerdict::Damaged : SvgVerdict::TooLarge);
    return *std::move(inflated);
}

// Drawn from the checked text alone: Qt's reader sees neither the file nor its folder. The
// share is guessed from the file's size first (an .svgz may inflate to anything: the whole
// budget), and taken again once the text tells what the drawing needs.
QImage ReadSvg(const std::string& name, QFile& file, int side, const std::stop_token& stop,
               Reading& reading) {
    const auto fileBytes = static_cast<std::size_t>(file.size());
    const bool gzip = IsGzip(file.peek(2));
    reading.Take(gzip ? reading.Capacity() : fileBytes * 40 + kReadSlack, stop);
    for (int attempt = 0;; ++attempt) {
        QByteArray text = SvgText(name, file);
        const SvgCheck check = CheckSvg(text);
        if (check.verdict != SvgVerdict::Fine) throw SvgError(name, check.verdict);
        QBuffer buffer(&text);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "svg");
        const QSize size = reader.size();
        const std::optional<QSize> drawn = size.isValid() ? SvgSizeFor(size, side) : std::nullopt;
        if (size.isValid() && (!drawn || TooLarge(*drawn))) throw TooLargeError(name, size);
        // The parsed drawing, about a kilobyte an element, and its embedded pictures decoded.
        const std::size_t tree = static_cast<std::size_t>(text.size()) * 3 +
                                 check.drawnElements * 1024 + check.embeddedPixels * 16;
        const QSize target = drawn ? *drawn : QSize(kMaxJpegSide, kMaxJpegSide);
        const std::size_t needed = tree + kReadSlack + AfterDecode(target, 4);
        if (attempt == 0 && !reading.Holds(needed)) {
            reader.setDevice(nullptr);
            buffer.close();
            text = QByteArray();
            reading.Take(needed, stop);
            continue;
        }
        if (drawn && *drawn != size) reader.setScaledSize(*drawn);
        QImage image = reader.read();
        StopPoint(stop);
        if (image.isNull())
            throw PhotoError(FaultOf(reader.error()),
                             Named(name, reader.errorString().toStdString()));
        if (TooLarge(image.size())) throw TooLargeError(name, image.size());
        return Opaque(std::move(image));
    }
}

QImage ReadWith(const std::string& name, QImageReader& reader, std::size_t fileBytes,
                const std::stop_token& stop, Reading& reading) {
    reader.setAutoTransform(true);  // photos carry their orientation on the side
    // Most formats tell their size from the header: a bomb is refused before any decoding.
    const QSize size = reader.size();
    if (size.isValid() && TooLarge(size)) throw TooLargeError(name, size);
    // One that does not may take as much as Qt's allocation limit lets it.
    reading.Take(size.isValid() ? fileBytes + kReadSlack +
                                      AfterDecode(size, BytesPerPixel(reader.imageFormat()))
                                : reading.Capacity(),
                 stop);
    QImage image = reader.read();
    StopPoint(stop);
    if (image.isNull())
        throw PhotoError(FaultOf(reader.error()), Named(name, reader.errorString().toStdString()));
    if (TooLarge(image.size())) throw TooLargeError(name, image.size());
    return Opaque(std::move(image));
}

// The picture, read within a share of budget that reading holds until the caller has cut it.
QImage ReadShared(const std::string& name, int side, const std::stop_token& stop,
                  Reading& reading) {
    StopPoint(stop);
    QFile file;
    OpenRegular(name, file);
    if (file.size() > kMaxPhotoFileBytes)
        throw PhotoError(
            PhotoFault::TooLarge,
            Named(name, "file of " + std::to_string(file.size()) + " bytes is too large"));
    const auto fileBytes = static_cast<std::size_t>(file.size());
    if (IsJpeg(file)) return Opaque(ReadJpeg(name, file, side, stop, reading));
    const QByteArray start = file.peek(static_cast<qint64>(kPngSignatureBytes));
    if (IsPng({reinterpret_cast<const std::uint8_t*>(start.constData()),
               static_cast<std::size_t>(start.size())})) {
        PngLayout layout = PngLayoutOf(file);
        if (layout.tooManyChunks) throw TooLargeError(name, "file of so many chunks");
        PngWithoutText png(file, std::move(layout));
        QImageReader reader(&png, "png");
        return ReadWith(name, reader, 0, stop, reading);
    }
    const QByteArray head = file.peek(static_cast<qint64>(kIconHeaderBytes));
    if (IsIcon({reinterpret_cast<const std::uint8_t*>(head.constData()),
                static_cast<std::size_t>(head.size())})) {
        const IconPngs pngs = WalkIconPngs(static_cast<std::uint64_t>(file.size()), ReadAtOf(file));
        if (pngs.tooManyChunks) throw TooLargeError(name, "file of so many chunks");
        if (pngs.Refused()) throw TooLargeError(name, "text inside the icon");
    }
    QImageReader reader(&file);
    const QByteArray format = reader.format();
    if (format == "svg" || format == "svgz") return ReadSvg(name, file, side, stop, reading);
    return ReadWith(name, reader, fileBytes, stop, reading);
}

}  // namespace

void LimitPictureReaders() {
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    // A fixed threshold: every picture buffer is mapped on its own and unmapped when freed,
    // where the C library's sliding one would keep it in a pool after the first of its size.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
}

void HandBackMemory() {
    malloc_trim(0);
}

std::string LocalName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString ShownName(const std::string& file) {
    // Qt decodes names as UTF-8 on Linux: a byte that is none comes out as U+FFFD.
    return QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()));
}

QImage ReadPicture(const std::string& file, int side, std::stop_token stop, ReadBudget* budget) {
    Reading reading(budget);
    return ReadShared(file, side, stop, reading);
}

QImage SquareCut(const QImage& image, int side) {
    const int square = std::min(image.width(), image.height());
    const QImage middle =
        image.copy((image.width() - square) / 2, (image.height() - square) / 2, square, square);
    return middle.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB888);
}

CutPicture CutForBoard(const QImage& picture, int scale) {
    return {SquareCut(picture, kBoardSide * scale), SquareCut(picture, kMiniSide * scale)};
}

QImage ReadThumbnail(const std::string& file, std::stop_token stop, int scale, ReadBudget* budget) {
    Reading reading(budget);
    return SquareCut(ReadShared(file, kThumbSide * scale, stop, reading), kThumbSide * scale);
}

CutPicture ReadForBoard(const std::string& file, std::stop_token stop, int scale,
                        ReadBudget* budget) {
    Reading reading(budget);
    return CutForBoard(ReadShared(file, kBoardSide * scale, stop, reading), scale);
}

QImage ChoicePicture(const std::vector<QImage>& boards) {
    QImage choice(kChoiceWidth, kChoiceHeight, QImage::Format_RGB888);
    choice.fill(Qt::black);
    for (std::size_t k = 0; k < boards.size() && k < kPicturesPerSet; ++k) {
        const QImage thumb = SquareCut(boards[k], kThumbSide);
        const int left = ThumbLeft(static_cast<int>(k) + 1);
        const int top = ThumbTop(static_cast<int>(k) + 1);
        for (int y = 0; y < kThumbSide; ++y)
            std::memcpy(choice.scanLine(top + y) + 3 * left, thumb.constScanLine(y),
                        3 * kThumbSide);
    }
    return choice;
}

Bitmap ToBitmap(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    Bitmap bitmap(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(bitmap.Row(y), rgb.constScanLine(y), bitmap.Stride());
    return bitmap;
}

QImage ViewOf(const Bitmap& bitmap) {
    if (bitmap.Empty()) return {};
    return QImage(bitmap.Row(0), bitmap.Width(), bitmap.Height(),
                  static_cast<qsizetype>(bitmap.Stride()), QImage::Format_RGB888);
}

}  // namespace photos
