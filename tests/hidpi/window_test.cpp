#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include "app/AppFixture.h"
#include "app/UGlowne.h"
#include "images/Art.h"

// The main window on a 2x screen: the same 800 x 572 layout, its art and the board made at the
// device's pixels and painted one to one.
namespace {

QImage ViewOf(const Bitmap& b) {
    return QImage(b.Row(0), b.Width(), b.Height(), static_cast<qsizetype>(b.Stride()),
                  QImage::Format_RGB888);
}

// The background panel's pixels, at the device's resolution.
QImage Screen(TFPuzzle& w) {
    return w.PTlo->grab().toImage().convertToFormat(QImage::Format_RGB888);
}

// Of the 2x2 blocks (at even places) of rect where the two images differ, how many are not one
// colour in with, and how many differ at all.
std::pair<int, int> DetailedBlocks(const QImage& with, const QImage& without, QRect rect) {
    int detailed = 0, inked = 0;
    for (int y = rect.top() & ~1; y + 1 <= rect.bottom(); y += 2)
        for (int x = rect.left() & ~1; x + 1 <= rect.right(); x += 2) {
            bool differs = false;
            for (int d = 0; d < 4; ++d)
                differs |= with.pixel(x + d % 2, y + d / 2) != without.pixel(x + d % 2, y + d / 2);
            if (!differs) continue;
            ++inked;
            const QRgb c = with.pixel(x, y);
            if (c != with.pixel(x + 1, y) || c != with.pixel(x, y + 1) ||
                c != with.pixel(x + 1, y + 1))
                ++detailed;
        }
    return {detailed, inked};
}

// One of the screens of screens.json (the first by name is the primary one).
// How many pixels of shown are those of picture sampled to its size, one in so many: most are
// where shown was resampled smoothly.
int SameAsSampled(const QImage& shown, const Bitmap& picture) {
    const QImage sampled =
        ViewOf(picture).scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int same = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) same += shown.pixel(x, y) == sampled.pixel(x, y);
    return same;
}

QScreen* ScreenNamed(const char* name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name)) return screen;
    ADD_FAILURE() << "no screen " << name;
    return QGuiApplication::primaryScreen();
}

QRect DeviceRect(QWidget* control, TFPuzzle& w) {
    const QRect r(control->mapTo(w.PTlo, QPoint(0, 0)), control->size());
    return QRect(r.topLeft() * 2, r.size() * 2);
}

}  // namespace

class HiDpiWindow : public GameFixture {};

TEST_F(HiDpiWindow, MakesItsPicturesAtTheDevicePixels) {
    TFPuzzle& w = Shown();
    ASSERT_EQ(w.devicePixelRatioF(), 2.0);
    EXPECT_EQ(w.Frame().ArtScale(), 2);
    EXPECT_EQ(w.PTlo->size(), QSize(800, 572));
    const struct {
        TImage* image;
        QSize size;
    } cases[] = {{w.ImObraz, {840, 840}},           {w.ImMaly, {210, 210}},
                 {w.ImWybor, {372, 558}},           {w.ImTlo, {1600, 1144}},
                 {Levels(w, 0).Picture, {70, 552}}, {Levels(w, 0).MarkerPicture, {50, 54}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image->Name());
        const Bitmap& picture = c.image->Picture();
        EXPECT_EQ(QSize(picture.Width(), picture.Height()), c.size);
    }
    // Painted one to one: the board's device pixels are the bitmap's.
    const QImage board = w.ImObraz->grab().toImage().convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(board, ViewOf(w.ImObraz->Picture()));
    // The choice frame two device pixels wide around the first thumbnail.
    const Bitmap& choice = w.ImWybor->Picture();
    for (const int at : {2, 3}) EXPECT_EQ(*choice.Pixel(at, 60), kLabelWhite) << at;
    EXPECT_NE(*choice.Pixel(4, 60), kLabelWhite);
}

// A label's text at 2x has detail of its own: most 2x2 blocks of its ink are not one colour,
// as they would all be if 1x text were doubled.
TEST_F(HiDpiWindow, LabelsCarryDetailAtTheDevicePixels) {
    TFPuzzle& w = Shown();
    // Over the panel's flat colour, so what detail there is comes from the text alone.
    w.ImTlo->SetVisible(false);
    for (TLabel* label : {w.LNowaPlansza, w.LKlasyczna, w.LKomentarz}) {
        SCOPED_TRACE(label->Name());
        const QImage with = Screen(w);
        label->SetVisible(false);
        const QImage without = Screen(w);
        label->SetVisible(true);
        const auto [detailed, inked] = DetailedBlocks(with, without, DeviceRect(label, w));
        ASSERT_GT(inked, 50);
        EXPECT_GE(2 * detailed, inked) << detailed << " of " << inked;
    }
}

// The classic board at 2x: its background from the 2x art, each tile's number drawn at the
// device's pixels.
TEST_F(HiDpiWindow, TheClassicBoardIsDrawnAtTheDevicePixels) {
    TFPuzzle& w = Shown();
    Click(w.LKlasyczna);
    TFGlowne& classic = *game->FGlowne;
    ASSERT_TRUE(classic.isVisible());
    const TImage* background = classic.FindControl<TImage>("Image1");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->Picture().Width(), 2 * background->width());
    TColor95Button* tile = classic.Tile(1);
    ASSERT_TRUE(tile->isVisible());
    const QImage with = tile->grab().toImage().convertToFormat(QImage::Format_RGB888);
    const std::string number = tile->Caption();
    tile->SetCaption("");
    const QImage without = tile->grab().toImage().convertToFormat(QImage::Format_RGB888);
    tile->SetCaption(number);
    ASSERT_EQ(with.size(), tile->size() * 2);
    const auto [detailed, inked] = DetailedBlocks(with, without, with.rect());
    ASSERT_GT(inked, 20);
    EXPECT_GE(2 * detailed, inked) << detailed << " of " << inked;
}

// Moved to a 100% screen the window makes its art and the board in play at 1x, and at 2x again
// back on the 200% one.
TEST_F(HiDpiWindow, ARescreenedWindowRedrawsAtItsScale) {
    TFPuzzle& w = Shown();
    QScreen* hidpi = ScreenNamed("hidpi");
    QScreen* plain = ScreenNamed("plain");
    w.windowHandle()->setScreen(plain);
    QApplication::processEvents();
    ASSERT_EQ(w.devicePixelRatioF(), 1.0);
    EXPECT_EQ(w.Frame().ArtScale(), 1);
    EXPECT_EQ(w.ImObraz->Picture().Width(), 420);
    EXPECT_EQ(w.ImObraz->Picture().Scale(), 1);
    EXPECT_EQ(w.ImWybor->Picture().Width(), kChoiceWidth);
    EXPECT_EQ(w.ImWybor->Picture().Scale(), 1);
    EXPECT_EQ(w.ImTlo->Picture().Scale(), 1);
    EXPECT_EQ(w.ImTlo->Picture().Width(), 800);
    // The miniature keeps its 2x picture until its next load: shrunk smoothly meanwhile, not
    // sampled every other pixel.
    ASSERT_EQ(w.ImMaly->Picture().Width(), 210);
    EXPECT_EQ(w.ImMaly->Picture().Scale(), 2);
    const QImage mini = w.ImMaly->grab().toImage().convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(mini.size(), QSize(105, 105));
    EXPECT_LT(SameAsSampled(mini, w.ImMaly->Picture()), 105 * 105 / 2);

    w.windowHandle()->setScreen(hidpi);
    QApplication::processEvents();
    EXPECT_EQ(w.Frame().ArtScale(), 2);
    EXPECT_EQ(w.ImObraz->Picture().Width(), 840);
    EXPECT_EQ(w.ImObraz->Picture().Scale(), 2);
    EXPECT_EQ(w.ImTlo->Picture().Width(), 1600);
    EXPECT_EQ(w.ImTlo->Picture().Scale(), 2);
}

// At 150% the art is the 2x art, scaled smoothly down by the painter to the device's pixels, not
// sampled every other pixel.
TEST_F(HiDpiWindow, AFractionalScreenGetsThe2xArtScaledSmoothly) {
    TFPuzzle& w = Shown();
    w.windowHandle()->setScreen(ScreenNamed("scaled-150"));
    QApplication::processEvents();
    ASSERT_EQ(w.devicePixelRatioF(), 1.5);
    EXPECT_EQ(w.Frame().ArtScale(), 2);
    const QImage board = w.ImObraz->grab().toImage().convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(board.size(), QSize(630, 630));
    EXPECT_LT(SameAsSampled(board, w.ImObraz->Picture()), 630 * 630 / 2);
}
