// The generator draws the same bytes on every run, so builds are reproducible.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<unsigned char> Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<char> raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return {raw.begin(), raw.end()};
}

fs::path Generate(const std::string& tag, const std::string& options = "") {
    const fs::path dir =
        fs::temp_directory_path() / ("klk-artgen-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string cmd = "QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 '" +
                            std::string(KLK_ARTGEN) + "' " + options + " '" + dir.string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return dir;
}

// Every file of built again in fresh, byte for byte; how many there are.
int CompareFolders(const fs::path& built, const fs::path& fresh) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(built)) {
        SCOPED_TRACE(entry.path().filename().string());
        const auto bytes = Slurp(entry.path());
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, Slurp(fresh / entry.path().filename()));
        ++files;
    }
    return files;
}

}  // namespace

TEST(Generator, DrawsTheSameBytesAsTheBuildDid) {
    // The build ran the generator once already; a second run must give every file again,
    // byte for byte.
    const fs::path fresh = Generate("again");
    const int files = CompareFolders(KLK_ASSET_DIR, fresh);
    // Pictures and miniatures, choice pictures, window pictures, icons, sounds, desktop icons,
    // the glyph atlas.
    EXPECT_EQ(files, 18 * 2 + 3 + 7 + 2 + 3 + 2 + 1);
    fs::remove_all(fresh);
}

TEST(Generator, DrawsTheSameTwinsAsTheBuildDid) {
    const fs::path fresh = Generate("twins", "--ratio 2");
    // Every picture and icon and the glyph atlas, but no sounds or desktop icons.
    EXPECT_EQ(CompareFolders(KLK_ASSET_DIR_2X, fresh), 18 * 2 + 3 + 7 + 2 + 1);
    fs::remove_all(fresh);
}
