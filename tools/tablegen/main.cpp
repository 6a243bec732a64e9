// Writes the 4x4 hint's pattern tables, packed as the game carries them, to the files named on
// the command line: the five-tile tables, then the 6-6-3 ones. Run at build time; the output
// never changes while the tables' code does not.
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "solver/PatternDb.h"
#include "solver/PatternLayouts.h"
#include "solver/PatternPacking.h"
#include "solver/SolverTables.h"

namespace {

// Written aside and renamed, so a failed run leaves no half file for the build to embed.
bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string aside = path + ".tmp";
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out || std::rename(aside.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "klk-tablegen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: klk-tablegen FIVE-TILE-OUTPUT 6-6-3-OUTPUT\n");
        return 2;
    }
    const auto tables = BuildPatternTables({});
    const auto packed = tables ? PackPatternTables(*tables) : std::vector<std::uint8_t>{};
    const auto db = BuildPatternDb(FourByFourLayout(), {},
                                   static_cast<int>(std::thread::hardware_concurrency()));
    const auto deflated = db ? DeflatePatternDb(*db) : std::vector<std::uint8_t>{};
    if (packed.empty() || deflated.empty()) {
        std::fprintf(stderr, "klk-tablegen: the tables could not be packed\n");
        return 1;
    }
    return Write(argv[1], packed) && Write(argv[2], deflated) ? 0 : 1;
}
