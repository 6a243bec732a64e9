#pragma once
// The player's own pictures, read with Qt and cut the way the board shows them: the middle
// square at 420 x 420 and at the 105 x 105 miniature, and a set's choice picture of 89 x 89
// thumbnails. The game and the pack maker cut alike, here. Only regular files are opened, and
// everything here may run on any thread.
#include <QImage>
#include <QString>

#include <cstdint>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

#include "images/Bitmap.h"
#include "photos/ReadBudget.h"

namespace photos {

inline constexpr int kBoardSide = 420;
inline constexpr int kMiniSide = 105;

// What no camera takes: a picture declaring more pixels is refused on its header.
inline constexpr std::uint64_t kMaxDeclaredPixels = 200'000'000;
// Files larger than this are refused before a byte is read.
inline constexpr std::int64_t kMaxPhotoFileBytes = 128ll * 1024 * 1024;
// How much one picture may add to the memory in use while it is read: the file, the JPEG
// decoder's buffers, the decoded picture and its copies together. The game's reads share one
// budget of this size, however many run at once.
inline constexpr std::size_t kPictureMemoryBudget = 256ull * 1024 * 1024;

// Why a picture cannot be used: each front words it in its own language.
enum class PhotoFault {
    Unreadable,  // missing or no permission
    NotAPicture,
    Damaged,
    TooLarge,  // past the limits that keep a decoded picture from exhausting memory
    // Not a regular file, so never opened for reading: a pipe would wait for a writer for good,
    // and opening a device may do anything.
    Pipe,
    Device,
    Socket,
    Folder,
    // A drawing that names other files or addresses: drawn from its own bytes or not at all.
    Elsewhere,
};

class PhotoError : public std::runtime_error {
public:
    PhotoError(PhotoFault fault, const std::string& message)
        : std::runtime_error(message), fault_(fault) {}
    PhotoFault Fault() const { return fault_; }

private:
    PhotoFault fault_;
};

// A read given up because its stop token was set: no fault of the file's, nothing to report.
class ReadStopped : public std::runtime_error {
public:
    ReadStopped() : std::runtime_error("picture reading stopped") {}
};

// Qt's image readers are held by one process-wide allocation limit, and the C library hands
// freed picture buffers back to the system: set once, at start, before the first picture is
// read.
void LimitPictureReaders();
// Memory the reads left in the C library's pools goes back to the system: after an opening.
void HandBackMemory();

// A file's name as the system spells it (bytes, any encoding), and as it is shown: bytes that
// are no UTF-8 replaced.
std::string LocalName(const QString& path);
QString ShownName(const std::string& file);

// Reads a picture in any format Qt reads (an animation's first frame), turned upright as its
// EXIF orientation says, transparent parts black, as RGB888. Refuses pictures larger than the
// JPEG decoder's limits before decoding them; a JPEG past them is decoded at a half, a quarter
// or an eighth of its size instead, when that is within them and still twice the board.
// With a side, decoded only as large as a square of side needs: a JPEG at the smallest of a
// half, a quarter and an eighth that leaves its shorter side at least side (the decoder scales
// as it decodes), an SVG rendered with its shorter side at side; other formats whole.
// JPEG files are decoded by the game's own decoder. Every read first takes its share of budget
// (a budget of its own when none is given) for what it will hold at once, and waits for it.
// A PNG's text and profile chunks never reach the decoder; an SVG is checked first
// (photos/SvgCheck.h). Throws PhotoError, whose what() names the file, or ReadStopped once stop
// is set: a JPEG looks at it as it decodes, other formats before and after.
QImage ReadPicture(const std::string& file, int side = 0, std::stop_token stop = {},
                   ReadBudget* budget = nullptr);
inline QImage ReadPicture(const QString& path, int side = 0, std::stop_token stop = {},
                          ReadBudget* budget = nullptr) {
    return ReadPicture(LocalName(path), side, stop, budget);
}
// The thumbnail of the choice picture, kThumbSide square (times scale), read from the file.
QImage ReadThumbnail(const std::string& file, std::stop_token stop = {}, int scale = 1,
                     ReadBudget* budget = nullptr);
inline QImage ReadThumbnail(const QString& path, std::stop_token stop = {}, int scale = 1) {
    return ReadThumbnail(LocalName(path), stop, scale);
}
// The middle square of image, scaled smoothly to side, as RGB888.
QImage SquareCut(const QImage& image, int side);

// A picture as the board shows it and as its miniature.
struct CutPicture {
    QImage board;
    QImage miniature;
};
// At scale, each side is scale times its own: a HiDPI board cut from the photo's own pixels.
CutPicture CutForBoard(const QImage& picture, int scale = 1);
// Both, read from the file at the size the board needs.
CutPicture ReadForBoard(const std::string& file, std::stop_token stop = {}, int scale = 1,
                        ReadBudget* budget = nullptr);
inline CutPicture ReadForBoard(const QString& path, std::stop_token stop = {}, int scale = 1) {
    return ReadForBoard(LocalName(path), stop, scale);
}

// Black, with the thumbnails of up to six boards in two columns and three rows like the
// built-in sets; the places of missing pictures stay black.
QImage ChoicePicture(const std::vector<QImage>& boards);

// Copies between Qt's images and the game's bitmaps (RGB).
Bitmap ToBitmap(const QImage& image);
// A view of bitmap's pixels, valid while bitmap is unchanged.
QImage ViewOf(const Bitmap& bitmap);

}  // namespace photos
