/*
 * Checks colour arithmetic first, then the bitmap that stores those colours. Single channels are
 * rounded and clamped, whole colours are shifted channel by channel, and bitmap reads, writes and
 * copies are clipped at the edges. The last test follows a bitmap's scale through copying,
 * assignment, resizing and a refused change.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "images/Bitmap.h"
#include "images/Colors.h"

TEST(ClampChannel, RoundsHalvesToEvenThenClamps) {
    struct Case {
        float in;
        int out;
    };
    // A tie goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Rounding comes before
    // clamping: 255.5 becomes 256 and is then held to 255.
    for (Case c : {Case{255.5f, 255}, Case{-0.5f, 0}, Case{2.5f, 2}, Case{3.5f, 4},
                   Case{-300.0f, 0}, Case{1000.0f, 255}, Case{127.49f, 127}}) {
        EXPECT_EQ(ClampChannel(c.in), c.out) << c.in;
    }
}

TEST(ShiftColor, ClampsEachChannel) {
    struct Case {
        Color in;
        int amount;
        Color out;
    };
    for (Case c :
         {Case{RGB(10, 200, 250), 20, RGB(30, 220, 255)},
          Case{RGB(10, 15, 255), -20, RGB(0, 0, 235)}, Case{RGB(0, 0, 0), -20, RGB(0, 0, 0)},
          Case{RGB(255, 255, 255), 20, RGB(255, 255, 255)}}) {
        EXPECT_EQ(ShiftColor(c.in, c.amount), c.out);
    }
    // Green sits in the second byte: 64 * 256 = 16384.
    EXPECT_EQ(RGB(0, 64, 0), 16384);
}

TEST(Bitmap, ClipsReadsWritesAndCopies) {
    Bitmap b(4, 3);
    // Writes outside are dropped without an error; reads outside give an empty optional.
    b.SetPixel(-1, 0, RGB(1, 2, 3));
    b.SetPixel(4, 0, RGB(1, 2, 3));
    EXPECT_FALSE(b.Pixel(4, 0).has_value());
    EXPECT_FALSE(b.Pixel(0, -1).has_value());
    Bitmap src(2, 2);
    src.Fill(RGB(9, 9, 9));
    b.Draw(3, 2, src);  // only (3,2) lies inside
    EXPECT_EQ(b.Pixel(3, 2), RGB(9, 9, 9));
    EXPECT_EQ(b.Pixel(2, 2), RGB(0, 0, 0));
    b.CopyRect(Rect{-5, -5, 100, 100}, src, Rect{-3, -3, 50, 50});  // must not touch memory outside
    EXPECT_EQ(b.Pixel(0, 0), RGB(0, 0, 0));
}

// The scale goes with the pixels: copies and a new size keep it, it takes part in equality,
// and a scale below one is refused.
TEST(Bitmap, CarriesItsScale) {
    Bitmap b(4, 2);
    EXPECT_EQ(b.Scale(), 1);
    b.SetScale(2);
    const Bitmap copy = b;
    Bitmap assigned;
    assigned = b;
    EXPECT_EQ(copy.Scale(), 2);
    EXPECT_EQ(assigned.Scale(), 2);
    Bitmap plain(4, 2);
    EXPECT_NE(plain, b);
    b.SetSize(8, 4);
    EXPECT_EQ(b.Scale(), 2);
    EXPECT_THROW(b.SetScale(0), std::invalid_argument);
    EXPECT_EQ(b.Scale(), 2);
}
