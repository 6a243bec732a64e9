#pragma once
// Building PAK archives and scratch folders for tests and benchmarks.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace samples {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

inline void PutLe32(Bytes& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// One 128-byte directory record; name bytes beyond 120 are cut, a shorter name is NUL-padded.
inline void PutRecord(Bytes& out, const std::string& name, std::int32_t offset, std::int32_t size) {
    for (std::size_t i = 0; i < 120; ++i)
        out.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
    PutLe32(out, offset);
    PutLe32(out, size);
}

inline void PutHeader(Bytes& out, std::int32_t dirOffset, std::int32_t dirLength,
                      const char* magic = "PACK") {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(magic[i]));
    PutLe32(out, dirOffset);
    PutLe32(out, dirLength);
}

struct PakEntry {
    std::string name;  // raw bytes as stored (CP1250)
    Bytes data;
};

// A well-formed archive: header, the entries' data in order, then the directory.
inline Bytes BuildPak(const std::vector<PakEntry>& entries) {
    Bytes data;
    std::vector<std::int32_t> offsets;
    for (const PakEntry& e : entries) {
        offsets.push_back(static_cast<std::int32_t>(12 + data.size()));
        data.insert(data.end(), e.data.begin(), e.data.end());
    }
    Bytes out;
    PutHeader(out, static_cast<std::int32_t>(12 + data.size()),
              static_cast<std::int32_t>(128 * entries.size()));
    out.insert(out.end(), data.begin(), data.end());
    for (std::size_t i = 0; i < entries.size(); ++i)
        PutRecord(out, entries[i].name, offsets[i],
                  static_cast<std::int32_t>(entries[i].data.size()));
    return out;
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "klk-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // Folders made read-only by a test must be writable again to be removed.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace samples
