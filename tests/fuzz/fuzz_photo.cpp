// Any bytes as a player's photo, read as the game reads it: the thumbnail, the board's cut and
// the whole picture. Each ends in a picture within the limits or a PhotoError, nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "board/SharedConstants.h"
#include "images/Jpeg.h"
#include "photos/PhotoCut.h"
#include "tests/fuzz/FuzzScratch.h"
#include "tests/fuzz/PictureReaders.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::StartPictureReaders(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // No suffix: the reader goes by the content alone.
    const QString path = QString::fromStdString((fuzz::Scratch() / "photo").string());
    fuzz::WriteFile(path.toStdString(), data, size);
    try {
        const QImage thumbnail = photos::ReadThumbnail(path);
        if (thumbnail.size() != QSize(kThumbSide, kThumbSide)) std::abort();
        const photos::CutPicture cut = photos::ReadForBoard(path);
        if (cut.board.size() != QSize(photos::kBoardSide, photos::kBoardSide)) std::abort();
        const QImage whole = photos::ReadPicture(path);
        if (whole.format() != QImage::Format_RGB888 ||
            static_cast<std::uint64_t>(whole.width()) * whole.height() * 3 > kMaxJpegRgbBytes)
            std::abort();
    } catch (const photos::PhotoError&) {
    }
    return 0;
}
