#include "photos/PhotoCut.h"

#include <QFile>
#include <QImageReader>
#include <QTransform>

#include <fcntl.h>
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

std::string Named(const QString& path, const std::string& why) {
    return "cannot read picture " + path.toStdString() + ": " + why;
}

PhotoError TooLargeError(const QString& path, QSize size) {
    return PhotoError(PhotoFault::TooLarge,
                      Named(path, "picture of " + std::to_string(size.width()) + "x" +
                                      std::to_string(size.height()) + " pixels is too large"));
}

std::optional<PhotoFault> NotRegular(mode_t mode) {
    if (S_ISREG(mode)) return std::nullopt;
    if (S_ISDIR(mode)) return PhotoFault::Folder;
    if (S_ISFIFO(mode)) return PhotoFault::Pipe;
    if (S_ISSOCK(mode)) return PhotoFault::Socket;
    return PhotoFault::Device;
}

PhotoError NotRegularError(const QString& path, PhotoFault fault) {
    const char* what = fault == PhotoFault::Folder   ? "a folder"
                       : fault == PhotoFault::Pipe   ? "a named pipe"
                       : fault == PhotoFault::Socket ? "a socket"
                                                     : "a device";
    return PhotoError(fault, Named(path, std::string("it is ") + what + ", not a file"));
}

PhotoError SystemError(const QString& path, int error) {
    return PhotoError(PhotoFault::Unreadable,
                      Named(path, std::error_code(error, std::generic_category()).message()));
}

// A pipe, a device or a socket is never opened: stat first. The open itself does not block, in
// case a pipe took the file's place after the stat, and what was opened is looked at again.
void OpenRegular(const QString& path, QFile& file) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) throw SystemError(path, errno);
    if (const auto fault = NotRegular(st.st_mode)) throw NotRegularError(path, *fault);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw SystemError(path, errno);
    std::optional<PhotoFault> fault = PhotoFault::Unreadable;
    const int error = ::fstat(fd, &st) == 0 ? 0 : errno;
    if (error == 0) fault = NotRegular(st.st_mode);
    // Named, so that the reader takes the format's hint from the suffix as it does for a path.
    file.setFileName(path);
    if (fault || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (fault == PhotoFault::Unreadable) throw SystemError(path, error);
        if (fault) throw NotRegularError(path, *fault);
        throw PhotoError(PhotoFault::Unreadable, Named(path, file.errorString().toStdString()));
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

// Transparent parts of a picture come out black, as they would on the black choice panel.
QImage Opaque(const QImage& image) {
    if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB888);
    const QImage pm = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(pm.size(), QImage::Format_RGB888);
    for (int y = 0; y < pm.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(pm.constScanLine(y));
        uchar* o = out.scanLine(y);
        for (int x = 0; x < pm.width(); ++x) {
            o[3 * x] = static_cast<uchar>(qRed(in[x]));
            o[3 * x + 1] = static_cast<uchar>(qGreen(in[x]));
            o[3 * x + 2] = static_cast<uchar>(qBlue(in[x]));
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

// Through the game's own decoder, never Qt's: it scales as it decodes and holds its buffers
// to what the memory budget leaves after the file and the decoded picture.
QImage ReadJpeg(const QString& path, QFile& file, int side, const std::stop_token& stop) {
    QByteArray data(file.size(), Qt::Uninitialized);
    const qint64 got = file.read(data.data(), data.size());
    if (got < 0)
        throw PhotoError(PhotoFault::Unreadable, Named(path, file.errorString().toStdString()));
    data.truncate(got);
    file.close();
    const std::span<const std::uint8_t> bytes(
        reinterpret_cast<const std::uint8_t*>(data.constData()),
        static_cast<std::size_t>(data.size()));
    Bitmap bitmap;
    JpegHeader header;
    try {
        header = ReadJpegHeader(bytes);
        const QSize size(header.width, header.height);
        if (static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height) >
            kMaxDeclaredPixels)
            throw TooLargeError(path, size);
        const std::optional<int> fraction = JpegFraction(size, side);
        if (!fraction) throw TooLargeError(path, size);
        const QSize decoded = Reduced(size, *fraction);
        const std::size_t output = static_cast<std::size_t>(decoded.width()) *
                                   static_cast<std::size_t>(decoded.height()) * 3;
        // What libjpeg keeps outside its pools, Qt's own images around the read.
        constexpr std::size_t kSlack = 16ull * 1024 * 1024;
        const std::size_t taken = static_cast<std::size_t>(data.size()) + output + kSlack;
        const std::size_t ceiling = taken < kPictureMemoryBudget ? kPictureMemoryBudget - taken : 1;
        DecodeJpegScaled(bytes, *fraction, ceiling, bitmap, stop);
    } catch (const JpegTooLarge&) {
        throw TooLargeError(path, QSize(header.width, header.height));
    } catch (const JpegStopped&) {
        throw ReadStopped();
    } catch (const JpegError& e) {
        // The signature was a JPEG's: what follows is damaged.
        throw PhotoError(PhotoFault::Damaged, Named(path, e.what()));
    }
    data = QByteArray();
    return Upright(Adopt(std::move(bitmap)), header.orientation);
}

}  // namespace

void LimitPictureReaders() {
    QImageReader::setAllocationLimit(kAllocationLimitMb);
}

QImage ReadPicture(const QString& path, int side, std::stop_token stop) {
    StopPoint(stop);
    QFile file;
    OpenRegular(path, file);
    if (file.size() > kMaxPhotoFileBytes)
        throw PhotoError(
            PhotoFault::TooLarge,
            Named(path, "file of " + std::to_string(file.size()) + " bytes is too large"));
    if (IsJpeg(file)) return Opaque(ReadJpeg(path, file, side, stop));
    QImageReader reader(&file);
    reader.setAutoTransform(true);  // photos carry their orientation on the side
    // Most formats tell their size from the header: a bomb is refused before any decoding.
    if (const QSize size = reader.size(); size.isValid()) {
        const QByteArray format = reader.format();
        std::optional<QSize> decoded = size;
        if (format == "svg" || format == "svgz") decoded = SvgSizeFor(size, side);
        if (!decoded || TooLarge(*decoded)) throw TooLargeError(path, size);
        if (*decoded != size) reader.setScaledSize(*decoded);
    }
    const QImage image = reader.read();
    StopPoint(stop);
    if (image.isNull())
        throw PhotoError(FaultOf(reader.error()), Named(path, reader.errorString().toStdString()));
    if (TooLarge(image.size())) throw TooLargeError(path, image.size());
    return Opaque(image);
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

QImage ReadThumbnail(const QString& path, std::stop_token stop, int scale) {
    return SquareCut(ReadPicture(path, kThumbSide * scale, stop), kThumbSide * scale);
}

CutPicture ReadForBoard(const QString& path, std::stop_token stop, int scale) {
    return CutForBoard(ReadPicture(path, kBoardSide * scale, stop), scale);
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
