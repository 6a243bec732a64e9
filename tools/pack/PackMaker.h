#pragma once
// The pack maker's work, apart from its command line: pictures in, a pack file out.
#include <QImage>

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>
#include "board/SharedConstants.h"

namespace pack {

using Bytes = std::vector<std::uint8_t>;

// Anything the user has to hear about; the message is complete.
class PackToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Entry {
    std::string name;  // CP1250 bytes
    Bytes data;
};

// What an error says, in English, the pack maker's language: the game's own errors are written
// in Polish and told through the game's English catalogue.
std::string InEnglish(const std::exception& error);

// Baseline JPEG, three components.
Bytes EncodeJpeg(const QImage& image, int quality);

// The prefix given on the command line as CP1250, checked; throws PackToolError.
std::string PrefixFromUtf8(const std::string& utf8);
// All entries of a pack: About.txt, P1..P6.jpg, P1m..P6m.jpg, Pall.jpg. The pictures are cut
// as the game cuts the photos it opens itself (photos/PhotoCut.h).
std::vector<Entry> MakeEntries(const std::string& prefix, const std::vector<QImage>& pictures,
                               int quality);
// A PAK archive: header, the entries' data, the directory.
Bytes BuildPak(const std::vector<Entry>& entries);
// Writes a temporary file beside path, flushes it to disk and renames it into place; never
// replaces an existing file unless overwrite is set.
void WriteFileAtomically(const std::string& path, const Bytes& bytes, bool overwrite);

struct CheckReport {
    std::string prefix;                 // no longer than kPackPrefixBytes, however long the line
    std::vector<std::string> problems;  // empty: the game can use every picture
};
// Opens the pack read-only (an empty file is reported, not changed) and tries every entry the
// game will ask for.
CheckReport CheckPack(const std::string& path);

}  // namespace pack
