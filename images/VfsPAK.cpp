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

constexpr const char* kScope = "Packs";
constexpr const char* kCannotOpen = QT_TRANSLATE_NOOP("Packs", "Nie można otworzyć pliku %1: %2.");
constexpr const char* kCannotRead = QT_TRANSLATE_NOOP("Packs", "Nie można odczytać pliku %1: %2.");
constexpr const char* kCannotWrite = QT_TRANSLATE_NOOP("Packs", "Nie można zapisać pliku %1: %2.");

PlayerText Said(const char* text) {
    return PlayerText(kScope, text);
}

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

void TVfsPAK::FailText(const char* what, PlayerText reason) const {
    throw PakError(PlayerText(kScope, what, {PlayerText::Verbatim(fileName_), std::move(reason)}));
}

void TVfsPAK::Fail(const char* what, int error) const {
    FailText(what, SystemReason(error));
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
            Fail(kCannotRead, errno);
        }
        if (n == 0) Fail(kCannotRead, 0);
        out += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
}

std::int64_t TVfsPAK::OpenLocked(bool writable) {
    struct stat st {};
    if (writable) {
        // The one write goes into this very file only: through a link it would land wherever
        // the link leads, and a file of other names is someone else's file as well.
        fd_ = ::open(fileName_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd_ < 0 && errno == ELOOP)
            FailText(kCannotWrite,
                     Said(QT_TRANSLATE_NOOP("Packs",
                                            "to dowiązanie symboliczne, a paczka jest "
                                            "zapisywana tylko we własnym pliku")));
        if (fd_ < 0) Fail(kCannotWrite, errno);
    } else {
        // Looked at before it is opened: opening a device may do something, a FIFO may hang.
        if (::stat(fileName_.c_str(), &st) != 0) Fail(kCannotOpen, errno);
        if (S_ISDIR(st.st_mode)) Fail(kCannotOpen, EISDIR);
        if (!S_ISREG(st.st_mode))
            FailText(kCannotOpen, Said(QT_TRANSLATE_NOOP("Packs", "to nie jest zwykły plik")));
        // Non-blocking all the same: what lies there may have changed since.
        fd_ = ::open(fileName_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd_ < 0) Fail(kCannotOpen, errno);
    }
    if (::flock(fd_, (writable ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) Fail(kCannotOpen, errno);
    // Locked: a cooperating writer cannot change the size under us now.
    if (::fstat(fd_, &st) != 0) Fail(kCannotOpen, errno);
    if (S_ISDIR(st.st_mode)) Fail(kCannotOpen, EISDIR);
    if (!S_ISREG(st.st_mode))
        FailText(kCannotOpen, Said(QT_TRANSLATE_NOOP("Packs", "to nie jest zwykły plik")));
    if (writable && st.st_nlink != 1)
        FailText(kCannotWrite, Said(QT_TRANSLATE_NOOP("Packs",
                                                      "plik ma też inne nazwy (twarde "
                                                      "dowiązania), a paczka jest zapisywana "
                                                      "tylko we własnym pliku")));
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
                FailText(kCannotWrite,
                         Said(QT_TRANSLATE_NOOP("Packs", "jest otwarty tylko do odczytu")));
            ::close(fd_);
            fd_ = -1;
            fileSize_ = OpenLocked(true);
            if (fileSize_ == 0) {
                errno = 0;
                if (::pwrite(fd_, kEmptyArchive, sizeof kEmptyArchive, 0) !=
                    static_cast<ssize_t>(sizeof kEmptyArchive))
                    Fail(kCannotWrite, errno ? errno : ENOSPC);
                fileSize_ = sizeof kEmptyArchive;
            }
            // The header is written: other readers may come in.
            if (::flock(fd_, LOCK_SH) != 0) Fail(kCannotOpen, errno);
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
    if (!IsOpen())
        throw PakError(Said(QT_TRANSLATE_NOOP("Packs", "Żadna paczka nie jest otwarta.")));
    entryNames_.clear();
    records_.clear();
    const std::int64_t count = EntryCount();
    if (count <= 0) return;
    const std::int64_t start = header_.DirOffset;
    // Checked before anything is allocated for the names.
    if (count > kPakMostEntries)
        FailText(kCannotRead, PlayerText(kScope,
                                         QT_TRANSLATE_NOOP("Packs",
                                                           "paczka deklaruje %1 plików, a żadna "
                                                           "paczka nie ma ich więcej niż %2"),
                                         {PlayerText::Verbatim(std::to_string(count)),
                                          PlayerText::Verbatim(std::to_string(kPakMostEntries))}));
    if (start < 0 || start + count * kPakDirEntrySize > fileSize_) Fail(kCannotRead, 0);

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

std::int32_t TVfsPAK::EntrySize(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= records_.size()) return 0;
    return records_[static_cast<std::size_t>(index)].size;
}

bool TVfsPAK::EntryReadable(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= records_.size()) return false;
    const Record& record = records_[static_cast<std::size_t>(index)];
    return record.offset >= 0 && record.size >= 0 && record.size <= kPakMostEntryBytes &&
           std::int64_t{record.offset} + record.size <= fileSize_;
}

std::vector<std::uint8_t> TVfsPAK::ExtractEntry(int index, std::size_t limit) {
    if (!IsOpen())
        throw PakError(Said(QT_TRANSLATE_NOOP("Packs", "Żadna paczka nie jest otwarta.")));
    if (index < 0 || static_cast<std::size_t>(index) >= records_.size())
        throw PakError(PlayerText(
            kScope, QT_TRANSLATE_NOOP("Packs", "W pliku %1 nie ma pozycji nr %2."),
            {PlayerText::Verbatim(fileName_), PlayerText::Verbatim(std::to_string(index))}));
    // The record as read by ReadDirectory: the deny-write lock keeps the file as it was.
    const Record& record = records_[static_cast<std::size_t>(index)];
    const std::int64_t offset = record.offset;
    const std::int64_t size = record.size;
    if (offset < 0 || size < 0 || offset + size > fileSize_) Fail(kCannotRead, 0);
    // Only what is read counts: a short look at the start of a large entry is no harm.
    const std::size_t wanted = std::min(static_cast<std::size_t>(size), limit);
    if (wanted > static_cast<std::size_t>(kPakMostEntryBytes))
        FailText(kCannotRead,
                 PlayerText(kScope,
                            QT_TRANSLATE_NOOP("Packs",
                                              "jeden z jego plików ma %1 bajtów, a "
                                              "żaden obrazek paczki nie ma więcej niż "
                                              "%2 MiB"),
                            {PlayerText::Verbatim(std::to_string(size)),
                             PlayerText::Verbatim(std::to_string(kPakMostEntryBytes >> 20))}));
    std::vector<std::uint8_t> data(wanted);
    ReadExactly(data.data(), data.size(), offset);
    return data;
}

std::optional<std::vector<std::uint8_t>> TVfsPAK::Extract(std::string_view name,
                                                          std::size_t limit) {
    const int i = FindEntry(name);
    if (i < 0) return std::nullopt;
    return ExtractEntry(i, limit);
}
