#include "images/UPaker.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "images/Cp1250.h"
#include "images/Jpeg.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kScope = "Packs";

PlayerText Shown(const std::string& bytes) {
    return PlayerText::Verbatim(bytes);
}

bool EndsWithSvz(const std::string& name) {
    return name.size() >= 3 &&
           SameTextCp1250(std::string_view(name).substr(name.size() - 3), "svz");
}

}  // namespace

void PicturePacks::ListPackFiles(const std::string& folder, std::vector<PackFileName>& list) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!EndsWithSvz(name)) continue;
        // A plain folder has nothing but the folder attribute and is skipped; a hidden one
        // carries more and is listed like a file. Links count as what they point to.
        std::error_code typeError;
        if (it->is_directory(typeError) && name.front() != '.') continue;
        const std::size_t dot = name.rfind('.');
        PackFileName entry;
        if (dot == std::string::npos) {
            entry.name = name;
            entry.extension = ".svz";
        } else {
            entry.name = name.substr(0, dot);
            // A case-sensitive file system needs the extension as found; anything but "svz"
            // after the dot is not reopened, as the pack is always looked for under ".svz".
            const std::string extension = name.substr(dot);
            entry.extension = SameTextCp1250(extension, ".svz") ? extension : ".svz";
        }
        list.push_back(std::move(entry));
    }
}

std::string PicturePacks::FirstLine(std::span<const std::uint8_t> text) {
    const auto end = std::find_if(text.begin(), text.end(),
                                  [](std::uint8_t c) { return c == '\r' || c == '\n' || c == 0; });
    return std::string(text.begin(), end);
}

std::string PicturePacks::ReadPackPrefix(const std::string& fullName) noexcept {
    try {
        packArchive_.Open(fullName, PakMode::ReadWriteDenyWrite);
        // Only as much as a usable prefix needs, however long the text is.
        const auto text = packArchive_.Extract(kPackAboutEntry, kPackPrefixBytes + 1);
        return text ? FirstLine(*text) : std::string();
    } catch (...) {
        return {};
    }
}

void PicturePacks::DiscoverPacks(const std::string& startDir) {
    ReleasePacks();
    // No start folder (it was deleted before the game started): no packs, and never the root's
    // Obrazy in its place.
    dir_ = startDir.empty() ? std::string() : startDir + "/Obrazy/";
    if (dir_.empty()) return;

    std::vector<PackFileName> found;
    ListPackFiles(dir_, found);
    // The folder's order is arbitrary on Linux; sorting keeps the set numbers stable.
    std::sort(found.begin(), found.end(),
              [](const PackFileName& a, const PackFileName& b) { return a.name < b.name; });
    for (PackFileName& f : found) {
        packFiles_.push_back(std::move(f.name));
        packExtensions_.push_back(std::move(f.extension));
    }
    for (std::size_t i = 0; i < packFiles_.size(); ++i)
        packPrefixes_.push_back(ReadPackPrefix(PackPath(static_cast<int>(i))));
}

std::string PicturePacks::PackPath(int packIndex) const {
    if (packIndex < 0 || static_cast<std::size_t>(packIndex) >= packFiles_.size())
        throw PakError(PlayerText(kScope,
                                  QT_TRANSLATE_NOOP("Packs", "Nie ma paczki obrazków nr %1."),
                                  {Shown(std::to_string(packIndex + 1))}));
    const auto i = static_cast<std::size_t>(packIndex);
    return dir_ + packFiles_[i] + packExtensions_[i];
}

void PicturePacks::OpenPack(int packIndex) {
    const std::string path = PackPath(packIndex);
    if (packPrefixes_[static_cast<std::size_t>(packIndex)].size() > kPackPrefixBytes)
        throw PakError(PlayerText(
            kScope,
            QT_TRANSLATE_NOOP("Packs",
                              "Paczka obrazków %1 jest uszkodzona: pierwszy wiersz About.txt "
                              "ma więcej niż %2 bajtów, za dużo na nazwę obrazka."),
            {Shown(path), Shown(std::to_string(kPackPrefixBytes))}));
    // A file that is no archive leaves the reader closed; the first entry then goes missing.
    packArchive_.Open(path, PakMode::ReadOnlyDenyWrite);
}

PackEntryBytes PicturePacks::ReadPackEntry(std::string_view entryName) {
    auto data = packArchive_.Extract(entryName);
    if (!data)
        throw PackEntryMissing(
            PlayerText(kScope, QT_TRANSLATE_NOOP("Packs", "W paczce %2 brakuje obrazka %1."),
                       {Shown(Cp1250ToUtf8(entryName)), Shown(packArchive_.FileName())}));
    return {std::string(entryName), packArchive_.FileName(), std::move(*data)};
}

void PicturePacks::DecodePackImage(const PackEntryBytes& entry, Bitmap& bitmap) {
    try {
        DecodeJpeg(entry.bytes, bitmap);
    } catch (const JpegTooLarge&) {
        throw PackPictureError(
            PlayerText(kScope, QT_TRANSLATE_NOOP("Packs", "Obrazek %1 w paczce %2 jest za duży."),
                       {Shown(Cp1250ToUtf8(entry.entry)), Shown(entry.pack)}));
    } catch (const JpegError&) {
        // The decoder's own words are English and say nothing a player could act on.
        throw PackPictureError(PlayerText(
            kScope, QT_TRANSLATE_NOOP("Packs", "Obrazek %1 w paczce %2 jest uszkodzony."),
            {Shown(Cp1250ToUtf8(entry.entry)), Shown(entry.pack)}));
    }
}

void PicturePacks::LoadPackImage(std::string_view entryName, Bitmap& bitmap) {
    DecodePackImage(ReadPackEntry(entryName), bitmap);
}

PackPictureBytes PicturePacks::ReadPackPicture(int packIndex, int n) {
    OpenPack(packIndex);
    const std::string& prefix = packPrefixes_[static_cast<std::size_t>(packIndex)];
    PackPictureBytes read;
    read.board = ReadPackEntry(PackPictureEntry(prefix, n));
    read.miniature = ReadPackEntry(PackMiniatureEntry(prefix, n));
    return read;
}

void PicturePacks::LoadPackPicture(int packIndex, int n, Bitmap& board, Bitmap& mini) {
    // Each load gives its bitmap the JPEG's own size.
    Bitmap b;
    Bitmap m;
    const PackPictureBytes read = ReadPackPicture(packIndex, n);
    DecodePackImage(read.board, b);
    DecodePackImage(read.miniature, m);
    board = std::move(b);
    mini = std::move(m);
}

PackEntryBytes PicturePacks::ReadPackChoicePicture(int packIndex) {
    OpenPack(packIndex);
    return ReadPackEntry(PackChoiceEntry(packPrefixes_[static_cast<std::size_t>(packIndex)]));
}

void PicturePacks::LoadPackChoicePicture(int packIndex, Bitmap& choice) {
    Bitmap c;
    DecodePackImage(ReadPackChoicePicture(packIndex), c);
    choice = std::move(c);
}

void PicturePacks::ReleasePacks() {
    packArchive_.Close();
    packFiles_.clear();
    packExtensions_.clear();
    packPrefixes_.clear();
}
