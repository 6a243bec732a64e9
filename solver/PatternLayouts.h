#pragma once
// The tile groups of the larger pattern tables. Of the splits tried, these made IDA* look at the
// fewest nodes: on Korf's 100 4x4 boards the left block, the lower right block and the rest of
// the top row took half the nodes of the 4x4 five-tile tables (a compact 3x2, 2x3 and corner
// split took twice as many again); on the dealt 5x5 boards the four corner blocks and the middle
// cross's remainder looked at a fifth fewer than rows of five.
#include "solver/PatternDb.h"

// 6-6-3: 16.8 MB.
inline PatternLayout FourByFourLayout() {
    return {4, {{1, 5, 6, 9, 10, 13}, {7, 8, 11, 12, 14, 15}, {2, 3, 4}}};
}

// 5-5-5-5-4: 19.7 MB.
inline PatternLayout FiveByFiveLayout() {
    return {5,
            {{1, 2, 3, 6, 7},
             {4, 5, 8, 9, 10},
             {11, 12, 16, 17, 21},
             {14, 15, 19, 20, 24},
             {13, 18, 22, 23}}};
}

// A second 5-5-5-5-4 set whose groups cut across the first's (an L in the top left corner,
// blocks shifted beside it), 19.7 MB more: the 5x5 search takes the larger of both sets'
// estimates, and of their mirrors. On 27 boards 40 clicks from the dealt ones it looked at a
// sixth of the nodes of the first set alone, on the slowest board a twelfth; rows as the second
// set looked at a third more than this.
inline PatternLayout FiveByFiveSecondLayout() {
    return {5,
            {{1, 2, 3, 6, 11},
             {4, 5, 9, 10, 15},
             {7, 8, 12, 13, 14},
             {16, 17, 18, 21, 22},
             {19, 20, 23, 24}}};
}
