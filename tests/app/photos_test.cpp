// The player's own photos on the real windows: dropped from a file manager or given on the
// command line, they are read on the worker and arrive in order, become sets after the packs
// and show at once; bad files and special files are skipped and listed in one box; a drop on
// a busy game is kept until the game can take it.
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "gamedata/Feedback.h"
#include "tests/images/Unprivileged.h"
#include "tests/photos/PhotoSamples.h"
#include "tests/toolkit/QtTestSupport.h"
#include "toolkit/ReaderNews.h"

namespace fs = std::filesystem;

namespace {

QString Q(const fs::path& p) {
    return QFile::decodeName(p.c_str());
}

// Files dragged from a file manager and dropped at a point of the main window, delivered as
// Qt delivers a drop: to the control there if it takes drops, else to the nearest parent that
// does. The pictures are read once the drop is over.
void DropFiles(QWidget& window, const std::vector<fs::path>& files, QPoint at = QPoint(300, 300)) {
    QMimeData data;
    QList<QUrl> urls;
    // By the name's bytes, as a file manager sends a name that is no UTF-8.
    for (const fs::path& f : files)
        urls.push_back(QUrl::fromEncoded("file://" + QByteArray(f.c_str()).toPercentEncoding("/")));
    data.setUrls(urls);
    QWidget* target = window.childAt(at);
    while (target != nullptr && !target->isWindow() && !target->acceptDrops())
        target = target->parentWidget();
    if (target == nullptr) target = &window;
    const QPoint p = target->mapFrom(&window, at);
    // Shift held: the file manager proposes a move. The game copies, or the photos would go.
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(p, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    enter.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(p), actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(target, &drop);
    ASSERT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    QApplication::processEvents();
}

// Photo n: a wide picture whose middle square is red 25n + 20 and whose sides, which the cut
// drops, are blue.
QColor Colour(int n) {
    return QColor(25 * n + 20, 200, 0);
}

int Red(const Bitmap& b, int x, int y) {
    return RedOf(*b.Pixel(x, y));
}
int Blue(const Bitmap& b, int x, int y) {
    return BlueOf(*b.Pixel(x, y));
}

// The centre of thumbnail place 1..6 on the choice picture.
QPoint Thumb(int n) {
    return QPoint(ThumbLeft(n) + 44, ThumbTop(n) + 44);
}

class PhotoGame : public GameFixture {
protected:
    fs::path Photo(int n, const std::string& name = {}) {
        const fs::path file = dir / (name.empty() ? "photo" + std::to_string(n) + ".png" : name);
        samples::SavePicture(samples::Framed(640, 480, Colour(n)), file);
        return file;
    }
    std::vector<fs::path> Photos(int count) {
        std::vector<fs::path> files;
        for (int n = 1; n <= count; ++n) files.push_back(Photo(n));
        return files;
    }
    // The board shows photo n, shaded: a tile's middle as cut, its corner darkened twice.
    void ExpectBoardShows(TFPuzzle& w, int n) {
        const Bitmap& board = w.ImObraz->Picture();
        EXPECT_EQ(Red(board, 50, 50), Colour(n).red()) << n;
        EXPECT_EQ(Red(board, 0, 0), Colour(n).red() - 40) << n;
        EXPECT_EQ(Blue(board, 419, 0), 0) << n;  // the blue sides were cut off
        EXPECT_EQ(Red(w.ImMaly->Picture(), 50, 50), Colour(n).red()) << n;
    }
    std::vector<std::string> Boxes() const { return fake.log.Only("box:"); }
    // Every job the worker holds, the last started first, each answered at once.
    void FinishHeld() {
        fake.scheduler.RunUntilIdle();
        while (fake.worker.Held() > 0) {
            fake.worker.Finish(fake.worker.Held() - 1);
            fake.scheduler.RunUntilIdle();
        }
    }

    samples::TempDir dir;
};

}  // namespace

TEST_F(PhotoGame, DroppedPhotosBecomeASetShownAtOnce) {
    TFPuzzle& w = Shown();
    // Taken with the camera turned: red on the sensor's top, green below; upright, red is right.
    QImage sensor(300, 200, QImage::Format_RGB32);
    sensor.fill(QColor(0, 250, 0));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x) sensor.setPixelColor(x, y, QColor(250, 0, 0));
    samples::WriteFile(dir / "turned.jpg", samples::JpegWithOrientation(sensor, 6));

    // Many desktop backgrounds are drawings: an SVG, magenta with a white right half.
    samples::WriteFile(
        dir / "drawing.svg",
        samples::ToBytes("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 30 20'>"
                         "<rect width='30' height='20' fill='#ff00ff'/>"
                         "<rect x='15' width='15' height='20' fill='#ffffff'/></svg>"));

    DropFiles(w, {Photo(1), Photo(2), dir / "turned.jpg", dir / "drawing.svg"});
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(game->FPuzzle->Game().PhotoSetCount(), 1);
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 4);
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureNumber, 1);
    ExpectBoardShows(w, 1);
    EXPECT_TRUE(w.PGlowny->Visible());
    EXPECT_TRUE(w.PMaly->Visible());
    EXPECT_EQ(PictureState(), PlayState::Idle);
    EXPECT_TRUE(Boxes().empty());

    // The choice panel is open on the new set: four thumbnails, two black places, the frame
    // on the first.
    ASSERT_TRUE(w.PWybor->Visible());
    const Bitmap& choice = w.ImWybor->Picture();
    EXPECT_NEAR(Red(choice, Thumb(1).x(), Thumb(1).y()), Colour(1).red(), 2);
    EXPECT_NEAR(Red(choice, Thumb(2).x(), Thumb(2).y()), Colour(2).red(), 2);
    EXPECT_EQ(choice.Pixel(Thumb(4).x() - 20, Thumb(4).y()), RGB(255, 0, 255));
    for (int n = 5; n <= 6; ++n)
        EXPECT_EQ(choice.Pixel(Thumb(n).x(), Thumb(n).y()), RGB(0, 0, 0)) << n;
    EXPECT_EQ(choice.Pixel(1, 1), RGB(255, 255, 255));

    // An empty place changes nothing.
    const Bitmap board = w.ImObraz->Picture();
    ClickAt(&w, w.ImWybor->mapTo(&w, Thumb(5)));
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureNumber, 1);
    EXPECT_EQ(w.ImObraz->Picture(), board);
    EXPECT_EQ(w.ImWybor->Picture(), choice);
    EXPECT_EQ(PictureState(), PlayState::Idle);

    // The turned photo stands upright: green left, red right.
    ClickAt(&w, w.ImWybor->mapTo(&w, Thumb(3)));
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureNumber, 3);
    const Bitmap& upright = w.ImObraz->Picture();
    EXPECT_GT(RedOf(*upright.Pixel(370, 160)), 200);
    EXPECT_LT(GreenOf(*upright.Pixel(370, 160)), 60);
    EXPECT_GT(GreenOf(*upright.Pixel(50, 160)), 200);
    EXPECT_LT(RedOf(*upright.Pixel(50, 160)), 60);

    // The drawing is drawn at the board's size, not enlarged from its own: its edge is sharp.
    Click(w.LWybor);
    ClickAt(&w, w.ImWybor->mapTo(&w, Thumb(4)));
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureNumber, 4);
    EXPECT_EQ(w.ImObraz->Picture().Pixel(200, 50), RGB(255, 0, 255));
    EXPECT_EQ(w.ImObraz->Picture().Pixel(220, 50), RGB(255, 255, 255));

    // "<->" goes round: after the photo set, the first built-in set.
    Click(w.LWybor);
    Click(w.InnaPlanszaBut);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 1);
}

TEST_F(PhotoGame, SevenPhotosMakeTwoSets) {
    TFPuzzle& w = Shown();
    DropFiles(w, Photos(7));
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(game->FPuzzle->Game().PhotoSetCount(), 2);
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 4);
    ExpectBoardShows(w, 1);
    ClickAt(&w, w.ImWybor->mapTo(&w, Thumb(6)));
    fake.scheduler.RunUntilIdle();
    ExpectBoardShows(w, 6);

    Click(w.LWybor);
    Click(w.InnaPlanszaBut);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 5);
    ExpectBoardShows(w, 7);
    const Bitmap& choice = w.ImWybor->Picture();
    EXPECT_NEAR(Red(choice, Thumb(1).x(), Thumb(1).y()), Colour(7).red(), 2);
    for (int n = 2; n <= 6; ++n)
        EXPECT_EQ(choice.Pixel(Thumb(n).x(), Thumb(n).y()), RGB(0, 0, 0)) << n;
    ClickAt(&w, w.ImWybor->mapTo(&w, Thumb(2)));
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureNumber, 1);

    // A second drop adds its set after the first two.
    DropFiles(w, {Photo(8)});
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 6);
    ExpectBoardShows(w, 8);
}

TEST_F(PhotoGame, BadFilesAreSkippedAndListedInOneShortBox) {
    TFPuzzle& w = Shown();
    samples::WriteFile(dir / "letter.png", samples::ToBytes("Dear Sir, this is no picture."));
    samples::WriteFile(dir / "bomb.bmp", samples::BmpHeader(9000, 9000));
    const std::string longName =
        std::string(100, 'x') + " with spaces " + std::string(100, 'y') + ".png";
    samples::WriteFile(dir / longName, samples::ToBytes("no picture either"));
    fs::create_directory(dir / "empty");
    // A drawing showing a picture beside it: the picture is never opened.
    samples::WriteFile(dir / "frame.svg",
                       samples::ToBytes("<svg xmlns='http://www.w3.org/2000/svg' width='9' "
                                        "height='9'><image href='photo1.png' width='9' "
                                        "height='9'/></svg>"));

    DropFiles(w, {dir / "letter.png", Photo(1), dir / "missing.jpg", dir / "bomb.bmp",
                  dir / longName, dir / "empty", dir / "frame.svg", Photo(2)});
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 4);
    ExpectBoardShows(w, 1);
    ClickAt(&w, w.ImWybor->mapTo(&w, Thumb(2)));
    fake.scheduler.RunUntilIdle();
    ExpectBoardShows(w, 2);
    Click(w.LWybor);
    ClickAt(&w, w.ImWybor->mapTo(&w, Thumb(3)));
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureNumber,
              2);  // the good two, nothing in their places

    ASSERT_EQ(Boxes().size(), 1u);
    const std::string box = Boxes()[0];
    for (const char* says :
         {"letter.png – to nie jest obrazek", "missing.jpg – nie można go odczytać",
          "bomb.bmp – obrazek jest za duży", "empty – w folderze nie ma obrazków",
          "frame.svg – rysunek sięga do innych plików",
          "xxxxxxxxxxxxxxxxxxxx…yyyyyyyyyyyyyyy.png – to nie jest obrazek"})
        EXPECT_NE(box.find(says), std::string::npos) << says << "\n" << box;
    EXPECT_LT(box.size(), 400u) << box;

    // Nothing usable: the box names the first eight and counts the rest, and the game goes on
    // as it was.
    const Bitmap board = w.ImObraz->Picture();
    std::vector<fs::path> letters;
    for (int i = 1; i <= 10; ++i) {
        letters.push_back(dir / ("letter" + std::to_string(i) + ".png"));
        samples::WriteFile(letters.back(), samples::ToBytes("no picture"));
    }
    DropFiles(w, letters);
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_NE(Boxes()[1].find("letter8.png"), std::string::npos) << Boxes()[1];
    EXPECT_EQ(Boxes()[1].find("letter9.png"), std::string::npos) << Boxes()[1];
    EXPECT_NE(Boxes()[1].find("…i jeszcze 2"), std::string::npos) << Boxes()[1];
    EXPECT_EQ(game->FPuzzle->Game().PhotoSetCount(), 1);
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 4);
    EXPECT_EQ(w.ImObraz->Picture(), board);
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(PictureState(), PlayState::Playing);
}

// Names from old media, in CP1250, are no UTF-8: each is opened by its bytes from a folder, the
// command line and a drop, none is left out, and a box shows it with what cannot be decoded
// replaced.
TEST_F(PhotoGame, NamesThatAreNoUtf8AreOpenedByTheirBytes) {
    const auto save = [](int n, const fs::path& file) {
        samples::WriteFile(file, samples::PngWithChunks(samples::Framed(640, 480, Colour(n)), {}));
    };
    fs::create_directory(dir / "album");
    save(1, dir / "album" /
                "\xBF"
                "aba.png");  // "żaba"
    save(2, dir / "album" /
                "\xB9"
                "k.png");  // "ąk"
    samples::WriteFile(dir / "album" /
                           "\xA3\xF3"
                           "d\xBA.png",
                       samples::ToBytes("no picture"));
    save(3, dir / "\xE6ma.png");
    save(4, dir /
                "\x9C"
                "limak.png");
    Build();
    game->Start({(dir / "album").string(), (dir / "\xE6ma.png").string()});
    QApplication::processEvents();
    fake.scheduler.RunUntilIdle();
    TFPuzzle& w = *game->FPuzzle;
    ASSERT_EQ(game->FPuzzle->Game().PhotoSetCount(), 1);
    ExpectBoardShows(w, 1);  // the folder in the order its names are shown, then the file
    for (int n : {2, 3}) {
        if (!w.PWybor->Visible()) Click(w.LWybor);
        ClickAt(&w, w.ImWybor->mapTo(&w, Thumb(n)));
        fake.scheduler.RunUntilIdle();
        ExpectBoardShows(w, n);
    }
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("\uFFFD\uFFFDd\uFFFD.png – to nie jest obrazek"), std::string::npos)
        << Boxes()[0];

    DropFiles(w, {dir / "\x9C"
                        "limak.png"});
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(game->FPuzzle->Game().PhotoSetCount(), 2);
    ExpectBoardShows(w, 4);
    EXPECT_EQ(Boxes().size(), 1u);
}

// Fails on the old code: the set was put on the board and the game ended.
TEST_F(PhotoGame, ASetArrivingDuringAGameIsOfferedAndTheGameGoesOn) {
    TFPuzzle& w = Shown();
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(PictureState(), PlayState::Playing);
    const Bitmap board = w.ImObraz->Picture();
    DropFiles(w, {Photo(1)});
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(PictureState(), PlayState::Playing);
    EXPECT_EQ(game->FPuzzle->Game().PhotoSetCount(), 1);
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 1);
    EXPECT_EQ(w.ImObraz->Picture(), board);
    EXPECT_TRUE(Boxes().empty());

    // The choice panel has it after the built-in sets; taking it is the player's change.
    if (!w.PWybor->Visible()) Click(w.LWybor);
    for (int set : {2, 3, 4}) {
        Click(w.InnaPlanszaBut);
        fake.scheduler.RunUntilIdle();
        EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, set);
    }
    ExpectBoardShows(w, 1);
}

// Fails on the old code: the drop was taken, and thrown away. A game being set up is waited
// for: it comes to play, which goes on, and the set is only offered; a finale ends, and the set
// is shown.
TEST_F(PhotoGame, DropOnABusyGameIsKeptUntilTheGameCanTakeIt) {
    struct Moment {
        const char* name;
        std::function<void(TFPuzzle&)> reach;
        PlayState state;
        bool classic;
        bool shown;
    };
    const auto newGame = [this](TFPuzzle& w, int steps) {
        fake.random.script = {0};
        fake.random.next = 0;
        Click(w.LNowaPlansza);
        for (int step = 0; step < steps; ++step) ASSERT_TRUE(fake.scheduler.RunNext());
    };
    const std::vector<Moment> moments = {
        {"a game set up", [&](TFPuzzle& w) { newGame(w, 0); }, PlayState::Loading, false, false},
        {"a shuffle", [&](TFPuzzle& w) { newGame(w, 6); }, PlayState::Shuffling, false, false},
        {"a classic tile sliding",
         [&](TFPuzzle& w) {
             Click(w.LKlasyczna);
             newGame(w, 0);
             fake.scheduler.RunUntilIdle();
             BoardPlay& play = game->FGlowne->Game().Play();
             const SlidingBoard& board = play.Board();
             for (int cell = 1; cell <= board.CellCount(); ++cell)
                 if (cell != board.Gap() && board.SlideOf(cell)) {
                     play.Click(cell);
                     break;
                 }
         },
         PlayState::Sliding, true, false},
        {"the finale",
         [&](TFPuzzle& w) {
             newGame(w, 0);
             fake.scheduler.RunUntilIdle();
             const std::vector<int> walk = Walk(30);
             for (std::size_t i = walk.size(); i >= 1; --i)
                 ClickAt(&w, CellCentre(w, UndoCell(walk, i), 4));
         },
         PlayState::Won, false, true},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        TFPuzzle& w = Shown();
        m.reach(w);
        ASSERT_EQ(m.classic ? ClassicState() : PictureState(), m.state);

        DropFiles(w, {Photo(1), Photo(2)});  // taken: the file manager reports a copy
        EXPECT_EQ(m.classic ? ClassicState() : PictureState(), m.state);
        fake.scheduler.RunUntilIdle();
        EXPECT_EQ(game->FPuzzle->Game().PhotoSetCount(), 1);
        EXPECT_EQ(game->FPuzzle->PictureOn(), !m.classic);
        if (m.shown) {
            EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 4);
            EXPECT_EQ(PictureState(), PlayState::Idle);
            ExpectBoardShows(w, 1);
        } else {
            EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 1);
            EXPECT_EQ(m.classic ? ClassicState() : PictureState(), PlayState::Playing);
        }
        game.reset();
    }
}

// Read on the worker, several at once, the photos still arrive in the order given: the first is
// on the board as soon as it is read, the thumbnails fill the choice panel one by one, and the
// status line counts them. The game answers meanwhile.
TEST_F(PhotoGame, PhotosArriveInTheOrderGivenWhileTheGameGoesOn) {
    TFPuzzle& w = Shown();
    fake.worker.hold = true;
    DropFiles(w, Photos(8));
    ASSERT_EQ(fake.worker.Held(), 1u);  // the listing
    fake.worker.Finish(0);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(w.LKomentarz->Caption(), "Wczytuję zdjęcia: 0 z 8");
    ASSERT_GE(fake.worker.Held(), 1u);

    // The last started finishes first: nothing arrives before the first.
    const auto finishLast = [&] {
        fake.worker.Finish(fake.worker.Held() - 1);
        fake.scheduler.RunUntilIdle();
    };
    if (fake.worker.Held() > 1) {
        finishLast();
        EXPECT_EQ(game->FPuzzle->Game().PhotoSetCount(), 0);
        EXPECT_EQ(w.LKomentarz->Caption(), "Wczytuję zdjęcia: 0 z 8");
    }
    fake.worker.Finish(0);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 4);
    // The board's cut is read on the worker too, started last; the game loads meanwhile.
    EXPECT_EQ(PictureState(), PlayState::Loading);
    finishLast();
    ExpectBoardShows(w, 1);
    ASSERT_TRUE(w.PWybor->Visible());
    EXPECT_NEAR(Red(w.ImWybor->Picture(), Thumb(1).x(), Thumb(1).y()), Colour(1).red(), 2);
    EXPECT_EQ(w.LKomentarz->Caption(),
              "Wczytuję zdjęcia: " + std::to_string(game->FPuzzle->Game().PictureCount()) + " z 8");

    // The player starts a game on the first photo while the others are read.
    Click(w.LNowaPlansza);
    while (fake.worker.Held() > 0) {
        finishLast();
        if (fake.worker.Held() == 0) break;
        fake.worker.Finish(0);
        fake.scheduler.RunUntilIdle();
    }
    EXPECT_EQ(PictureState(), PlayState::Playing);
    EXPECT_EQ(game->FPuzzle->Game().PhotoSetCount(), 2);
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 4);
    for (int n = 1; n <= 6; ++n)
        EXPECT_NEAR(Red(w.ImWybor->Picture(), Thumb(n).x(), Thumb(n).y()), Colour(n).red(), 2) << n;
    EXPECT_EQ(w.LKomentarz->Caption(), "");
    EXPECT_TRUE(Boxes().empty());
    // A screen reader heard the count start and the photos read, not every count between.
    w.News().Flush();
    const std::string told = w.News().Last().toStdString();
    EXPECT_NE(told.find("Wczytane zdjęcia: 8"), std::string::npos) << told;
    EXPECT_EQ(told.find("Wczytuję zdjęcia: 1 z 8"), std::string::npos) << told;

    Click(w.LWybor);
    Click(w.InnaPlanszaBut);
    finishLast();
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 5);
    ExpectBoardShows(w, 7);
    ClickAt(&w, w.ImWybor->mapTo(&w, Thumb(2)));
    finishLast();
    ExpectBoardShows(w, 8);
}

// A second drop while the first is read waits behind it: its photos come after, in a set of
// their own, and it is shown once they arrive.
TEST_F(PhotoGame, PhotosDroppedWhileOthersAreReadQueueBehindThem) {
    TFPuzzle& w = Shown();
    fake.worker.hold = true;
    DropFiles(w, {Photo(1), Photo(2)});
    fake.worker.Finish(0);  // the first drop's listing; its reads start
    fake.scheduler.RunUntilIdle();
    const std::size_t firstReads = fake.worker.Held();
    DropFiles(w, {Photo(3)});
    ASSERT_EQ(fake.worker.Held(), firstReads + 1);  // the second drop's listing
    fake.worker.Finish(firstReads);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(w.LKomentarz->Caption(), "Wczytuję zdjęcia: 0 z 3");
    // Every read, the second drop's first.
    while (fake.worker.Held() > 0) {
        fake.worker.Finish(fake.worker.Held() - 1);
        fake.scheduler.RunUntilIdle();
    }
    EXPECT_EQ(game->FPuzzle->Game().PhotoSetCount(), 2);
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 5);
    ExpectBoardShows(w, 3);
    if (!w.PWybor->Visible()) Click(w.LWybor);
    for (int set : {1, 2, 3, 4}) {  // round to the first set, then on to the first drop's
        Click(w.InnaPlanszaBut);
        FinishHeld();  // a photo's board is cut on the worker
        EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, set);
    }
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 4);
    ExpectBoardShows(w, 1);
    ClickAt(&w, w.ImWybor->mapTo(&w, Thumb(2)));
    FinishHeld();
    ExpectBoardShows(w, 2);
}

// Only the thumbnail is kept: a photo gone or spoilt by the time it is chosen gives the usual
// box, and the game goes on with the picture it had.
TEST_F(PhotoGame, PhotoGoneBeforeItIsChosenIsReportedAndTheGameGoesOn) {
    TFPuzzle& w = Shown();
    DropFiles(w, Photos(3));
    fake.scheduler.RunUntilIdle();
    ExpectBoardShows(w, 1);
    fs::remove(dir / "photo2.png");
    samples::WriteFile(dir / "photo3.png", samples::ToBytes("spoilt"));
    const Bitmap board = w.ImObraz->Picture();
    for (int n : {2, 3}) {
        if (!w.PWybor->Visible()) Click(w.LWybor);
        // Cut on the worker: the failure comes from the step that takes its answer, whose
        // handler shows it in the game's box, as a click's would.
        ClickAt(&w, w.ImWybor->mapTo(&w, Thumb(n)));
        EXPECT_EQ(PictureState(), PlayState::Loading);
        try {
            fake.scheduler.RunUntilIdle();
            ADD_FAILURE() << n << " was cut";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("photo" + std::to_string(n) + ".png – "),
                      std::string::npos)
                << e.what();
        }
        fake.scheduler.RunUntilIdle();
        EXPECT_EQ(w.ImObraz->Picture(), board);
        EXPECT_EQ(PictureState(), PlayState::Idle);
    }
    Click(w.LWybor);
    ClickAt(&w, w.ImWybor->mapTo(&w, Thumb(1)));
    fake.scheduler.RunUntilIdle();
    ExpectBoardShows(w, 1);
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(PictureState(), PlayState::Playing);
}

// Pipes, devices and sockets are never opened: each is listed with its own reason in the one
// box, and the photos around them load. So is a folder that takes a photo's place after the
// folder was listed.
TEST_F(PhotoGame, SpecialFilesAreListedAndNeverOpened) {
    TFPuzzle& w = Shown();
    samples::SpecialFiles special(dir.Path());
    fs::create_directory(dir / "album");
    samples::SavePicture(samples::Framed(640, 480, Colour(2)), dir / "album" / "a.png");
    samples::SavePicture(samples::Framed(640, 480, Colour(3)), dir / "album" / "b.png");
    std::vector<fs::path> watched = {special.pipe, special.socket};
    if (special.ownDevice) watched.push_back(special.device);
    samples::OpenWatch watch(watched);

    fake.worker.hold = true;
    DropFiles(w, {special.pipe, Photo(1), special.device, dir / "album", special.socket});
    fake.worker.Finish(0);  // listed: now b.png becomes a folder
    fake.scheduler.RunUntilIdle();
    fs::remove(dir / "album" / "b.png");
    fs::create_directory(dir / "album" / "b.png");
    while (fake.worker.Held() > 0) {
        fake.worker.Finish(0);
        fake.scheduler.RunUntilIdle();
    }
    EXPECT_EQ(watch.Opens(), 0);
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 4);
    ExpectBoardShows(w, 1);
    EXPECT_EQ(game->FPuzzle->Game().PictureCount(), 2);
    ASSERT_EQ(Boxes().size(), 1u);
    const std::string box = Boxes()[0];
    for (const std::string& says :
         {std::string("pipe.jpg – to potok, a nie zwykły plik"),
          special.device.filename().string() + " – to urządzenie, a nie zwykły plik",
          std::string("socket.jpg – to gniazdo, a nie zwykły plik"),
          std::string("b.png – to folder, a nie plik")})
        EXPECT_NE(box.find(says), std::string::npos) << says << "\n" << box;
}

// While photos are read the count shows on the status line, but never in place of a board's
// answer: a move's comment, a refusal, the finale. Fails on the old code, which wrote the count
// over them as each photo arrived.
TEST_F(PhotoGame, TheReadingCountNeverTakesTheLineFromAnAnswer) {
    TFPuzzle& w = Shown();
    fake.random.script = {0};
    fake.random.next = 0;
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(PictureState(), PlayState::Playing);
    fake.worker.hold = true;
    DropFiles(w, Photos(4));
    fake.worker.Finish(0);  // listed
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(w.LKomentarz->Caption(), "Wczytuję zdjęcia: 0 z 4");
    const auto arrive = [&] {
        fake.worker.Finish(0);
        fake.scheduler.RunUntilIdle();
    };

    const std::vector<int> walk = Walk(30);
    ClickAt(&w, CellCentre(w, UndoCell(walk, walk.size()), 4));
    const std::string comment = w.LKomentarz->Caption();
    ASSERT_EQ(comment.find("Wczytuję"), std::string::npos);
    arrive();
    EXPECT_EQ(w.LKomentarz->Caption(), comment);

    const SlidingBoard& board = game->FPuzzle->Game().Play().Board();
    int fixed = 1;
    while (fixed == board.Gap() || board.SlideOf(fixed)) ++fixed;
    ClickAt(&w, CellCentre(w, fixed, 4));
    ASSERT_EQ(w.LKomentarz->Caption(), std::string(kCannotMoveText));
    arrive();
    EXPECT_EQ(w.LKomentarz->Caption(), std::string(kCannotMoveText));

    for (std::size_t i = walk.size() - 1; i >= 1; --i)
        ClickAt(&w, CellCentre(w, UndoCell(walk, i), 4));
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(w.LKomentarz->Caption(), std::string(kSolvedText));
    while (fake.worker.Held() > 0) arrive();
    EXPECT_EQ(w.LKomentarz->Caption(), std::string(kSolvedText));
    EXPECT_EQ(game->FPuzzle->Game().PhotoSetCount(), 1);
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 1);  // offered, not put on the board
}

// At most 10,000 pictures are read in a run: the rest of a folder is counted, never read, and
// told in the one box; so is a later drop once the room is used up. Fails on the old code,
// which read every one. The files are empty, so each read one is listed as no picture.
TEST_F(PhotoGame, PicturesPastTheCeilingAreCountedNotRead) {
    ASSERT_EQ(PhotoOpener::kMaxPhotos, 10'000u);
    TFPuzzle& w = Shown();
    fs::create_directory(dir / "many");
    for (std::size_t n = 1; n <= PhotoOpener::kMaxPhotos + 1; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "p%05zu.png", n);
        std::ofstream(dir / "many" / name).flush();
    }
    DropFiles(w, {dir / "many"});
    fake.scheduler.RunUntilIdle();
    // The listing, the reads, then the memory they left handed back.
    EXPECT_EQ(fake.log.Only("work").size(), 2 + PhotoOpener::kMaxPhotos);
    ASSERT_EQ(Boxes().size(), 1u);
    const std::string box = Boxes()[0];
    EXPECT_NE(box.find("p00001.png – to nie jest obrazek"), std::string::npos) << box;
    EXPECT_NE(box.find("…i jeszcze 9992\n…i pominięto jeszcze 1 plik"), std::string::npos) << box;

    // The room is used up: a good photo dropped now is counted too, and no set is made.
    DropFiles(w, {Photo(1)});
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_NE(Boxes()[1].find("…i pominięto jeszcze 1 plik"), std::string::npos) << Boxes()[1];
    EXPECT_EQ(game->FPuzzle->Game().PhotoSetCount(), 0);

    // A listing asked to stop ends at once with what it has, and no folder is said to be empty.
    std::stop_source stop;
    stop.request_stop();
    const PhotoOpener::Listing stopped =
        PhotoOpener::List({(dir / "many").string()}, PhotoOpener::kMaxPhotos, stop.get_token());
    EXPECT_TRUE(stopped.files.empty());
    EXPECT_TRUE(stopped.skipped.empty());
}

// A folder the player may not read is said to be unreadable, not empty. Root reads any folder:
// the listing runs as a user permissions apply to.
TEST_F(PhotoGame, AnUnreadableFolderIsToldAsUnreadable) {
    fs::create_directory(dir / "locked");
    samples::SavePicture(samples::Framed(64, 48, Colour(1)), dir / "locked" / "a.png");
    fs::create_directory(dir / "empty");
    fs::permissions(dir / "locked", fs::perms::none);
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    const std::string seen = samples::AsUnprivileged([&] {
        const PhotoOpener::Listing listing = PhotoOpener::List(
            {(dir / "locked").string(), (dir / "empty").string()}, PhotoOpener::kMaxPhotos);
        std::string out = std::to_string(listing.files.size());
        for (const PhotoOpener::Skipped& s : listing.skipped)
            out += "; " + s.name.toStdString() + " – " + s.why;
        return out;
    });
    fs::permissions(dir / "locked", fs::perms::owner_all);
    EXPECT_EQ(seen, "0; locked – folderu nie można odczytać; empty – w folderze nie ma obrazków");
}

TEST_F(PhotoGame, DropInClassicModeBringsThePictureBoardBack) {
    TFPuzzle& w = Shown();
    Click(w.LKlasyczna);
    ASSERT_TRUE(game->FGlowne->isVisible());
    DropFiles(w, {Photo(1)}, QPoint(20, 20));
    fake.scheduler.RunUntilIdle();
    EXPECT_TRUE(game->FPuzzle->PictureOn());
    EXPECT_FALSE(game->FGlowne->isVisible());
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 4);
    ExpectBoardShows(w, 1);
}

TEST_F(PhotoGame, CommandLinePicturesAndFoldersComeAfterThePacks) {
    fs::create_directory(dir / "Obrazy");
    samples::WriteFile(dir / "Obrazy" / "empty.svz", {});  // an empty pack is a set too
    fs::create_directory(dir / "album");
    fs::create_directory(dir / "album" / "inner");
    samples::SavePicture(samples::Framed(640, 480, Colour(9)), dir / "album" / "inner" / "a.png");
    samples::WriteFile(dir / "album" / "notes.txt", samples::ToBytes("not looked at"));
    samples::SavePicture(samples::Framed(640, 480, Colour(3)), dir / "album" / "b10.png");
    samples::SavePicture(samples::Framed(480, 640, Colour(2)), dir / "album" / "b2.png");
    const fs::path first = Photo(1);
    InFolder here(dir.Path());

    Build();
    game->Start({first.string(), (dir / "album").string()});
    // Nothing is read before the window's first frame is drawn: it would hold that up.
    EXPECT_TRUE(fake.log.Only("work").empty());
    QApplication::processEvents();
    fake.scheduler.RunUntilIdle();
    TFPuzzle& w = *game->FPuzzle;
    EXPECT_EQ(game->FPuzzle->Game().Packs().Count(), 1);
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 5);
    EXPECT_EQ(PictureState(), PlayState::Idle);
    EXPECT_TRUE(Boxes().empty());
    ExpectBoardShows(w, 1);
    // The folder's pictures follow in the order a file manager shows them; nothing else of it.
    for (int n : {2, 3}) {
        if (!w.PWybor->Visible()) Click(w.LWybor);
        ClickAt(&w, w.ImWybor->mapTo(&w, Thumb(n)));
        fake.scheduler.RunUntilIdle();
        ExpectBoardShows(w, n);
    }
    EXPECT_EQ(w.ImWybor->Picture().Pixel(Thumb(4).x(), Thumb(4).y()), RGB(0, 0, 0));
}

TEST_F(PhotoGame, DragsOfNoLocalFilesAreRefused) {
    TFPuzzle& w = Shown();
    QMimeData text;
    text.setText(Q(Photo(1)));
    QMimeData web;
    web.setUrls({QUrl("https://example.org/photo.jpg")});
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(Q(Photo(1)))});
    struct Case {
        const QMimeData* data;
        Qt::DropActions actions;
    };
    for (const Case& c :
         {Case{&text, Qt::CopyAction}, Case{&web, Qt::CopyAction}, Case{&file, Qt::MoveAction}}) {
        QDragEnterEvent enter(QPoint(300, 300), c.actions, c.data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &enter);
        EXPECT_FALSE(enter.isAccepted()) << c.data->formats().join(',').toStdString();
        QDropEvent drop(QPointF(300, 300), c.actions, c.data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &drop);
        EXPECT_FALSE(drop.isAccepted()) << c.data->formats().join(',').toStdString();
    }
    QApplication::processEvents();
    EXPECT_EQ(game->FPuzzle->Game().PhotoSetCount(), 0);
}

// The about box opened at once over a start with photos, and a drop while it is up: the board,
// the choice panel, the sets and the status line stay as they were under the box; once it
// closes, the photos come as they would have without it.
TEST_F(PhotoGame, PhotosArrivingUnderAModalBoxWaitForItToClose) {
    InFolder here(dir.Path());
    Build();
    game->Start({Photo(1).string()});
    QApplication::processEvents();
    TFPuzzle& w = *game->FPuzzle;
    Click(w.LHelp);
    ASSERT_TRUE(game->Form1->IsModalShowing());
    fake.scheduler.RunUntilIdle();
    DropFiles(w, {Photo(2)});
    fake.scheduler.RunUntilIdle();
    const Bitmap board = w.ImObraz->Picture();
    const std::string status = w.LKomentarz->Caption();
    EXPECT_EQ(game->FPuzzle->Game().PhotoSetCount(), 0);
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 1);
    EXPECT_FALSE(w.PWybor->Visible());
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(w.ImObraz->Picture(), board);
    EXPECT_EQ(w.LKomentarz->Caption(), status);

    Click(game->Form1->Label5);
    fake.scheduler.RunUntilIdle();
    // Each the first of its set, the later shown over the earlier.
    EXPECT_EQ(game->FPuzzle->Game().PhotoSetCount(), 2);
    EXPECT_EQ(game->FPuzzle->Game().Settings().PictureSet, 5);
    ExpectBoardShows(w, 2);
    EXPECT_TRUE(w.PWybor->Visible());
    EXPECT_TRUE(Boxes().empty());
}
