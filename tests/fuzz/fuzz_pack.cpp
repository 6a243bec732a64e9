// Any bytes as the one pack in the packs folder: discovery reads its prefix, then every
// picture and the choice picture are loaded. Failures are exceptions, never crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "images/UPaker.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool made = std::filesystem::create_directories(fuzz::Scratch() / "Obrazy");
    (void)made;
    fuzz::WriteFile(fuzz::Scratch() / "Obrazy" / "pack.svz", data, size);
    std::string startDir;
    startDir = fuzz::Scratch().string();
    PicturePacks packs;
    packs.DiscoverPacks(startDir);
    if (packs.Count() != 1) std::abort();
    Bitmap board, mini, choice;
    for (int n = 1; n <= 6; ++n) {
        try {
            packs.LoadPackPicture(0, n, board, mini);
        } catch (const std::exception&) {
        }
    }
    try {
        packs.LoadPackChoicePicture(0, choice);
    } catch (const std::exception&) {
    }
    packs.ReleasePacks();
    return 0;
}
