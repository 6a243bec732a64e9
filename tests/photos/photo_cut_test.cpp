// Reading and cutting the player's own pictures: the faults that skip a file, the EXIF
// orientation, the middle square at both sizes and the choice picture of a short set.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "board/SharedConstants.h"
#include "photos/PhotoCut.h"
#include "photos/PngChunks.h"
#include "tests/photos/PhotoSamples.h"

namespace fs = std::filesystem;
using photos::PhotoFault;

namespace {

QString Q(const fs::path& p) {
    return QFile::decodeName(p.c_str());
}

int Red(const QImage& image, int x, int y) {
    return image.pixelColor(x, y).red();
}
int Blue(const QImage& image, int x, int y) {
    return image.pixelColor(x, y).blue();
}

// Each of the game's reads refuses file with the fault and names it in its message.
void ExpectEveryReadRefuses(const fs::path& file, PhotoFault fault) {
    const std::string name = file.filename().string();
    for (const auto& read : {+[](const QString& p) { photos::ReadPicture(p); },
                             +[](const QString& p) { photos::ReadThumbnail(p); },
                             +[](const QString& p) { photos::ReadForBoard(p); }}) {
        try {
            read(Q(file));
            ADD_FAILURE() << name << " was read";
        } catch (const photos::PhotoError& e) {
            EXPECT_EQ(e.Fault(), fault) << name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

// A landscape camera photo: blue, with a red square in its middle, the part the game cuts.
void SaveCameraPhoto(int width, int height, const fs::path& file) {
    QImage photo(width, height, QImage::Format_RGB32);
    photo.fill(QColor(0, 0, 255));
    QPainter(&photo).fillRect((width - height) / 2, 0, height, height, QColor(255, 0, 0));
    samples::SavePicture(photo, file);
}

}  // namespace

TEST(ReadPicture, RefusesWhatIsNoUsablePictureAndNamesIt) {
    samples::TempDir dir;
    samples::WriteFile(dir / "letter.png", samples::ToBytes("Dear Sir, this is no picture."));
    samples::WriteFile(dir / "empty.jpg", {});
    samples::WriteFile(dir / "wide.bmp", samples::BmpHeader(8193, 2));
    samples::WriteFile(dir / "many-pixels.bmp", samples::BmpHeader(8000, 3000));
    samples::WriteFile(dir / "no-extension", samples::BmpHeader(6000, 6000));
    // Even an eighth of it is past the limits.
    samples::WriteFile(dir / "huge.jpg", samples::JpegClaiming(65000, 65000));
    // Progressive files keep every coefficient whatever the output's scale: 2.7 GB for the
    // first, refused on its declared size; 590 MB for the second, refused by the decoder's
    // memory ceiling.
    samples::WriteFile(dir / "bomb.jpg", samples::ProgressiveJpegClaiming(30000, 30000));
    samples::WriteFile(dir / "nearly.jpg", samples::ProgressiveJpegClaiming(14000, 14000));
    // Its thumbnail's size overflows 32 bits.
    samples::WriteFile(dir / "thin.svg",
                       samples::ToBytes("<svg xmlns='http://www.w3.org/2000/svg' width='1' "
                                        "height='100000000'><rect width='1' height='9' "
                                        "fill='red'/></svg>"));
    // Refused on its size before a byte is read.
    samples::WriteFile(dir / "big.png", samples::BmpHeader(60, 60));
    fs::resize_file(dir / "big.png", photos::kMaxPhotoFileBytes + 1);
    struct Case {
        const char* name;
        PhotoFault fault;
    };
    for (const Case& c :
         {Case{"missing.png", PhotoFault::Unreadable}, Case{"letter.png", PhotoFault::NotAPicture},
          Case{"empty.jpg", PhotoFault::NotAPicture}, Case{"wide.bmp", PhotoFault::TooLarge},
          Case{"many-pixels.bmp", PhotoFault::TooLarge}, Case{"no-extension", PhotoFault::TooLarge},
          Case{"huge.jpg", PhotoFault::TooLarge}, Case{"bomb.jpg", PhotoFault::TooLarge},
          Case{"nearly.jpg", PhotoFault::TooLarge}, Case{"thin.svg", PhotoFault::TooLarge},
          Case{"big.png", PhotoFault::TooLarge}}) {
        ExpectEveryReadRefuses(dir / c.name, c.fault);
    }
}

// Reading a pipe would wait for a writer for good, and opening a device may do anything: what is
// not a regular file is refused on its stat, never opened, each with a fault of its own.
TEST(ReadPicture, OpensNothingButRegularFiles) {
    samples::TempDir dir;
    samples::SpecialFiles special(dir.Path());
    struct Case {
        fs::path path;
        PhotoFault fault;
    };
    for (const Case& c :
         {Case{special.pipe, PhotoFault::Pipe}, Case{special.device, PhotoFault::Device},
          Case{special.socket, PhotoFault::Socket}, Case{special.folder, PhotoFault::Folder}}) {
        samples::OpenWatch watch({c.path});
        for (const auto& read : {+[](const QString& p) { photos::ReadPicture(p); },
                                 +[](const QString& p) { photos::ReadThumbnail(p); },
                                 +[](const QString& p) { photos::ReadForBoard(p); }}) {
            try {
                read(Q(c.path));
                ADD_FAILURE() << c.path << " was read";
            } catch (const photos::PhotoError& e) {
                EXPECT_EQ(e.Fault(), c.fault) << e.what();
                EXPECT_NE(std::string(e.what()).find(c.path.filename().string()), std::string::npos)
                    << e.what();
            }
        }
        if (c.path != "/dev/null") {
            EXPECT_EQ(watch.Opens(), 0) << c.path;
        }
    }
}

// An SVG is drawn from its own bytes: whatever it names outside them (a picture beside it, a
// pipe that would block the read for good, /dev/zero, a style sheet) is refused unopened, and
// what would take memory or time past its limits is refused before it is drawn. The pack maker
// reads through the same function.
TEST(ReadPicture, DrawsAnSvgFromItsOwnBytesOnly) {
    samples::TempDir dir;
    samples::SpecialFiles special(dir.Path());
    SaveCameraPhoto(40, 30, dir / "beside.png");
    const std::string beside = (dir / "beside.png").string(), pipe = special.pipe.string();
    const auto svg = [](const std::string& inner) {
        return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
               "width='30' height='30'>" +
               inner + "</svg>";
    };
    const auto image = [](const std::string& href) {
        return "<image width='30' height='30' xlink:href='" + href + "'/>";
    };
    const auto dataUri = [](const QImage& picture) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return "data:image/png;base64," + png.toBase64().toStdString();
    };
    // Noise, so that it does not compress: 20 copies of it pass the megabyte all may take.
    QImage noise(150, 150, QImage::Format_RGB32);
    std::mt19937 random(41);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, random());
    std::string twenty;
    for (int k = 0; k < 20; ++k) twenty += image(dataUri(noise));
    // Seven levels of ten uses of the one below draw ten million squares.
    std::string laughs = "<defs><rect id='l0' width='1' height='1'/>";
    for (int level = 1; level <= 7; ++level) {
        laughs += "<g id='l" + std::to_string(level) + "'>";
        for (int k = 0; k < 10; ++k)
            laughs += "<use xlink:href='#l" + std::to_string(level - 1) + "'/>";
        laughs += "</g>";
    }
    laughs += "</defs><use xlink:href='#l7'/>";
    std::string deep;
    for (int k = 0; k < 300; ++k) deep += "<g>";
    for (int k = 0; k < 300; ++k) deep += "</g>";
    struct Case {
        std::string name;
        std::string text;
        PhotoFault fault;
        bool gzip = false;
    };
    const Case cases[] = {
        {"absolute.svg", svg(image(beside)), PhotoFault::Elsewhere},
        {"relative.svg", svg(image("beside.png")), PhotoFault::Elsewhere},
        {"url.svg", svg(image("file://" + beside)), PhotoFault::Elsewhere},
        {"pipe.svg", svg(image(pipe)), PhotoFault::Elsewhere},
        {"zero.svg", svg(image("/dev/zero")), PhotoFault::Elsewhere},
        {"use.svg", svg("<use xlink:href='other.svg#a'/>"), PhotoFault::Elsewhere},
        {"sheet.svg",
         "<?xml-stylesheet type='text/css' href='beside.css'?>" +
             svg("<rect width='9' height='9'/>"),
         PhotoFault::Elsewhere},
        {"style.svg",
         svg("<style>rect { fill: url(other.svg#g) }</style><rect width='9' height='9'/>"),
         PhotoFault::Elsewhere},
        {"fill.svg", svg("<rect width='9' height='9' style='fill: url(\"other.svg#g\")'/>"),
         PhotoFault::Elsewhere},
        {"entity.svg",
         "<!DOCTYPE svg [<!ENTITY e SYSTEM '" + beside + "'>]>" + svg("<text>&e;</text>"),
         PhotoFault::Elsewhere},
        {"embedded.svg", svg(twenty), PhotoFault::TooLarge},
        {"laughs.svg", svg(laughs), PhotoFault::TooLarge},
        {"deep.svg", svg(deep), PhotoFault::TooLarge},
        // A megabyte of comments inflating past the text any drawing may have.
        {"comments.svgz", svg("<!--" + std::string(40'000'000, 'x') + "-->"), PhotoFault::TooLarge,
         true},
        {"circle.svg", svg("<g id='a'><use xlink:href='#a'/></g>"), PhotoFault::Damaged},
    };
    for (const Case& c : cases)
        samples::WriteFile(dir / c.name,
                           c.gzip ? samples::Gzipped(c.text) : samples::ToBytes(c.text));
    samples::OpenWatch watch({dir / "beside.png", special.pipe});
    for (const Case& c : cases) {
        ExpectEveryReadRefuses(dir / c.name, c.fault);
    }
    EXPECT_EQ(watch.Opens(), 0);

    // What stays within its own bytes is drawn: a small embedded picture, a use of its own
    // element, an .svgz.
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    samples::WriteFile(dir / "embedded-red.svg", samples::ToBytes(svg(image(dataUri(red)))));
    samples::WriteFile(
        dir / "used.svgz",
        samples::Gzipped(svg("<defs><rect id='r' width='30' height='30' fill='red'/></defs>"
                             "<use xlink:href='#r'/>")));
    for (const char* name : {"embedded-red.svg", "used.svgz"}) {
        const QImage drawn = photos::ReadThumbnail(Q(dir / name));
        EXPECT_EQ(Red(drawn, 44, 44), 255) << name;
        EXPECT_EQ(Blue(drawn, 44, 44), 0) << name;
    }
}

// Only as large as the square needs: a camera's JPEG at an eighth for a thumbnail and at a half
// for the board (the decoder scales as it decodes); an SVG drawn at the size needed.
TEST(ReadPicture, DecodesNoLargerThanTheSquareNeeds) {
    samples::TempDir dir;
    SaveCameraPhoto(2000, 1500, dir / "camera.jpg");
    samples::WriteFile(
        dir / "wide.svg",
        samples::ToBytes("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                         "<rect width='40' height='20' fill='blue'/>"
                         "<rect x='10' width='20' height='20' fill='red'/></svg>"));
    struct Case {
        const char* name;
        int side;
        QSize size;
    };
    for (const Case& c :
         {Case{"camera.jpg", kThumbSide, {250, 188}}, Case{"camera.jpg", 420, {1000, 750}},
          Case{"camera.jpg", 1000, {2000, 1500}}, Case{"wide.svg", kThumbSide, {178, 89}},
          Case{"wide.svg", 420, {840, 420}}}) {
        const QImage read = photos::ReadPicture(Q(dir / c.name), c.side);
        EXPECT_EQ(read.size(), c.size) << c.name << " for " << c.side;
    }
    for (const char* name : {"camera.jpg", "wide.svg"}) {
        const QImage thumbnail = photos::ReadThumbnail(Q(dir / name));
        ASSERT_EQ(thumbnail.size(), QSize(kThumbSide, kThumbSide)) << name;
        const photos::CutPicture cut = photos::ReadForBoard(Q(dir / name));
        ASSERT_EQ(cut.board.size(), QSize(420, 420)) << name;
        ASSERT_EQ(cut.miniature.size(), QSize(105, 105)) << name;
        for (const QImage* image : {&thumbnail, &cut.board, &cut.miniature}) {
            const int last = image->width() - 1;
            for (const QPoint p :
                 {QPoint(1, 1), QPoint(last - 1, last - 1), QPoint(last / 2, last / 2)}) {
                EXPECT_GT(Red(*image, p.x(), p.y()), 200)
                    << name << " at " << p.x() << "," << p.y();
                EXPECT_LT(Blue(*image, p.x(), p.y()), 60)
                    << name << " at " << p.x() << "," << p.y();
            }
        }
    }
}

// A 24-megapixel camera photo is past the limits whole (72 MB decoded): it is decoded at a
// quarter of its size, which still leaves the board twice the pixels it shows.
TEST(ReadPicture, DecodesACameraSizedJpegAtAFraction) {
    samples::TempDir dir;
    SaveCameraPhoto(6000, 4000, dir / "camera.jpg");

    const QImage read = photos::ReadPicture(Q(dir / "camera.jpg"));
    EXPECT_EQ(read.size(), QSize(1500, 1000));
    const QImage board = photos::CutForBoard(read).board;
    EXPECT_GT(Red(board, 2, 2), 200);
    EXPECT_GT(Red(board, 417, 417), 200);
    EXPECT_LT(Blue(board, 2, 210), 60);
}

// Each EXIF orientation, in either byte order: the sensor's top-left quarter is red, and the
// orientation tells where the sensor's first row and column belong in the upright picture.
TEST(ReadPicture, TurnsAPhotoUprightAsItsExifOrientationSays) {
    samples::TempDir dir;
    QImage sensor(200, 100, QImage::Format_RGB32);
    sensor.fill(QColor(0, 0, 255));
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) sensor.setPixelColor(x, y, QColor(255, 0, 0));
    enum Corner { TopLeft, TopRight, BottomRight, BottomLeft };
    struct Case {
        int orientation;
        bool littleEndian;
        Corner red;
    };
    for (const Case c :
         {Case{1, false, TopLeft}, Case{2, true, TopRight}, Case{3, false, BottomRight},
          Case{4, true, BottomLeft}, Case{5, false, TopLeft}, Case{6, true, TopRight},
          Case{6, false, TopRight}, Case{7, false, BottomRight}, Case{8, true, BottomLeft}}) {
        const fs::path file = dir / ("turned" + std::to_string(c.orientation) + ".jpg");
        samples::WriteFile(file,
                           samples::JpegWithOrientation(sensor, c.orientation, c.littleEndian));
        const QImage upright = photos::ReadPicture(Q(file));
        ASSERT_EQ(upright.size(), c.orientation >= 5 ? QSize(100, 200) : QSize(200, 100))
            << c.orientation;
        const int w = upright.width(), h = upright.height();
        const QPoint centres[] = {
            {w / 4, h / 4}, {3 * w / 4, h / 4}, {3 * w / 4, 3 * h / 4}, {w / 4, 3 * h / 4}};
        for (int corner = TopLeft; corner <= BottomLeft; ++corner) {
            const QPoint p = centres[corner];
            const bool red = corner == c.red;
            EXPECT_EQ(Red(upright, p.x(), p.y()) > 200, red)
                << c.orientation << " corner " << corner;
            EXPECT_EQ(Blue(upright, p.x(), p.y()) > 200, !red)
                << c.orientation << " corner " << corner;
        }
    }
}

// Kinds of JPEG the game's decoder turns into RGB as Qt's would.
TEST(ReadPicture, ReadsGreyCmykAndProgressiveJpegs) {
    samples::TempDir dir;
    struct Case {
        const char* name;
        samples::JpegOptions options;
        std::uint8_t in[4];
        QColor expected;
    };
    const Case cases[] = {
        {"grey.jpg", {.space = JCS_GRAYSCALE}, {128, 0, 0, 0}, QColor(128, 128, 128)},
        // Adobe CMYK is stored inverted: 255 means no ink.
        {"cmyk.jpg", {.space = JCS_CMYK}, {255, 0, 255, 255}, QColor(255, 0, 255)},
        {"progressive.jpg", {.progressive = true}, {10, 200, 30, 0}, QColor(10, 200, 30)},
    };
    for (const Case& c : cases) {
        const int components = c.options.space == JCS_GRAYSCALE ? 1
                               : c.options.space == JCS_CMYK    ? 4
                                                                : 3;
        samples::WriteFile(
            dir / c.name,
            samples::EncodeJpeg(
                40, 30, [&](int, int, std::uint8_t* p) { std::copy(c.in, c.in + components, p); },
                c.options));
        const QImage picture = photos::ReadPicture(Q(dir / c.name));
        ASSERT_EQ(picture.size(), QSize(40, 30)) << c.name;
        const QColor got = picture.pixelColor(20, 15);
        EXPECT_NEAR(got.red(), c.expected.red(), 4) << c.name;
        EXPECT_NEAR(got.green(), c.expected.green(), 4) << c.name;
        EXPECT_NEAR(got.blue(), c.expected.blue(), 4) << c.name;
    }
}

// A closing game's photo jobs end without a fault of the file's: every kind of file and every
// reader tells a stop from a picture that cannot be read.
TEST(ReadPicture, EndsWithItsOwnErrorOnceStopped) {
    samples::TempDir dir;
    SaveCameraPhoto(400, 300, dir / "camera.jpg");
    SaveCameraPhoto(400, 300, dir / "camera.png");
    samples::WriteFile(dir / "square.svg",
                       samples::ToBytes("<svg xmlns='http://www.w3.org/2000/svg' width='9' "
                                        "height='9'><rect width='9' height='9'/></svg>"));
    std::stop_source stop;
    stop.request_stop();
    for (const char* name : {"camera.jpg", "camera.png", "square.svg"}) {
        const QString path = Q(dir / name);
        EXPECT_THROW(photos::ReadPicture(path, 0, stop.get_token()), photos::ReadStopped) << name;
        EXPECT_THROW(photos::ReadThumbnail(path, stop.get_token()), photos::ReadStopped) << name;
        EXPECT_THROW(photos::ReadForBoard(path, stop.get_token()), photos::ReadStopped) << name;
        EXPECT_NO_THROW(photos::ReadThumbnail(path)) << name;
    }
}

// No picture makes the game's memory grow by more than its budget: not a bomb refused on its
// header, not one refused by the decoder's ceiling, not the largest progressive file it takes
// (8000x8000: 190 MB of coefficients). Each read in a fresh process, so that nothing the tests
// did before hides its peak.
TEST(ReadPicture, KeepsThePeakMemoryOfAnyPictureWithinItsBudget) {
    samples::TempDir dir;
    samples::WriteFile(dir / "bomb.jpg", samples::ProgressiveJpegClaiming(30000, 30000));
    samples::WriteFile(dir / "nearly.jpg", samples::ProgressiveJpegClaiming(14000, 14000));
    samples::WriteFile(dir / "large.jpg", samples::ProgressiveJpegClaiming(8000, 8000));
    // A picture of 1.4 MB whose 200 compressed text chunks inflate to 7 MB each, each just
    // within what the PNG library inflates, and a profile as large: its decoder never sees
    // them.
    std::vector<std::pair<std::string, samples::Bytes>> chunks(
        200, {"zTXt", samples::DeflatedChunk("Comment", 7'000'000)});
    chunks.emplace_back("iCCP", samples::DeflatedChunk("Profile", 7'000'000));
    samples::WriteFile(dir / "text.png",
                       samples::PngWithChunks(samples::Framed(100, 100, Qt::red), chunks));
    EXPECT_EQ(Red(photos::ReadPicture(Q(dir / "text.png")), 50, 50), 255);
    // The same chunks in a PNG inside an icon, which Qt's icon reader hands on whole.
    samples::WriteFile(
        dir / "text.ico",
        samples::IconOf({samples::PngWithChunks(samples::Framed(100, 100, Qt::red), chunks)}));
    struct Case {
        const char* name;
        bool read;
    };
    for (const Case c :
         {Case{"bomb.jpg", false}, Case{"nearly.jpg", false}, Case{"large.jpg", true},
          Case{"text.png", true}, Case{"text.ico", false}}) {
        const samples::PeakGrowth peak = samples::PeakGrowthOfReading(dir / c.name, dir / "peak");
        EXPECT_EQ(peak.succeeded, c.read) << c.name;
        if (!samples::kPeakUnderSanitizer) {
            EXPECT_LT(peak.kilobytes,
                      static_cast<std::int64_t>(photos::kPictureMemoryBudget / 1024))
                << c.name;
        }
    }
}

// A folder read a picture a core takes no more than one budget, however many cores read it:
// thirty 16-bit pictures of 3000 x 2000 pixels, each 48 MB decoded and 18 MB as RGB, which
// took a gigabyte and more read eight or more at once, each on a budget of its own.
TEST(ReadThumbnail, AFolderOfLargePicturesSharesOneBudget) {
    samples::TempDir dir;
    fs::create_directory(dir / "album");
    QImage wide(3000, 2000, QImage::Format_RGBA64);
    wide.fill(QColor(200, 30, 30, 128));
    samples::SavePicture(wide, dir / "album" / "p00.png");
    wide = QImage();
    ASSERT_EQ(QImageReader(Q(dir / "album" / "p00.png")).imageFormat(), QImage::Format_RGBA64);
    for (int n = 1; n < 30; ++n)
        fs::copy_file(dir / "album" / "p00.png",
                      dir / "album" / ("p" + std::to_string(n) + ".png"));
    const int threads = std::max(8, static_cast<int>(std::thread::hardware_concurrency()));
    const samples::PeakGrowth peak =
        samples::PeakGrowthOfReading(dir / "album", dir / "peak", threads);
    EXPECT_TRUE(peak.succeeded);
    if (!samples::kPeakUnderSanitizer) {
        EXPECT_LT(peak.kilobytes, static_cast<std::int64_t>(photos::kPictureMemoryBudget / 1024));
    }
}

// The reading process of the test above; it does nothing in an ordinary run.
TEST(PeakMemoryChild, DISABLED_ReadsTheFileItIsGiven) {
    samples::ReportPeak([](const std::string& argument) {
        const std::size_t space = argument.find(' ');
        const int threads = std::stoi(argument.substr(0, space));
        const std::string file = argument.substr(space + 1);
        if (threads == 0) {
            try {
                photos::ReadForBoard(file);
            } catch (const photos::PhotoError&) {
                return "0";
            }
            return "1";
        }
        // A folder's thumbnails, a read a thread, every read sharing the game's one budget,
        // Qt's readers held as the game holds them.
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(file)) files.push_back(entry.path());
        photos::LimitPictureReaders();
        photos::ReadBudget budget(photos::kPictureMemoryBudget);
        std::atomic<std::size_t> next = 0;
        std::atomic<bool> failed = false;
        {
            std::vector<std::jthread> readers;
            for (int t = 0; t < threads; ++t)
                readers.emplace_back([&] {
                    for (std::size_t k; (k = next++) < files.size();) try {
                            photos::ReadThumbnail(files[k], {}, 1, &budget);
                        } catch (const photos::PhotoError& e) {
                            failed = true;
                        }
                });
        }
        return failed ? "0" : "1";
    });
}

TEST(ReadPicture, TakesTheFirstFrameOfAnAnimation) {
    samples::TempDir dir;
    samples::WriteFile(dir / "blink.gif", samples::RedThenBlueGif());
    QImageReader frames(Q(dir / "blink.gif"));
    ASSERT_EQ(frames.imageCount(), 2);
    frames.read();
    ASSERT_EQ(frames.read().pixelColor(0, 0), QColor(0, 0, 255));

    const QImage picture = photos::ReadPicture(Q(dir / "blink.gif"));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(255, 0, 0));
}

TEST(CutForBoard, KeepsTheMiddleSquareAtBoardAndMiniatureSize) {
    samples::TempDir dir;
    struct Shape {
        int width, height;
    };
    // Wide, tall, small (scaled up), and transparent parts that must come out black.
    for (const Shape s : {Shape{640, 480}, Shape{300, 900}, Shape{60, 60}, Shape{421, 419}}) {
        const fs::path file = dir / ("in" + std::to_string(s.width) + ".png");
        samples::SavePicture(samples::Framed(s.width, s.height, QColor(250, 0, 0)), file);
        const photos::CutPicture cut = photos::CutForBoard(photos::ReadPicture(Q(file)));
        ASSERT_EQ(cut.board.size(), QSize(420, 420)) << s.width;
        ASSERT_EQ(cut.miniature.size(), QSize(105, 105)) << s.width;
        for (const QImage* image : {&cut.board, &cut.miniature}) {
            const int last = image->width() - 1;
            for (const QPoint p :
                 {QPoint(0, 0), QPoint(last, last), QPoint(last, 0), QPoint(0, last)}) {
                EXPECT_LT(Blue(*image, p.x(), p.y()), 60)
                    << s.width << " at " << p.x() << "," << p.y();
                EXPECT_GT(Red(*image, p.x(), p.y()), 200)
                    << s.width << " at " << p.x() << "," << p.y();
            }
        }
    }

    QImage clear(50, 50, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    samples::SavePicture(clear, dir / "clear.png");
    const QImage board = photos::CutForBoard(photos::ReadPicture(Q(dir / "clear.png"))).board;
    EXPECT_EQ(board.pixelColor(200, 200), QColor(0, 0, 0));
}

TEST(ChoicePicture, LeavesThePlacesOfMissingPicturesBlack) {
    std::vector<QImage> boards;
    for (int n = 1; n <= 4; ++n) {
        QImage board(420, 420, QImage::Format_RGB888);
        board.fill(QColor(40 * n, 200, 0));
        boards.push_back(board);
    }
    const QImage choice = photos::ChoicePicture(boards);
    ASSERT_EQ(choice.size(), QSize(186, 279));
    // Thumbnails 89x89 at x 1 or 91, y 1, 92 or 184.
    const QPoint centres[] = {{45, 45}, {135, 45}, {45, 136}, {135, 136}, {45, 228}, {135, 228}};
    for (int n = 1; n <= 6; ++n) {
        const QColor c = choice.pixelColor(centres[n - 1]);
        if (n <= 4)
            EXPECT_EQ(c.green(), 200) << n;
        else
            EXPECT_EQ(c, QColor(0, 0, 0)) << n;
    }
    for (const QPoint gap : {QPoint(0, 0), QPoint(90, 45), QPoint(45, 91), QPoint(45, 183)})
        EXPECT_EQ(choice.pixelColor(gap), QColor(0, 0, 0)) << gap.x() << "," << gap.y();
}

TEST(Bitmaps, CarryAPictureBothWays) {
    QImage image(7, 3, QImage::Format_RGB888);  // rows padded in Qt, packed in a bitmap
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) image.setPixelColor(x, y, QColor(x * 30, y * 80, 7));
    const Bitmap bitmap = photos::ToBitmap(image);
    ASSERT_EQ(bitmap.Width(), 7);
    EXPECT_EQ(bitmap.Pixel(6, 2), RGB(180, 160, 7));
    EXPECT_EQ(photos::ViewOf(bitmap), image);
}

// For a 2x screen the photo is cut at 840 px from the file's own pixels: detail in its 2x2
// blocks, not the 420 cut doubled; the same picture once shrunk back.
TEST(ReadPicture, CutsAtTwiceTheSizeFromTheFile) {
    samples::TempDir dir;
    QImage photo(3000, 2000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            row[x] = qRgb(x / 2 % 3 * 120, (x / 3 * 40 + y / 5 * 20) % 256, (x * y / 97) % 256);
    }
    samples::SavePicture(photo, dir / "big.jpg");
    const photos::CutPicture one = photos::ReadForBoard(Q(dir / "big.jpg"));
    const photos::CutPicture two = photos::ReadForBoard(Q(dir / "big.jpg"), {}, 2);
    ASSERT_EQ(two.board.size(), QSize(840, 840));
    EXPECT_EQ(two.miniature.size(), QSize(210, 210));
    EXPECT_EQ(photos::ReadThumbnail(Q(dir / "big.jpg"), {}, 2).size(),
              QSize(2 * kThumbSide, 2 * kThumbSide));
    int flat = 0;
    long difference = 0;
    const QImage shrunk =
        two.board.scaled(420, 420, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int y = 0; y < 420; ++y)
        for (int x = 0; x < 420; ++x) {
            const QRgb c = two.board.pixel(2 * x, 2 * y);
            flat += c == two.board.pixel(2 * x + 1, 2 * y) &&
                    c == two.board.pixel(2 * x, 2 * y + 1) &&
                    c == two.board.pixel(2 * x + 1, 2 * y + 1);
            difference += std::abs(qGreen(shrunk.pixel(x, y)) - qGreen(one.board.pixel(x, y)));
        }
    EXPECT_LT(flat, 420 * 420 / 10);
    EXPECT_LT(difference / (420 * 420), 8) << "not the same picture";
    // Nor the 420 cut scaled up: the file's finer detail is there.
    const QImage up = one.board.scaled(840, 840, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    long fromUp = 0;
    for (int y = 0; y < 840; ++y)
        for (int x = 0; x < 840; ++x)
            fromUp += std::abs(qRed(up.pixel(x, y)) - qRed(two.board.pixel(x, y)));
    EXPECT_GT(fromUp / (840 * 840), 30);
}

// An icon's PNG pictures (ICO or ICNS) go to Qt's PNG reader whole, text and profile included:
// their chunks are walked first, and an icon whose text or profile could inflate past what an icon
// needs is refused unread, wherever in it that picture lies. A plain icon, and one with a little
// text, are read.
TEST(ReadPicture, WalksThePngsInsideAnIconBeforeReadingIt) {
    samples::TempDir dir;
    const QImage red = samples::Framed(64, 64, Qt::red);
    const samples::Bytes plain = samples::PngWithChunks(red, {});
    const std::vector<std::pair<std::string, samples::Bytes>> bomb(
        100, {"zTXt", samples::DeflatedChunk("Comment", 7'000'000)});
    samples::WriteFile(dir / "plain.ico", samples::IconOf({plain}));
    samples::WriteFile(
        dir / "texted.ico",
        samples::IconOf({samples::PngWithChunks(
            red, {{"tEXt", samples::ToBytes(std::string("Comment\0a red square", 20))}})}));
    samples::WriteFile(dir / "text.ico", samples::IconOf({samples::PngWithChunks(red, bomb)}));
    samples::WriteFile(dir / "second.ico",
                       samples::IconOf({plain, samples::PngWithChunks(red, bomb)}));
    samples::WriteFile(dir / "profile.ico",
                       samples::IconOf({samples::PngWithChunks(
                           red, {{"iCCP", samples::DeflatedChunk("Profile", 100'000'000)}})}));
    samples::WriteFile(dir / "plain.icns", samples::IcnsOf({plain}));
    samples::WriteFile(dir / "text.icns",
                       samples::IcnsOf({plain, samples::PngWithChunks(red, bomb)}));
    for (const char* name : {"plain.ico", "texted.ico", "plain.icns"}) {
        EXPECT_EQ(Red(photos::ReadPicture(Q(dir / name)), 32, 32), 255) << name;
        EXPECT_FALSE(photos::ReadThumbnail(Q(dir / name)).isNull()) << name;
    }
    for (const char* name : {"text.ico", "second.ico", "profile.ico", "text.icns"}) {
        try {
            photos::ReadPicture(Q(dir / name));
            ADD_FAILURE() << name << " was read";
        } catch (const photos::PhotoError& e) {
            EXPECT_EQ(e.Fault(), PhotoFault::TooLarge) << name << ": " << e.what();
        }
    }

    // The walk is bounded over all the pictures: every entry may point at the same large one.
    samples::Bytes many = plain;
    many.resize(plain.size() - 12);  // up to IEND
    for (int k = 0; k < 600'000; ++k)
        many.insert(many.end(), {0, 0, 0, 0, 'a', 'a', 'A', 'a', 0, 0, 0, 0});
    many.insert(many.end(), plain.end() - 12, plain.end());
    EXPECT_FALSE(photos::WalkIconPngs(samples::IconOf({many})).Refused());
    const photos::IconPngs twice = photos::WalkIconPngs(samples::IconOf({many, {}}, {0, 0}));
    EXPECT_TRUE(twice.tooManyChunks);
    EXPECT_EQ(twice.pngs, 2u);
}
