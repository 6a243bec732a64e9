#include "images/Jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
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
    const std::stop_token* stop;
    bool tooLarge;  // the memory ceiling refused the decoder's buffers
    bool stopped;
};

Decoder* DecoderOf(j_common_ptr info) {
    // The error manager is a member of Decoder; find the whole from it.
    auto* bytes = reinterpret_cast<char*>(info->err) - offsetof(Decoder, errorManager);
    return reinterpret_cast<Decoder*>(bytes);
}

void OnError(j_common_ptr info) {
    Decoder* decoder = DecoderOf(info);
    // With no backing store, buffers past max_memory_to_use are refused as "no backing store".
    const int code = info->err->msg_code;
    decoder->tooLarge = code == JERR_NO_BACKING_STORE || code == JERR_OUT_OF_MEMORY;
    (*info->err->format_message)(info, decoder->message);
    std::longjmp(decoder->jump, 1);
}

// Warnings (corrupt or missing data the decoder passes over) are ignored.
void OnMessage(j_common_ptr, int) {}
void OnOutput(j_common_ptr) {}

// Called between the input's row groups, which is where a progressive file spends its time
// before the first output row.
void OnProgress(j_common_ptr info) {
    auto* dinfo = reinterpret_cast<j_decompress_ptr>(info);
    Decoder* decoder = DecoderOf(info);
    if (dinfo->input_scan_number > kMaxScans) {
        std::snprintf(decoder->message, sizeof decoder->message, "too many scans");
        std::longjmp(decoder->jump, 1);
    }
    if (decoder->stop->stop_requested()) {
        decoder->stopped = true;
        std::longjmp(decoder->jump, 1);
    }
}

constexpr unsigned kExifMarker = JPEG_APP0 + 1;

// The orientation tag (0x0112) of IFD0 in an APP1 EXIF segment, or 1.
int ExifOrientation(const std::uint8_t* p, std::size_t size) {
    if (size < 14 || std::memcmp(p, "Exif\0\0", 6) != 0) return 1;
    p += 6;
    size -= 6;
    const bool little = p[0] == 'I' && p[1] == 'I';
    if (!little && !(p[0] == 'M' && p[1] == 'M')) return 1;
    const auto u16 = [&](std::size_t at) -> unsigned {
        return little ? p[at] | p[at + 1] << 8 : p[at] << 8 | p[at + 1];
    };
    const auto u32 = [&](std::size_t at) -> std::uint32_t {
        return little ? u16(at) | static_cast<std::uint32_t>(u16(at + 2)) << 16
                      : static_cast<std::uint32_t>(u16(at)) << 16 | u16(at + 2);
    };
    const std::uint32_t ifd = u32(4);
    if (ifd > size - 2) return 1;
    const unsigned entries = u16(ifd);
    for (unsigned k = 0; k < entries; ++k) {
        const std::size_t at = ifd + 2 + 12ull * k;
        if (at + 12 > size) return 1;
        if (u16(at) == 0x0112 && u16(at + 2) == 3) {
            const unsigned value = u16(at + 8);
            return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
        }
    }
    return 1;
}

int OrientationOf(const jpeg_decompress_struct& info) {
    for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next)
        if (m->marker == kExifMarker && m->data_length >= 14 &&
            std::memcmp(m->data, "Exif\0\0", 6) == 0)
            return ExifOrientation(m->data, m->data_length);
    return 1;
}

bool ReadHeader(Decoder* d, const unsigned char* data, unsigned long size, int scale,
                std::size_t ceiling, bool exif) {
    if (setjmp(d->jump)) return false;
    jpeg_create_decompress(&d->info);
    // Zero would mean no ceiling at all.
    d->info.mem->max_memory_to_use = static_cast<long>(std::max<std::size_t>(ceiling, 1));
    d->info.progress = &d->progress;
    jpeg_mem_src(&d->info, data, size);
    if (exif) jpeg_save_markers(&d->info, kExifMarker, 0xFFFF);
    jpeg_read_header(&d->info, TRUE);
    d->info.scale_num = 1;
    d->info.scale_denom = static_cast<unsigned>(scale);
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
        if (d->stop->stop_requested()) {
            d->stopped = true;
            return false;
        }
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

namespace {

// The decoder's error hooks, set before anything else.
void Prepare(Decoder& d, const std::stop_token& stop) {
    d.info.err = jpeg_std_error(&d.errorManager);
    d.errorManager.error_exit = OnError;
    d.errorManager.emit_message = OnMessage;
    d.errorManager.output_message = OnOutput;
    d.progress.progress_monitor = OnProgress;
    d.stop = &stop;
}

[[noreturn]] void ThrowFailure(const Decoder& d) {
    if (d.stopped) throw JpegStopped();
    const std::string message = std::string("JPEG error: ") + d.message;
    if (d.tooLarge) throw JpegTooLarge(message + " (the picture needs too much memory)");
    throw JpegError(message);
}

}  // namespace

void DecodeJpeg(std::span<const std::uint8_t> data, Bitmap& bitmap) {
    DecodeJpegScaled(data, 1, kMaxDecoderMemory, bitmap);
}

JpegHeader ReadJpegHeader(std::span<const std::uint8_t> data) {
    const std::stop_token never;
    Decoder d{};
    Prepare(d, never);
    DecoderGuard guard{&d};
    if (!ReadHeader(&d, data.data(), static_cast<unsigned long>(data.size()), 1, kMaxDecoderMemory,
                    true))
        ThrowFailure(d);
    return {static_cast<int>(d.info.image_width), static_cast<int>(d.info.image_height),
            OrientationOf(d.info)};
}

void DecodeJpegScaled(std::span<const std::uint8_t> data, int scale, std::size_t memoryCeiling,
                      Bitmap& bitmap, std::stop_token stop) {
    if (scale != 1 && scale != 2 && scale != 4 && scale != 8)
        throw std::invalid_argument("JPEG scale must be 1, 2, 4 or 8");
    Decoder d{};
    Prepare(d, stop);
    DecoderGuard guard{&d};

    if (!ReadHeader(&d, data.data(), static_cast<unsigned long>(data.size()), scale, memoryCeiling,
                    false))
        ThrowFailure(d);

    const std::uint64_t width = d.info.output_width;
    const std::uint64_t height = d.info.output_height;
    if (width > kMaxJpegSide || height > kMaxJpegSide || width * height * 3 > kMaxJpegRgbBytes)
        throw JpegTooLarge("JPEG error: picture of " + std::to_string(width) + "x" +
                           std::to_string(height) + " pixels is too large");
    if (stop.stop_requested()) throw JpegStopped();

    bitmap.SetSize(static_cast<int>(width), static_cast<int>(height));
    std::vector<std::uint8_t> cmykRow;
    if (d.info.out_color_space == JCS_CMYK) cmykRow.resize(width * 4);
    if (!DecodeRows(&d, bitmap.Row(0), bitmap.Stride(), cmykRow.empty() ? nullptr : cmykRow.data()))
        ThrowFailure(d);
}
