#pragma once
// A scratch folder per fuzzing process: the archive code reads files by name.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        // run.sh hands each target a folder and removes it afterwards: libFuzzer may end
        // the process without running exit handlers.
        if (const char* given = std::getenv("KLK_FUZZ_SCRATCH"))
            return std::filesystem::path(given);
        std::string pattern = (std::filesystem::temp_directory_path() / "klk-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Scratch(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return dir;
}

inline void WriteFile(const std::filesystem::path& path, const std::uint8_t* data,
                      std::size_t size) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
