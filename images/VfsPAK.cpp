#include "images/VfsPAK.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "images/Cp1250.h"
#include "images/LittleEndian.h"

namespace {

std::int32_t LittleEndian32(const unsigned char* p) {
    return static_cast<std::int32_t>(ReadLe32(p));
}

constexpr unsigned char kEmptyArchive[kPakHeaderSize] = {'P', 'A', 'C', 'K', 12, 0,
                                                         0,   0,   0,   0,   0,  0};

constexpr std::int64_t kHeadSize = 4096;

// The directory is read in slices; it may be large and is bounded only by the file.
constexpr std::int64_t kRecordsPerRead = 512;

}  // namespace

TVfsPAK::~TVfsPAK() {
    Close();
}

void TVfsPAK::Close() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock too
    fd_ = -1;
    entryNames_.clear();
    records_.clear();
    head_.clear();
}

void TVfsPAK::FailText(const char* what, const std::string& reason) const {
    throw PakError(std::string(what) + " \"" + fileName_ + "\": " + reason);
}

void TVfsPAK::Fail(const char* what, int error) const {
    std::string reason;
    switch (error) {
        case 0:
            reason = "unexpected end of file";
            break;
        case EWOULDBLOCK:
            reason = "the file is in use by another program";
            break;
        default:
            reason = std::strerror(error);
    }
    FailText(what, reason);
}

void TVfsPAK::ReadExactly(void* buffer, std::size_t size, std::int64_t offset) const {
    auto* out = static_cast<unsigned char*>(buffer);
    if (size == 0) return;  // an empty entry has no buffer
    if (offset >= 0 &&
        offset + static_cast<std::int64_t>(size) <= static_cast<std::int64_t>(head_.size())) {
        std::memcpy(out, head_.data() + offset, size);
        return;
    }
    while (size > 0) {
        const ssize_t n = ::pread(fd_, out, size, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot read file", errno);
        }
        if (n == 0) Fail("Cannot read file", 0);
        out += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
}

std::int64_t TVfsPAK::OpenLocked(bool writable) {
    // Non-blocking so that a FIFO in the packs folder cannot hang us; only regular files pass.
    fd_ = ::open(fileName_.c_str(),
                 (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) Fail("Cannot open file", errno);
    if (::flock(fd_, (writable ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0)
        Fail("Cannot open file", errno);
    // Locked: a cooperating writer cannot change the size under us now.
    struct stat st {};
    if (::fstat(fd_, &st) != 0) Fail("Cannot open file", errno);
    if (S_ISDIR(st.st_mode)) Fail("Cannot open file", EISDIR);
    if (!S_ISREG(st.st_mode)) FailText("Cannot open file", "not a regular file");
    return st.st_size;
}

bool TVfsPAK::Open(const std::string& fileName, PakMode mode) {
    Close();
    header_ = {};
    fileName_ = fileName;
    try {
        // Read-only and shared whenever there is something to read: a pack on a read-only
        // folder, or one that another game reads, opens as well.
        fileSize_ = OpenLocked(false);
        if (fileSize_ == 0) {
            if (mode != PakMode::ReadWriteDenyWrite)
                FailText("Cannot write file", "it is open for reading only");
            ::close(fd_);
            fd_ = -1;
            fileSize_ = OpenLocked(true);
            if (fileSize_ == 0) {
                errno = 0;
                if (::pwrite(fd_, kEmptyArchive, sizeof kEmptyArchive, 0) !=
                    static_cast<ssize_t>(sizeof kEmptyArchive))
                    Fail("Cannot write file", errno ? errno : ENOSPC);
                fileSize_ = sizeof kEmptyArchive;
            }
            // The header is written: other readers may come in.
            if (::flock(fd_, LOCK_SH) != 0) Fail("Cannot open file", errno);
        }

        // The header and, in a pack, the short About.txt after it come in one read.
        std::vector<unsigned char> head(
            static_cast<std::size_t>(std::min<std::int64_t>(fileSize_, kHeadSize)));
        ReadExactly(head.data(), head.size(), 0);
        head_ = std::move(head);
        unsigned char raw[kPakHeaderSize];
        ReadExactly(raw, sizeof raw, 0);
        std::memcpy(header_.Magic, raw, 4);
        header_.DirOffset = LittleEndian32(raw + 4);
        header_.DirLength = LittleEndian32(raw + 8);
        if (std::memcmp(header_.Magic, "PACK", 4) != 0) {
            Close();
            return false;
        }
        ReadDirectory();
    } catch (...) {
        Close();
        throw;
    }
    return true;
}

std::int32_t TVfsPAK::EntryCount() const {
    return header_.DirLength / kPakDirEntrySize;
}

void TVfsPAK::ReadDirectory() {
    if (!IsOpen()) throw PakError("No archive is open");
    entryNames_.clear();
    records_.clear();
    const std::int64_t count = EntryCount();
    if (count <= 0) return;
    const std::int64_t start = header_.DirOffset;
    // Checked before anything is allocated for the names.
    if (start < 0 || start + count * kPakDirEntrySize > fileSize_) Fail("Cannot read file", 0);

    std::vector<std::string> names;
    std::vector<Record> records;
    names.reserve(static_cast<std::size_t>(count));
    records.reserve(static_cast<std::size_t>(count));
    std::vector<char> slice(static_cast<std::size_t>(std::min(count, kRecordsPerRead)) *
                            kPakDirEntrySize);
    for (std::int64_t first = 0; first < count; first += kRecordsPerRead) {
        const std::int64_t n = std::min(kRecordsPerRead, count - first);
        ReadExactly(slice.data(), static_cast<std::size_t>(n * kPakDirEntrySize),
                    start + first * kPakDirEntrySize);
        for (std::int64_t i = 0; i < n; ++i) {
            const char* record = slice.data() + i * kPakDirEntrySize;
            names.emplace_back(record, ::strnlen(record, kPakNameSize));
            const auto* numbers = reinterpret_cast<const unsigned char*>(record) + kPakNameSize;
            records.push_back({LittleEndian32(numbers), LittleEndian32(numbers + 4)});
        }
    }
    entryNames_ = std::move(names);
    records_ = std::move(records);
}

int TVfsPAK::FindEntry(std::string_view name) const {
    // A pack has fourteen entries: a scan is all a lookup needs.
    for (std::size_t i = 0; i < entryNames_.size(); ++i)
        if (SameTextCp1250(entryNames_[i], name)) return static_cast<int>(i);
    return -1;
}

bool TVfsPAK::Contains(std::string_view name) const {
    return FindEntry(name) >= 0;
}

std::vector<std::uint8_t> TVfsPAK::ExtractEntry(int index, std::size_t limit) {
    if (!IsOpen()) throw PakError("No archive is open");
    if (index < 0 || static_cast<std::size_t>(index) >= records_.size())
        throw PakError("No entry " + std::to_string(index) + " in \"" + fileName_ + "\"");
    // The record as read by ReadDirectory: the deny-write lock keeps the file as it was.
    const Record& record = records_[static_cast<std::size_t>(index)];
    const std::int64_t offset = record.offset;
    const std::int64_t size = record.size;
    if (offset < 0 || size < 0 || offset + size > fileSize_) Fail("Cannot read file", 0);
    std::vector<std::uint8_t> data(std::min(static_cast<std::size_t>(size), limit));
    ReadExactly(data.data(), data.size(), offset);
    return data;
}

std::optional<std::vector<std::uint8_t>> TVfsPAK::Extract(std::string_view name,
                                                          std::size_t limit) {
    const int i = FindEntry(name);
    if (i < 0) return std::nullopt;
    return ExtractEntry(i, limit);
}
