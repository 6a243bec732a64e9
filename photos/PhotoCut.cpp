#include "photos/PhotoCut.h"

#include <QFile>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <system_error>

#include "board/SharedConstants.h"
#include "images/Jpeg.h"

namespace photos {
namespace {

bool TooLarge(QSize size) {
    const auto width = static_cast<std::uint64_t>(std::max(size.width(), 0));
    const auto height = static_cast<std::uint64_t>(std::max(size.height(), 0));
    return width > kMaxJpegSide || height > kMaxJpegSide || width * height * 3 > kMaxJpegRgbBytes;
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
    const char* what = fault == PhotoFault::Folder ? "a folder"
                       : fault == PhotoFault::Pipe ? "a named pipe"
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
    case QImageReader::DeviceError: return PhotoFault::Unreadable;
    case QImageReader::UnsupportedFormatError: return PhotoFault::NotAPicture;
    default: return PhotoFault::Damaged;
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
// is too large. The size asked for is a whole fraction, so the decoder's own output, at most
// one pixel larger, is what memory holds.
std::optional<QSize> ReducedJpegSize(QSize size) {
    int fraction = 1;
    while (fraction < 8 && std::min(size.width(), size.height()) / (fraction * 2) >= 2 * kBoardSide)
        fraction *= 2;
    const QSize reduced(size.width() / fraction, size.height() / fraction);
    if (TooLarge(reduced + QSize(1, 1))) return std::nullopt;
    return reduced;
}

// The size to decode a JPEG at for a square of side: the smallest fraction of it whose shorter
// side is still side, within the limits.
std::optional<QSize> JpegSizeFor(QSize size, int side) {
    int fraction = 1;
    while (fraction < 8 && std::min(size.width(), size.height()) / (fraction * 2) >= side)
        fraction *= 2;
    const auto reduced = [&size](int f) { return QSize(size.width() / f, size.height() / f); };
    while (fraction < 8 && TooLarge(reduced(fraction) + QSize(1, 1))) fraction *= 2;
    if (TooLarge(reduced(fraction) + QSize(1, 1))) return std::nullopt;
    return reduced(fraction);
}

}  // namespace

QImage ReadPicture(const QString& path) { return ReadPicture(path, 0); }

QImage ReadPicture(const QString& path, int side) {
    QFile file;
    OpenRegular(path, file);
    QImageReader reader(&file);
    reader.setAutoTransform(true);  // photos carry their orientation on the side
    reader.setAllocationLimit(kAllocationLimitMb);
    // Most formats tell their size from the header: a bomb is refused before any decoding.
    if (const QSize size = reader.size(); size.isValid()) {
        const QByteArray format = reader.format();
        std::optional<QSize> decoded = size;
        if (format == "svg" || format == "svgz") {
            // Drawn, not decoded: any size is as sharp, so exactly the one needed.
            if (side > 0) decoded = size.scaled(side, side, Qt::KeepAspectRatioByExpanding);
        } else if (format == "jpeg") {
            decoded = side > 0 ? JpegSizeFor(size, side)
                               : (TooLarge(size) ? ReducedJpegSize(size) : size);
        }
        if (!decoded || TooLarge(*decoded)) throw TooLargeError(path, size);
        if (*decoded != size) reader.setScaledSize(*decoded);
    }
    const QImage image = reader.read();
    if (image.isNull())
        throw PhotoError(FaultOf(reader.error()), Named(path, reader.errorString().toStdString()));
    if (TooLarge(image.size())) throw TooLargeError(path, image.size());
    return Opaque(image);
}

QImage SquareCut(const QImage& image, int side) {
    const int square = std::min(image.width(), image.height());
    const QImage middle = image.copy((image.width() - square) / 2, (image.height() - square) / 2,
                                     square, square);
    return middle.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB888);
}

CutPicture CutForBoard(const QImage& picture) {
    return {SquareCut(picture, kBoardSide), SquareCut(picture, kMiniSide)};
}

QImage ReadThumbnail(const QString& path) {
    return SquareCut(ReadPicture(path, kThumbSide), kThumbSide);
}

CutPicture ReadForBoard(const QString& path) { return CutForBoard(ReadPicture(path, kBoardSide)); }

QImage ChoicePicture(const std::vector<QImage>& boards) {
    QImage choice(kChoiceWidth, kChoiceHeight, QImage::Format_RGB888);
    choice.fill(Qt::black);
    for (std::size_t k = 0; k < boards.size() && k < kPicturesPerSet; ++k) {
        const QImage thumb = SquareCut(boards[k], kThumbSide);
        const int left = ThumbLeft(static_cast<int>(k) + 1);
        const int top = ThumbTop(static_cast<int>(k) + 1);
        for (int y = 0; y < kThumbSide; ++y)
            std::memcpy(choice.scanLine(top + y) + 3 * left, thumb.constScanLine(y), 3 * kThumbSide);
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
