// Any bytes into DecodeJpeg: it draws or throws JpegError, nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "images/Jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bitmap bitmap(3, 2);
    try {
        DecodeJpeg({data, size}, bitmap);
        // Whatever decoded, the bitmap must be whole.
        if (bitmap.Data().size() != static_cast<std::size_t>(bitmap.Width()) * bitmap.Height() * 3)
            std::abort();
    } catch (const JpegError&) {
    }
    return 0;
}
