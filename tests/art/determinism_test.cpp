// The generator draws the same bytes on every run, so builds are reproducible.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/art/ArtSupport.h"

namespace fs = std::filesystem;

namespace {

std::vector<unsigned char> Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<char> raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return {raw.begin(), raw.end()};
}

fs::path Generate(const std::string& tag) {
    const fs::path dir = fs::temp_directory_path() / ("klk-artgen-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string cmd = "QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 '" + std::string(KLK_ARTGEN) +
                            "' '" + dir.string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return dir;
}

}  // namespace

TEST(Generator, TwoRunsWriteTheSameBytesAsTheBuild) {
    const fs::path a = Generate("a"), b = Generate("b");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(a)) {
        SCOPED_TRACE(entry.path().filename().string());
        const auto bytes = Slurp(entry.path());
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, Slurp(b / entry.path().filename()));
        ++files;
    }
    EXPECT_EQ(files, 18 * 2 + 3 + 7 + 2 + 3 + 2);  // pictures, choices, window pictures, icons, sounds, desktop icon
    // The embedded copies are the ones this generator writes.
    const auto p1 = Slurp(a / "p1.jpg");
    const auto embedded = arttest::Bytes(ResourceType::RCData, "P1");
    EXPECT_TRUE(std::equal(p1.begin(), p1.end(), embedded.begin(), embedded.end()));
    const auto final = Slurp(a / "Final.wav");
    const auto wave = arttest::Bytes(ResourceType::Wave, "Final");
    EXPECT_TRUE(std::equal(final.begin(), final.end(), wave.begin(), wave.end()));
    fs::remove_all(a);
    fs::remove_all(b);
}
