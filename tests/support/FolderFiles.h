#pragma once
// A test's own folder with the place of a file the game keeps in it, whole files read and
// written, and the names a folder holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tests/images/PakSamples.h"

namespace files {

inline std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Put(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

inline std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename());
    return names;
}

// A fresh folder standing for an XDG base folder, and in it the game's folder and the file
// kept there: <dir>/<base>/klockownia/<name>.
class KeptFileTest : public ::testing::Test {
protected:
    KeptFileTest(const std::string& base, const std::string& name)
        : folder(dir / base / "klockownia"), file(folder / name) {}

    samples::TempDir dir;
    std::filesystem::path folder;
    std::filesystem::path file;
};

}  // namespace files
