#pragma once
// A board window without a window: the bitmaps it would show and the calls it got.
#include <string>

#include "images/Bitmap.h"
#include "picture/PictureGame.h"
#include "support/FakePlatform.h"

// The sets of the player's photos: those after the built-in sets and the packs.
inline int PhotoSetsOf(const PictureGame& game) {
    return game.SetCount() - kBuiltinSets - game.Packs().Count();
}

class FakeView : public PictureView {
public:
    explicit FakeView(EventLog& log) : board(420, 420), log_(log) {}
    Bitmap& BoardImage() override { return board; }
    void BoardImageChanged() override { ++changes; }
    void SetBoardImage(const Bitmap& b) override {
        board = b;
        log_.Add("view:board");
    }
    void SetMiniature(const Bitmap& b) override {
        miniature = b;
        log_.Add("view:miniature");
    }
    void ShowBoardPanels() override { log_.Add("view:panels"); }
    void RepaintNow() override { log_.Add("view:repaint"); }

    Bitmap board;
    Bitmap miniature;
    int changes = 0;

private:
    EventLog& log_;
};

// Every pixel different from its neighbours, so a copy from the wrong place shows.
inline Bitmap Patterned(int w = 420, int h = 420) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.SetPixel(x, y, RGB(x % 251, y % 241, (x * 7 + y) % 256));
    return b;
}

// The pixels of rect r of b, as a bitmap of their own.
// A part of b (device pixels) at b's scale.
inline Bitmap Cut(const Bitmap& b, const Rect& r) {
    Bitmap out(r.Right - r.Left, r.Bottom - r.Top);
    out.SetScale(b.Scale());
    out.CopyRect(Rect{0, 0, out.Width(), out.Height()}, b, r);
    return out;
}
