#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "board/PlayerText.h"

// A file that cannot be opened, read or written, or an entry that lies outside its file.
class PakError : public std::runtime_error, public TellsPlayer {
public:
    explicit PakError(PlayerText text)
        : std::runtime_error(text.Untranslated()), TellsPlayer(std::move(text)) {}
};

// Both modes read with a shared lock, keeping other writers out while the archive is open;
// read-write only lets an empty file receive the header of an empty archive (see TVfsPAK::Open).
enum class PakMode { ReadWriteDenyWrite, ReadOnlyDenyWrite };

struct PakHeader {
    char Magic[4];
    std::int32_t DirOffset;
    std::int32_t DirLength;
};

inline constexpr int kPakHeaderSize = 12;
inline constexpr int kPakDirEntrySize = 128;
inline constexpr int kPakNameSize = 120;
// A pack holds fourteen entries of some tens of kilobytes. A directory or an entry declared
// larger than these is refused before anything is allocated for it, whatever the file's size
// (a sparse file may declare gigabytes over a hole that costs its maker nothing).
inline constexpr std::int32_t kPakMostEntries = 4096;
inline constexpr std::int32_t kPakMostEntryBytes = 64 * 1024 * 1024;

// Reader of PAK archives: a 12-byte header, the entries' data, and a directory of 128-byte
// records (120-byte name, offset, size; little-endian 32-bit signed). It holds at most one
// archive open; it keeps the names, each entry's offset and size, and the file's first 4 KiB
// in memory (other writers are locked out while it is open). The one write it ever makes is the
// header of an empty archive into a 0-byte file opened in read-write mode, and only into a
// regular file of one name: never through a symbolic link, never into a hard-linked file, whose
// other names may be anyone's.
class TVfsPAK {
public:
    TVfsPAK() = default;
    ~TVfsPAK();
    TVfsPAK(const TVfsPAK&) = delete;
    TVfsPAK& operator=(const TVfsPAK&) = delete;

    // True: the magic is "PACK" and EntryNames holds the directory. False: another magic; the
    // file is closed again. Throws PakError when the file cannot be opened (also when someone
    // holds it for writing), written or read; the object is then closed. Deny-write is an
    // advisory lock (flock): the file is read under a shared one, so any number of readers
    // share it; an empty file in read-write mode is opened for writing under an exclusive one
    // until its header is written. Writers that take the lock exclusively are refused while it
    // is held, and hold readers off; plain writers ignore it.
    bool Open(const std::string& fileName, PakMode mode);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // DirLength / 128, truncated toward zero (negative for a negative DirLength).
    std::int32_t EntryCount() const;
    void ReadDirectory();
    // Names compare without regard to case for ASCII and the CP1250 letters.
    bool Contains(std::string_view name) const;
    // A copy of entry index's data (0-based, directory order), at most its first limit bytes.
    // Throws PakError for an entry that is negative, runs past the end of the file or is larger
    // than kPakMostEntryBytes, before anything is allocated.
    std::vector<std::uint8_t> ExtractEntry(int index, std::size_t limit = SIZE_MAX);
    // The size entry index declares, unchecked (0-based, directory order).
    std::int32_t EntrySize(int index) const;
    // Whether entry index lies inside the file and is no larger than kPakMostEntryBytes: whether
    // ExtractEntry of it can succeed.
    bool EntryReadable(int index) const;
    // The first entry of that name, or none.
    std::optional<std::vector<std::uint8_t>> Extract(std::string_view name,
                                                     std::size_t limit = SIZE_MAX);

    const PakHeader& Header() const { return header_; }
    const std::vector<std::string>& EntryNames() const { return entryNames_; }
    const std::string& FileName() const { return fileName_; }

private:
    // Index of the first entry of that name, or -1.
    int FindEntry(std::string_view name) const;
    // what: a marked sentence with the file's name as %1 and the reason as %2.
    [[noreturn]] void Fail(const char* what, int error) const;  // error 0: file too short
    [[noreturn]] void FailText(const char* what, PlayerText reason) const;
    // Opens fileName_ into fd_ and locks it, exclusively when writable; the size once locked.
    std::int64_t OpenLocked(bool writable);
    void ReadExactly(void* buffer, std::size_t size, std::int64_t offset) const;

    PakHeader header_{};
    int fd_ = -1;
    std::int64_t fileSize_ = 0;
    std::string fileName_;
    std::vector<std::string> entryNames_;
    struct Record {
        std::int32_t offset;
        std::int32_t size;
    };
    std::vector<Record> records_;      // same index as entryNames_
    std::vector<unsigned char> head_;  // the file's first bytes, read once at Open
};
