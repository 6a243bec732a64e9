// Writes the 4x4 hint's pattern tables, packed as the game carries them, to the file named on
// the command line. Run at build time; the output never changes while the tables' code does not.
#include <cstdio>
#include <fstream>
#include <string>

#include "solver/PatternPacking.h"
#include "solver/SolverTables.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: klk-tablegen OUTPUT\n");
        return 2;
    }
    const auto tables = BuildPatternTables({});
    const auto packed = tables ? PackPatternTables(*tables) : std::vector<std::uint8_t>{};
    if (packed.empty()) {
        std::fprintf(stderr, "klk-tablegen: the tables could not be packed\n");
        return 1;
    }
    // Written aside and renamed, so a failed run leaves no half file for the build to embed.
    const std::string aside = std::string(argv[1]) + ".tmp";
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(packed.data()),
              static_cast<std::streamsize>(packed.size()));
    out.close();
    if (!out || std::rename(aside.c_str(), argv[1]) != 0) {
        std::fprintf(stderr, "klk-tablegen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
