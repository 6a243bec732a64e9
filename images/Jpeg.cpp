#include "images/Jpeg.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>


namespace {

// A progressive file may hold any number of scans, each decoded over the whole picture;
// real pictures have a dozen at most.
constexpr int kMaxScans = 1000;
// Whole-picture buffers libjpeg may allocate for progressive files.
constexpr long kMaxDecoderMemory = 256L * 1024 * 1024;

// libjpeg is C: its errors leave through longjmp back into the small C-style functions
// below, which only hold trivially destructible state. Exceptions are thrown afterwards.
struct Decoder {
    jpeg_decompress_struct info;
    jpeg_error_mgr errorManager;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

Decoder* DecoderOf(j_common_ptr info) {
    // The error manager is a member of Decoder; find the whole from it.
    auto* bytes = reinterpret_cast<char*>(info->err) - offsetof(Decoder, errorManager);
    return reinterpret_cast<Decoder*>(bytes);
}

void OnError(j_common_ptr info) {
    Decoder* decoder = DecoderOf(info);
    (*info->err->format_message)(info, decoder->message);
    std::longjmp(decoder->jump, 1);
}

// Warnings (corrupt or missing data the decoder passes over) are ignored.
void OnMessage(j_common_ptr, int) {}
void OnOutput(j_common_ptr) {}

void OnProgress(j_common_ptr info) {
    auto* dinfo = reinterpret_cast<j_decompress_ptr>(info);
    if (dinfo->input_scan_number > kMaxScans) {
        Decoder* decoder = DecoderOf(info);
        std::snprintf(decoder->message, sizeof decoder->message, "too many scans");
        std::longjmp(decoder->jump, 1);
    }
}

bool ReadHeader(Decoder* d, const unsigned char* data, unsigned long size) {
    if (setjmp(d->jump)) return false;
    jpeg_create_decompress(&d->info);
    d->info.mem->max_memory_to_use = kMaxDecoderMemory;
    d->info.progress = &d->progress;
    jpeg_mem_src(&d->info, data, size);
    jpeg_read_header(&d->info, TRUE);
    switch (d->info.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_RGB:
    case JCS_YCbCr:
        d->info.out_color_space = JCS_RGB;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        // libjpeg has no CMYK to RGB conversion; we do it row by row.
        d->info.out_color_space = JCS_CMYK;
        break;
    default:
        std::snprintf(d->message, sizeof d->message, "unsupported colour space");
        return false;
    }
    jpeg_calc_output_dimensions(&d->info);
    return true;
}

void CmykToRgb(const std::uint8_t* cmyk, std::uint8_t* rgb, unsigned width, bool inverted) {
    for (unsigned x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        // Adobe writes the channels inverted.
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        rgb[0] = static_cast<std::uint8_t>(c * k / 255);
        rgb[1] = static_cast<std::uint8_t>(m * k / 255);
        rgb[2] = static_cast<std::uint8_t>(y * k / 255);
    }
}

bool DecodeRows(Decoder* d, std::uint8_t* pixels, std::size_t stride, std::uint8_t* cmykRow) {
    if (setjmp(d->jump)) return false;
    jpeg_start_decompress(&d->info);
    const JDIMENSION height = d->info.output_height;
    while (d->info.output_scanline < height) {
        const JDIMENSION y = d->info.output_scanline;
        JDIMENSION read = 0;
        if (cmykRow) {
            JSAMPROW row = cmykRow;
            read = jpeg_read_scanlines(&d->info, &row, 1);
            if (read == 1)
                CmykToRgb(cmykRow, pixels + y * stride, d->info.output_width,
                          d->info.saw_Adobe_marker);
        } else {
            JSAMPROW rows[16];
            JDIMENSION count = 0;
            while (count < 16 && y + count < height) {
                rows[count] = pixels + (y + count) * stride;
                ++count;
            }
            read = jpeg_read_scanlines(&d->info, rows, count);
        }
        // A memory source never suspends; no progress means the decoder gave up.
        if (read == 0) break;
    }
    return true;
}

// Destroys the decoder however the decode ends.
struct DecoderGuard {
    Decoder* d;
    ~DecoderGuard() { jpeg_destroy_decompress(&d->info); }
};

}  // namespace

ResourceNotFound::ResourceNotFound(std::string_view name)
    : std::runtime_error("Resource " + std::string(name) + " not found") {}

void DecodeJpeg(std::span<const std::uint8_t> data, Bitmap& bitmap) {
    Decoder d{};
    d.info.err = jpeg_std_error(&d.errorManager);
    d.errorManager.error_exit = OnError;
    d.errorManager.emit_message = OnMessage;
    d.errorManager.output_message = OnOutput;
    d.progress.progress_monitor = OnProgress;
    DecoderGuard guard{&d};

    if (!ReadHeader(&d, data.data(), static_cast<unsigned long>(data.size())))
        throw JpegError(std::string("JPEG error: ") + d.message);

    const std::uint64_t width = d.info.output_width;
    const std::uint64_t height = d.info.output_height;
    if (width > kMaxJpegSide || height > kMaxJpegSide || width * height * 3 > kMaxJpegRgbBytes)
        throw JpegError("JPEG error: picture of " + std::to_string(width) + "x" +
                        std::to_string(height) + " pixels is too large");

    bitmap.SetSize(static_cast<int>(width), static_cast<int>(height));
    std::vector<std::uint8_t> cmykRow;
    if (d.info.out_color_space == JCS_CMYK) cmykRow.resize(width * 4);
    if (!DecodeRows(&d, bitmap.Row(0), bitmap.Stride(), cmykRow.empty() ? nullptr : cmykRow.data()))
        throw JpegError(std::string("JPEG error: ") + d.message);
}

void LoadJpegResource(const ResourceStore& store, std::string_view name, Bitmap& bitmap) {
    if (DecodedPictures* prefetch = store.Prefetch(); prefetch && prefetch->Take(name, bitmap)) return;
    DecodeJpegResource(store, name, bitmap);
}

void DecodeJpegResource(const ResourceStore& store, std::string_view name, Bitmap& bitmap) {
    const auto data = store.Find(ResourceType::RCData, name);
    if (!data) throw ResourceNotFound(name);
    try {
        DecodeJpeg(*data, bitmap);
    } catch (const JpegError& e) {
        throw JpegError(std::string(e.what()) + " (" + std::string(name) + ")");
    }
}
