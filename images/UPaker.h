#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/SharedConstants.h"
#include "images/Bitmap.h"
#include "images/Jpeg.h"
#include "images/VfsPAK.h"

// A pack entry the game asked for is not in the pack (or the pack could not be opened as one).
class PackEntryMissing : public PakError {
public:
    using PakError::PakError;
};

// A pack's picture the decoder refused: damaged, or larger than it may be.
class PackPictureError : public JpegError, public TellsPlayer {
public:
    explicit PackPictureError(PlayerText text)
        : JpegError(text.Untranslated()), TellsPlayer(std::move(text)) {}
};

static_assert(kPackEntryNameBytes == kPakNameSize);

// An entry read from a pack, to be decoded anywhere: the read needs the open pack, the decode
// only these bytes.
struct PackEntryBytes {
    std::string entry;  // its name in the pack (CP1250)
    std::string pack;   // the pack's file
    std::vector<std::uint8_t> bytes;
};

// A picture's two entries, as PicturePacks::ReadPackPicture reads them.
struct PackPictureBytes {
    PackEntryBytes board;
    PackEntryBytes miniature;
};

// One file of the packs folder whose name ends in "svz".
struct PackFileName {
    std::string name;       // without its extension (everything from the last "." on)
    std::string extension;  // ".svz" as found on disk in any case; ".svz" when there was none
};

// The picture packs: files ending in "svz" in the start folder's Obrazy/, each a PAK archive with
// "About.txt" (first line: the prefix P), P1.jpg..P6.jpg, P1m.jpg..P6m.jpg and Pall.jpg.
// Pack i (0-based) is picture set 4 + i. One archive reader is shared by every load and keeps
// the last pack it opened open (and locked against writers) until the next load or release.
class PicturePacks {
public:
    // Lists the packs of startDir/Obrazy/, sorted by name, and reads their prefixes. An empty
    // pack file is turned into an empty archive here. Never throws for a bad pack. An empty
    // startDir (none could be had) has no packs.
    void DiscoverPacks(const std::string& startDir);
    // The folder the packs were found in, and how many there are.
    const std::string& Dir() const { return dir_; }
    int Count() const { return static_cast<int>(packFiles_.size()); }
    // Appends the entries of folder whose names end in "svz" (any case, with or without a
    // dot); a folder counts only when hidden (name starting with "."). Unsorted.
    static void ListPackFiles(const std::string& folder, std::vector<PackFileName>& list);
    // The first line of the pack's "About.txt", or empty when anything goes wrong. A line
    // longer than kPackPrefixBytes is cut one byte after it: no picture has such a name, and the
    // loads refuse the pack as damaged.
    std::string ReadPackPrefix(const std::string& fullName) noexcept;
    // Every byte up to the first CR, LF or NUL, nothing trimmed.
    static std::string FirstLine(std::span<const std::uint8_t> text);
    // Decodes an entry of the open pack into bitmap (the bitmap takes the JPEG's size).
    // Throws PackEntryMissing, PakError or PackPictureError.
    void LoadPackImage(std::string_view entryName, Bitmap& bitmap);
    // The bytes of an entry of the open pack (each entry bounded before it is read); throws
    // PackEntryMissing or PakError.
    PackEntryBytes ReadPackEntry(std::string_view entryName);
    // Decodes what ReadPackEntry read; touches nothing else, so it may run on any thread.
    // Throws PackPictureError.
    static void DecodePackImage(const PackEntryBytes& entry, Bitmap& bitmap);
    // Picture n (1..6) of pack packIndex and its miniature, read but not decoded; throws as
    // LoadPackPicture does before it decodes.
    PackPictureBytes ReadPackPicture(int packIndex, int n);
    // Picture n (1..6) of pack packIndex and its miniature. On any failure throws and leaves
    // board and mini as they were; a pack whose prefix is too long fails before it is opened.
    void LoadPackPicture(int packIndex, int n, Bitmap& board, Bitmap& mini);
    // The pack's choice-panel picture; on failure throws and leaves choice as it was.
    void LoadPackChoicePicture(int packIndex, Bitmap& choice);
    // Its entry, read but not decoded; throws as LoadPackChoicePicture does before it decodes.
    PackEntryBytes ReadPackChoicePicture(int packIndex);
    // Closes the pack file and forgets the list.
    void ReleasePacks();

    const std::vector<std::string>& PackFiles() const { return packFiles_; }
    const std::vector<std::string>& PackPrefixes() const { return packPrefixes_; }
    // Where pack i is opened from: Dir() + name + extension.
    std::string PackPath(int packIndex) const;

private:
    void OpenPack(int packIndex);

    std::string dir_;
    std::vector<std::string> packFiles_;
    std::vector<std::string> packExtensions_;
    std::vector<std::string> packPrefixes_;
    TVfsPAK packArchive_;
};
