#pragma once
// The tile groups of the larger pattern tables. Of the splits tried, these made IDA* look at the
// fewest nodes: on Korf's 100 4x4 boards the left block, the lower right block and the rest of
// the top row took half the nodes of the 4x4 five-tile tables (a compact 3x2, 2x3 and corner
// split took twice as many again); on the dealt 5x5 boards the four corner blocks and the middle
// cross's remainder looked at a fifth fewer than rows of five.
#include <array>

#include "solver/PatternDb.h"

// 6-6-3: 16.8 MB.
inline PatternLayout FourByFourLayout() {
    return {4, {{1, 5, 6, 9, 10, 13}, {7, 8, 11, 12, 14, 15}, {2, 3, 4}}};
}

// Four 5-5-5-5-4 sets whose groups cut across each other's, two bits an entry: 9.9 MB a set.
// The 5x5 search takes the largest of their estimates, and of their mirrors. The corner blocks
// and the middle cross's remainder first; on 27 boards 40 clicks from the dealt ones an L in the
// top left corner with blocks shifted beside it looked at a sixth of the nodes of the blocks
// alone (rows a third more than the L); then, of seven more tried, the top middle block with
// the sides' columns halved the nodes again, and a set shaped round the top left corner a fifth
// after that.
inline std::array<PatternLayout, 4> FiveByFiveLayouts() {
    return {{{5,
              {{1, 2, 3, 6, 7},
               {4, 5, 8, 9, 10},
               {11, 12, 16, 17, 21},
               {14, 15, 19, 20, 24},
               {13, 18, 22, 23}},
              2},
             {5,
              {{1, 2, 3, 6, 11},
               {4, 5, 9, 10, 15},
               {7, 8, 12, 13, 14},
               {16, 17, 18, 21, 22},
               {19, 20, 23, 24}},
              2},
             {5,
              {{2, 3, 4, 7, 8},
               {1, 6, 11, 12, 16},
               {5, 9, 10, 14, 15},
               {17, 18, 21, 22, 23},
               {13, 19, 20, 24}},
              2},
             {5,
              {{1, 2, 6, 7, 12},
               {3, 4, 5, 8, 9},
               {10, 14, 15, 19, 20},
               {11, 16, 17, 21, 22},
               {13, 18, 23, 24}},
              2}}};
}
