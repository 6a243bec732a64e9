// Writes the shuffle table to standard output: the count of every id 1..49 and its walk
// (id + 100). A few walks are the game's own recordings and are copied as they are; the others
// are random walks of the empty cell from a fixed seed, so the output never changes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>
#include "board/SharedConstants.h"

namespace {

// Count of every id 1..49; index 0 unused.
constexpr int kCounts[50] = {0,   86,  102, 96,  112, 104, 108, 104, 104, 104,  // 1..9: 7x7
                             62,  53,  82,  68,  90,  88,  64,  68,  60,  82,   // 10..19: 6x6
                             60,  48,  44,  64,  56,  76,  84,  56,  44,  72,   // 20..29: 5x5
                             42,  42,  40,  40,  34,  60,  42,  34,  46,  28,   // 30..39: 4x4
                             16,  22,  22,  22,  24,                            // 40..44: 3x3
                             114, 118, 102, 104, 110};                          // 45..49: hard 7x7

// The recorded walks that ship as they are (11 and 43 do not end in the corner or run short).
const std::map<int, std::string> kRecorded = {
    {11,
     "3534282721201413070802030910161723243029353630241812060511101615212026253132262733342216"
     "100405111218243036"},
    {30, "151112080706050102061014130910141516120804030711151410060201050607081211100913141516"},
    {40, "06030205080704010205080704050609"},
    {41, "08070405060302010405080906050807040102050609"},
    {42, "08050401020506030205080906050807040502030609"},
    {43, "0807040506090805020104070805060302050809"},
    {44, "080704010203060908050201040506090807040102050609"},
};

std::vector<int> Neighbours(int cell, int n) {
    std::vector<int> out;
    int row = (cell - 1) / n, col = (cell - 1) % n;
    if (col > 0) out.push_back(cell - 1);
    if (col < n - 1) out.push_back(cell + 1);
    if (row > 0) out.push_back(cell - n);
    if (row < n - 1) out.push_back(cell + n);
    return out;
}

// One walk of the empty cell: never straight back, back in the corner at the end, at least
// seven tiles off their cells, fixed cells avoided. Retries until one fits.
std::string MakeWalk(int id, std::mt19937& rng) {
    const int n = ShuffleIdSide(id), last = n * n, count = kCounts[id];
    const auto cells = HardLevelFixedCells(id);
    const std::set<int> fixed(cells.begin(), cells.end());
    for (long attempt = 0; attempt < 10'000'000; ++attempt) {
        std::vector<int> tiles(static_cast<std::size_t>(last) + 1);
        for (int k = 1; k <= last; ++k) tiles[static_cast<std::size_t>(k)] = k;
        tiles[static_cast<std::size_t>(last)] = 0;
        int empty = last, previous = 0;
        std::string walk;
        bool stuck = false;
        for (int step = 0; step < count; ++step) {
            std::vector<int> options;
            for (int c : Neighbours(empty, n))
                if (c != previous && !fixed.count(c)) options.push_back(c);
            if (options.empty()) {
                stuck = true;
                break;
            }
            int next = options[rng() % options.size()];
            std::swap(tiles[static_cast<std::size_t>(empty)],
                      tiles[static_cast<std::size_t>(next)]);
            previous = empty;
            empty = next;
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02d", next);
            walk += pair;
        }
        if (stuck || empty != last) continue;
        int off = 0;
        for (int k = 1; k < last; ++k) off += tiles[static_cast<std::size_t>(k)] != k;
        if (off >= 7) return walk;
    }
    std::fprintf(stderr, "no walk found for id %d\n", id);
    std::exit(1);
}

}  // namespace

int main() {
    std::mt19937 rng(20261214u);
    std::printf(
        "# Shuffle walks, written by tools/walkgen (klk-walkgen > resources/shuffle_table.txt).\n");
    std::printf(
        "# One entry a line: <id> <text>. Ids 1..49 hold the step counts, id + 100 the walk:\n");
    std::printf("# two-digit cell numbers of the empty cell's path from the solved board.\n");
    for (int id = 1; id <= 49; ++id) std::printf("%d %d\n", id, kCounts[id]);
    for (int id = 1; id <= 49; ++id) {
        auto it = kRecorded.find(id);
        std::string walk = it != kRecorded.end() ? it->second : MakeWalk(id, rng);
        if (walk.size() > 250) {
            std::fprintf(stderr, "walk %d is longer than 250 characters\n", id);
            return 1;
        }
        std::printf("%d %s\n", id + 100, walk.c_str());
    }
    return 0;
}
