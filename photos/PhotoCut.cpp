#include "photos/PhotoCut.h"

#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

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

}  // namespace

QImage ReadPicture(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(true);  // photos carry their orientation on the side
    reader.setAllocationLimit(kAllocationLimitMb);
    // Most formats tell their size from the header: a bomb is refused before any decoding.
    if (const QSize size = reader.size(); size.isValid() && TooLarge(size)) {
        const auto reduced = reader.format() == "jpeg" ? ReducedJpegSize(size) : std::nullopt;
        if (!reduced) throw TooLargeError(path, size);
        reader.setScaledSize(*reduced);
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
