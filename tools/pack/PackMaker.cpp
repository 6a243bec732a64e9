/*
 * Builds picture packs in memory, writes them to disk and checks finished ones. MakeEntries cuts
 * and encodes the pictures into named entries, BuildPak lays those out as one PACK archive, and
 * WriteFileAtomically puts the bytes in place under their final name. Building and writing stop at
 * the first failure with a PackToolError, while CheckPack gathers what it finds into a report.
 * Both sides derive entry names from the same prefix through the same helpers, so the names that
 * are written are the names that are looked for.
 */
#include "tools/pack/PackMaker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include <QTranslator>

#include <jpeglib.h>

#include "images/Cp1250.h"
#include "images/Jpeg.h"
#include "images/UPaker.h"
#include "images/VfsPAK.h"
#include "photos/PhotoCut.h"

namespace fs = std::filesystem;

namespace pack {
namespace {

// Reads errno at the time of the call, so it must come before another system call can change it.
std::string Errno() {
    return std::strerror(errno);
}

// libjpeg reports errors by longjmp into the C-style function below.
struct Encoder {
    jpeg_compress_struct info;
    // Held by value inside Encoder, so that the error callback can find the whole struct from the
    // address of this member.
    jpeg_error_mgr errorManager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    // jpeg_mem_dest allocates this with malloc, hence std::free and not delete in EncodeJpeg.
    unsigned char* out;
    unsigned long size;
};

// libjpeg does not expect error_exit to return, so this leaves by longjmp to the setjmp in
// Compress. The message is formatted first, as it is all that EncodeJpeg has to report.
void OnEncoderError(j_common_ptr info) {
    auto* bytes = reinterpret_cast<char*>(info->err) - offsetof(Encoder, errorManager);
    auto* encoder = reinterpret_cast<Encoder*>(bytes);
    (*info->err->format_message)(info, encoder->message);
    std::longjmp(encoder->jump, 1);
}

// The jump back skips C++ destructors, so this function takes pointers and keeps no local object
// that needs one; the image and the encoder live in EncodeJpeg.
bool Compress(Encoder* e, const QImage* rgb, int quality) {
    // Gives 0 when first called and 1 after an error. It comes before jpeg_create_compress because
    // that call can fail too.
    if (setjmp(e->jump)) return false;
    jpeg_create_compress(&e->info);
    // out and size start as null and 0, which makes libjpeg allocate the buffer itself.
    jpeg_mem_dest(&e->info, &e->out, &e->size);
    e->info.image_width = static_cast<JDIMENSION>(rgb->width());
    e->info.image_height = static_cast<JDIMENSION>(rgb->height());
    e->info.input_components = 3;
    e->info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&e->info);
    jpeg_set_quality(&e->info, quality, TRUE);
    jpeg_start_compress(&e->info, TRUE);
    // jpeg_write_scanlines advances next_scanline, so the loop needs no counter of its own.
    while (e->info.next_scanline < e->info.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(rgb->constScanLine(static_cast<int>(e->info.next_scanline)));
        jpeg_write_scanlines(&e->info, &row, 1);
    }
    jpeg_finish_compress(&e->info);
    return true;
}

// write may take fewer bytes than asked, so the loop goes on from done; a call interrupted by a
// signal is simply repeated.
void WriteAll(int fd, const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw PackToolError("cannot write: " + Errno());
        }
        done += static_cast<std::size_t>(n);
    }
}

// Lowest byte first, whatever the machine's own order: 300 is stored as 2C 01 00 00.
void PutLe32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

// An exception that is not a TellsPlayer gives its plain what(). For the others each text is
// looked up in the English translation, and the source text stands in where none is found, also
// when the translation file did not load.
std::string InEnglish(const std::exception& error) {
    const auto* told = dynamic_cast<const TellsPlayer*>(&error);
    if (told == nullptr) return error.what();
    QTranslator english;
    static_cast<void>(english.load(QStringLiteral(":/i18n/klockownia_en.qm")));
    return told->Told().Render([&](const char* scope, const char* text) {
        const QString said = english.translate(scope, text);
        return said.isEmpty() ? std::string(text) : said.toStdString();
    });
}

Bytes EncodeJpeg(const QImage& image, int quality) {
    // Three bytes a pixel in the order R, G, B, to match input_components and JCS_RGB in Compress.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    Encoder e{};
    e.info.err = jpeg_std_error(&e.errorManager);
    e.errorManager.error_exit = OnEncoderError;
    const bool ok = Compress(&e, &rgb, quality);
    Bytes bytes;
    if (ok) bytes.assign(e.out, e.out + e.size);
    jpeg_destroy_compress(&e.info);
    std::free(e.out);
    // Thrown only here and not in Compress, so that jpeg_destroy_compress runs on failure too. An
    // image of zero width or height ends here, as libjpeg refuses it.
    if (!ok) throw PackToolError(std::string("cannot encode JPEG: ") + e.message);
    return bytes;
}

std::string PrefixFromUtf8(const std::string& utf8) {
    const auto prefix = Utf8ToCp1250(utf8);
    if (!prefix)
        throw PackToolError("the prefix \"" + utf8 +
                            "\" has letters the pack names cannot hold (code page 1250)");
    // The length 3 is needed: without it the string would end at the zero byte and NUL would not
    // be searched for. A line break would cut the prefix short when the first line of the About
    // entry is read back.
    if (prefix->find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        throw PackToolError("the prefix must be one line");
    // Measured after the conversion, where a letter is one byte: "żółw" is 7 bytes in UTF-8 but
    // counts as 4.
    if (prefix->size() > kPackPrefixBytes)
        throw PackToolError("the prefix is longer than " + std::to_string(kPackPrefixBytes) +
                            " letters");
    return *prefix;
}

// The About entry comes first, then a board picture and a miniature for each picture, then one
// choice picture: two pictures make six entries. The number of pictures is not checked here.
std::vector<Entry> MakeEntries(const std::string& prefix, const std::vector<QImage>& pictures,
                               int quality) {
    std::vector<Entry> entries;
    entries.push_back({std::string(kPackAboutEntry), Bytes(prefix.begin(), prefix.end())});
    entries.back().data.push_back('\r');
    entries.back().data.push_back('\n');
    std::vector<QImage> boards;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Entry numbers start at 1, as CheckPack expects.
        const int n = static_cast<int>(i) + 1;
        const photos::CutPicture cut = photos::CutForBoard(pictures[i]);
        boards.push_back(cut.board);
        entries.push_back({PackPictureEntry(prefix, n), EncodeJpeg(cut.board, quality)});
        entries.push_back({PackMiniatureEntry(prefix, n), EncodeJpeg(cut.miniature, quality)});
    }
    entries.push_back(
        {PackChoiceEntry(prefix), EncodeJpeg(photos::ChoicePicture(boards), quality)});
    return entries;
}

// The layout is header, then all data, then the directory. With entries of 10 and 20 bytes after
// the 12-byte header, the data starts at 12 and 22 and the directory at 42.
Bytes BuildPak(const std::vector<Entry>& entries) {
    // Summed in 64 bits so that it cannot wrap before the limit is tested; the 32-bit casts below
    // rely on that limit.
    std::uint64_t total = kPakHeaderSize;
    for (const Entry& e : entries) total += e.data.size() + kPakDirEntrySize;
    if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        throw PackToolError("the pack would be larger than 2 GiB");

    Bytes out = {'P', 'A', 'C', 'K'};
    std::uint32_t dataEnd = kPakHeaderSize;
    for (const Entry& e : entries) dataEnd += static_cast<std::uint32_t>(e.data.size());
    // The header holds where the directory starts and its length in bytes, not the number of
    // entries.
    PutLe32(out, dataEnd);
    PutLe32(out, static_cast<std::uint32_t>(entries.size() * kPakDirEntrySize));
    for (const Entry& e : entries) out.insert(out.end(), e.data.begin(), e.data.end());
    // Walks the entries in the order their data was appended; another order would make the offsets
    // point at the wrong data.
    std::uint32_t offset = kPakHeaderSize;
    for (const Entry& e : entries) {
        if (e.name.size() > static_cast<std::size_t>(kPakNameSize))
            throw PackToolError("entry name too long: " + e.name);
        // Short names are padded with zeros; one of exactly kPakNameSize bytes fills the field and
        // has no zero after it.
        Bytes name(kPakNameSize, 0);
        std::memcpy(name.data(), e.name.data(), e.name.size());
        out.insert(out.end(), name.begin(), name.end());
        PutLe32(out, offset);
        PutLe32(out, static_cast<std::uint32_t>(e.data.size()));
        offset += static_cast<std::uint32_t>(e.data.size());
    }
    return out;
}

void WriteFileAtomically(const std::string& path, const Bytes& bytes, bool overwrite) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // The temporary file lies in the target's own folder because rename cannot cross file systems.
    // mkstemp replaces the X letters in this string, so temp then holds the real name.
    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) throw PackToolError("cannot create a file in " + folder.string() + ": " + Errno());
    try {
        // mkstemp makes the file private to its owner, so the usual permissions are set by hand.
        // The mask can only be read by setting it, hence the second call to put it back; a mask of
        // 022 gives 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, 0666 & ~mask) != 0)
            throw PackToolError("cannot set permissions: " + Errno());
        WriteAll(fd, bytes);
        // The data must reach the disk before the rename, or a crash could leave the final name on
        // an incomplete file.
        if (::fsync(fd) != 0) throw PackToolError("cannot write " + temp + ": " + Errno());
        if (::close(fd) != 0) {
            throw PackToolError("cannot write " + temp + ": " + Errno());
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    int renamed = 0;
    if (overwrite) {
        renamed = ::rename(temp.c_str(), path.c_str());
    } else {
        // The kernel tests for an existing name and renames in one step, so a file that appears
        // meanwhile is not overwritten.
        renamed = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
        if (renamed != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // File systems without the no-replace rename: a hard link fails on an existing name
            // too.
            renamed = ::link(temp.c_str(), path.c_str());
            if (renamed == 0) ::unlink(temp.c_str());
        }
    }
    if (renamed != 0) {
        // Worked out before unlink, which may change errno.
        const std::string reason =
            errno == EEXIST ? "it already exists (--force replaces it)" : Errno();
        ::unlink(temp.c_str());
        throw PackToolError("cannot write " + path + ": " + reason);
    }
    // The file is already in place by now, so a failure to open or sync the folder is not
    // reported.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);  // the new name survives a crash too
        ::close(dir);
    }
}

// A pack that passes leaves problems empty. Faults that prevent reading the pack or naming its
// entries return at once; later ones are collected entry by entry.
CheckReport CheckPack(const std::string& path) {
    CheckReport report;
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0) {
        report.problems.push_back(
            "the file is empty: the game makes it an empty pack without pictures");
        return report;
    }
    TVfsPAK pak;
    try {
        if (!pak.Open(path, PakMode::ReadOnlyDenyWrite)) {
            report.problems.push_back("not a picture pack: it does not start with PACK");
            return report;
        }
    } catch (const PakError& e) {
        report.problems.push_back(InEnglish(e));
        return report;
    }
    // An unreadable About entry is noted and a missing one is not; either way the checks go on
    // with the prefix the report began with.
    try {
        // Only what the game reads of it: one byte past the longest prefix tells one too long.
        if (const auto about = pak.Extract(kPackAboutEntry, kPackPrefixBytes + 1))
            report.prefix = PicturePacks::FirstLine(*about);
    } catch (const PakError& e) {
        report.problems.push_back("About.txt: " + InEnglish(e));
    }
    if (report.prefix.size() > kPackPrefixBytes) {
        report.prefix.resize(kPackPrefixBytes);
        report.problems.push_back("About.txt: the first line is longer than " +
                                  std::to_string(kPackPrefixBytes) +
                                  " bytes, too long to name a picture; the game shows none");
        return report;
    }
    struct Need {
        std::string name;
        int width, height;
    };
    std::vector<Need> needs;
    for (int n = 1; n <= kPicturesPerSet; ++n) {
        needs.push_back(
            {PackPictureEntry(report.prefix, n), photos::kBoardSide, photos::kBoardSide});
        needs.push_back(
            {PackMiniatureEntry(report.prefix, n), photos::kMiniSide, photos::kMiniSide});
    }
    needs.push_back({PackChoiceEntry(report.prefix), kChoiceWidth, kChoiceHeight});
    for (const Need& need : needs) {
        // Pack names are in code page 1250, while the report is in UTF-8.
        const std::string shown = Cp1250ToUtf8(need.name);
        // Inside the loop, so that one damaged entry does not hide problems in the next.
        try {
            const auto data = pak.Extract(need.name);
            if (!data) {
                report.problems.push_back(shown + ": missing");
                continue;
            }
            Bitmap picture;
            // Decodes the whole picture, so damaged data is found as well as a wrong size.
            DecodeJpeg(*data, picture);
            if (picture.Width() != need.width || picture.Height() != need.height)
                report.problems.push_back(shown + ": " + std::to_string(picture.Width()) + "x" +
                                          std::to_string(picture.Height()) + ", the game shows " +
                                          std::to_string(need.width) + "x" +
                                          std::to_string(need.height));
        } catch (const std::exception& e) {
            report.problems.push_back(shown + ": " + InEnglish(e));
        }
    }
    return report;
}

}  // namespace pack
