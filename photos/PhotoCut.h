#pragma once
// The player's own pictures, read with Qt and cut the way the board shows them: the middle
// square at 420 x 420 and at the 105 x 105 miniature, and a set's choice picture of 89 x 89
// thumbnails. The game and the pack maker cut alike, here. Only regular files are opened, and
// everything here may run on any thread.
#include <QImage>
#include <QString>

#include <stdexcept>
#include <string>
#include <vector>

#include "images/Bitmap.h"

namespace photos {

inline constexpr int kBoardSide = 420;
inline constexpr int kMiniSide = 105;

// Why a picture cannot be used: each front words it in its own language.
enum class PhotoFault {
    Unreadable,  // missing or no permission
    NotAPicture,
    Damaged,
    TooLarge,    // past the limits that keep a decoded picture from exhausting memory
    // Not a regular file, so never opened for reading: a pipe would wait for a writer for good,
    // and opening a device may do anything.
    Pipe,
    Device,
    Socket,
    Folder,
};

class PhotoError : public std::runtime_error {
public:
    PhotoError(PhotoFault fault, const std::string& message)
        : std::runtime_error(message), fault_(fault) {}
    PhotoFault Fault() const { return fault_; }

private:
    PhotoFault fault_;
};

// Reads a picture in any format Qt reads (an animation's first frame), turned upright as its
// EXIF orientation says, transparent parts black, as RGB888. Refuses pictures larger than the
// JPEG decoder's limits before decoding them; a JPEG past them is decoded at a half, a quarter
// or an eighth of its size instead, when that is within them and still twice the board. Throws
// PhotoError; what() names the file.
QImage ReadPicture(const QString& path);
// The same, decoded only as large as a square of side needs: a JPEG at the smallest of a half,
// a quarter and an eighth that leaves its shorter side at least side (the decoder scales as it
// decodes), an SVG rendered with its shorter side at side; other formats whole.
QImage ReadPicture(const QString& path, int side);
// The thumbnail of the choice picture, kThumbSide square, read from the file.
QImage ReadThumbnail(const QString& path);
// The middle square of image, scaled smoothly to side, as RGB888.
QImage SquareCut(const QImage& image, int side);

// A picture as the board shows it and as its miniature.
struct CutPicture {
    QImage board;
    QImage miniature;
};
CutPicture CutForBoard(const QImage& picture);
// Both, read from the file at the size the board needs.
CutPicture ReadForBoard(const QString& path);

// Black, with the thumbnails of up to six boards in two columns and three rows like the
// built-in sets; the places of missing pictures stay black.
QImage ChoicePicture(const std::vector<QImage>& boards);

// Copies between Qt's images and the game's bitmaps (RGB).
Bitmap ToBitmap(const QImage& image);
// A view of bitmap's pixels, valid while bitmap is unchanged.
QImage ViewOf(const Bitmap& bitmap);

}  // namespace photos
