// Labels drawn from the prerendered glyphs must measure, wrap and look as Qt's own text does.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <string>
#include <vector>

#include "classic/ClassicBoardGame.h"
#include "gamedata/Feedback.h"
#include "images/ResourceStore.h"
#include "tests/support/TestWindow.h"
#include "toolkit/Controls.h"
#include "toolkit/Forms.h"
#include "toolkit/GlyphFont.h"
#include "toolkit/TextWrap.h"

// Global scope matters: googletest finds PrintTo by argument-dependent lookup, and QStringList is
// one of Qt's global types. A failed comparison of wrapped lines then prints readable text.
void PrintTo(const QStringList& lines, std::ostream* os);  // text_test.cpp

namespace {

struct FaceSpec {
    int pixels;
    bool bold;
};
// The atlas has to hold exactly this many faces, and the intact case further down expects a
// literal 3, so a face added here must enter both.
constexpr FaceSpec kLabelFaces[] = {{11, true}, {11, false}, {16, true}};

// Nine small letters and their capitals, checked for coverage and, through GameTexts(), also
// measured and drawn as a text of their own.
const QString kPolish = QString::fromUtf8("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");

std::string AboutText() {
    return "Zadaniem Twoim jest uporządkować klocki zgodnie z podanymi na nich liczbami lub "
           "złożyć w całość obrazek /wersja obrazkowa/. Do wyboru kilka poziomów trudności "
           "zadania, czyli dla każdego coś na jego miarę. Do dyspozycji masz wiele obrazków.";
}
// Runs of 55 and 30 spaces part the steps, not newlines, which the faces do not cover; so this
// text also puts long runs of spaces through the wrapping.
std::string StepsText() {
    return "1. Wybierz tryb pracy i odpowiadający Ci poziom" + std::string(55, ' ') +
           "2. Pomieszaj elementy" + std::string(30, ' ') +
           "3. Klikając w sąsiadów przesuwaj elementy na wolne pole. Aż do końca.";
}

// The texts the game shows in its labels and status line.
std::vector<QString> GameTexts() {
    std::vector<const char*> texts = {
        "Aktualne ustawienia: Klockownia graficzna, obrazek nr 1, poziom łatwy",
        "Aktualne ustawienia: Klockownia obrazkowa, poziom: Dla wytrwałych - 49 pól",
        "Aktualne ustawienia: Klockownia klasyczna,  poziom: Przerażająco trudny",
        "Pomieszaj elementy na obrazku",
        " Poziom",
        "      Wybór obrazka",
        "    Klockownia       klasyczna",
        " ?",
        "Łatwy - 16 pól",
        "Trudniejszy - 25 pól",
        "Klasyczny - 49 pól",
        "Maksymalnie trudny",
        "Pracujesz właśnie w tym trybie",
        "W trybie klasycznym ta opcja jest nieaktywna",
        "Otwiera i zamyka okno, w którym możesz zmienić poziom gry",
        "Klikając na zielone kulki wybierasz poziom gry. Czytaj dymki podpowiedzi.",
        "Rozpoczyna nową grę przy aktualnych ustawieniach",
        "Ustawia planszę klasyczną - liczbową",
        "Ustawia planszę obrazkową - układamy fragmenty obrazka",
        "Wybierz interesujący Cię obrazek",
        "Zmień zestaw obrazków",
        "Klockownia 3.0",
        "[X]",
        "Wolna gra na licencji MIT. Kontakt: klockownia@example.org",
    };
    std::vector<QString> out;
    for (const char* t : texts) out.push_back(QString::fromUtf8(t));
    // A string_view need not end in a zero byte, so its size goes along with the pointer.
    for (std::string_view t : kComments) out.push_back(QString::fromUtf8(t.data(), t.size()));
    for (std::string_view t : {kNotPlayingText, kCannotMoveText, kSolvedText, kClassicReadyText})
        out.push_back(QString::fromUtf8(t.data(), t.size()));
    out.push_back(QString::fromStdString(AboutText()));
    out.push_back(QString::fromStdString(StepsText()));
    out.push_back(kPolish);
    return out;
}

// Throws where a test would use ASSERT_NE, because googletest's fatal assertions work only in
// functions returning void. The exception fails the calling test before a null face can be
// dereferenced.
const GlyphFace& Face(const FaceSpec& f) {
    const GlyphFace* face = GlyphFace::Find(f.pixels, f.bold);
    if (face == nullptr) throw std::runtime_error("no glyph face");
    return *face;
}

TEST(GlyphAtlasTest, HoldsTheLabelFacesWithQtsMetrics) {
    EXPECT_EQ(GlyphAtlas::Builtin().Family(), kGameFontFamily);
    // Together with the lookups below, the count shows that the atlas holds these faces and no
    // further ones.
    EXPECT_EQ(GlyphAtlas::Builtin().Faces().size(), std::size(kLabelFaces));
    for (const FaceSpec& f : kLabelFaces) {
        SCOPED_TRACE(std::to_string(f.pixels) + (f.bold ? " bold" : " regular"));
        const GlyphFace* face = GlyphFace::Find(f.pixels, f.bold);
        ASSERT_NE(face, nullptr);
        // Line metrics must match exactly, with no tolerance: the drawing tests place the baseline
        // by the face's ascent on one side and by Qt's on the other.
        const QFontMetrics metrics(GameFont(f.pixels, f.bold));
        EXPECT_EQ(face->Ascent(), metrics.ascent());
        EXPECT_EQ(face->Descent(), metrics.descent());
        EXPECT_EQ(face->Height(), metrics.height());
        EXPECT_EQ(face->Leading(), metrics.leading());
        QString ascii;
        // The 95 printable ASCII characters, from space to tilde.
        for (char16_t c = 0x20; c <= 0x7E; ++c) ascii += QChar(c);
        EXPECT_TRUE(face->Covers(ascii));
        EXPECT_TRUE(face->Covers(kPolish));
        for (const char* outside : {"ř", "é", "\t", "\n", "€"})
            EXPECT_FALSE(face->Covers(QString::fromUtf8(outside))) << outside;
    }
    // A size without a face gives null and not the nearest face, which lets callers fall back to
    // Qt.
    EXPECT_EQ(GlyphFace::Find(12, false), nullptr);
}

// Damages a good atlas in one way at a time and expects all or nothing: either the three faces
// load, or none does, even when the damage lies behind faces that could still be read.
TEST(GlyphAtlasTest, AnAtlasThatDoesNotReadWholeHasNoFaces) {
    const auto bytes = ResourceStore::Builtin().Find(ResourceType::RCData, "GLYPHS");
    ASSERT_TRUE(bytes.has_value());
    const std::vector<std::uint8_t> whole(bytes->begin(), bytes->end());
    // Returns a copy with one byte replaced; whole stays as it was for the next case.
    auto with = [&whole](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> b = whole;
        b[at] = value;
        return b;
    };
    // Keeps the first size bytes. The cast is there because iterator arithmetic takes a signed
    // offset.
    auto cut = [&whole](std::size_t size) {
        return std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(size));
    };
    std::vector<std::uint8_t> longer = whole;
    longer.push_back(0);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::size_t faces;
    };
    // The last case sets the face count to 4 over data for 3, so the bytes run out while a fourth
    // face is still expected. The trailing byte is the opposite: everything reads, yet data is
    // left over.
    const Case cases[] = {
        {"intact", whole, 3},
        {"empty", {}, 0},
        {"another magic", with(0, 'X'), 0},
        {"another version", with(4, 2), 0},
        {"cut in the header", cut(10), 0},
        {"cut in a glyph", cut(whole.size() / 2), 0},
        {"cut in the last kerning pair", cut(whole.size() - 1), 0},
        {"trailing bytes", longer, 0},
        {"a face count past the data", with(6, 4), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GlyphAtlas atlas(c.bytes);
        EXPECT_EQ(atlas.Faces().size(), c.faces);
        // Find() must agree with Faces(): the bold 11-pixel face turns up in the intact atlas and
        // is null in the others.
        EXPECT_EQ(atlas.Find(11, true) != nullptr, c.faces > 0);
    }
}

TEST(GlyphAtlasTest, WidthsOfTheGameTextsAreQts) {
    for (const FaceSpec& f : kLabelFaces) {
        const GlyphFace& face = Face(f);
        const QFontMetrics metrics(GameFont(f.pixels, f.bold));
        for (const QString& text : GameTexts()) {
            SCOPED_TRACE(std::to_string(f.pixels) + (f.bold ? " bold: " : " regular: ") +
                         text.toStdString());
            // A text added to GameTexts() must be covered by every label face, or the whole test
            // stops here.
            ASSERT_TRUE(face.Covers(text));
            // The one pixel of tolerance is for the whole text, not for a letter, so small errors
            // may not add up even over the long paragraphs.
            EXPECT_NEAR(face.HorizontalAdvance(text), metrics.horizontalAdvance(text), 1);
        }
    }
}

// Wraps the same text twice, once measured by the glyph face and once by Qt's metrics, and wants
// identical lines. A width that is off by a pixel passes the test above but fails here if it moves
// a break.
TEST(GlyphAtlasTest, WrapsTheGameTextsAsQtMeasuresThem) {
    struct Case {
        std::string text;
        FaceSpec face;
        int width;
    };
    const std::vector<Case> cases = {
        {"    Klockownia       klasyczna", {11, true}, 89},
        {"    Klockownia       obrazkowa", {11, true}, 89},
        {AboutText(), {11, false}, 204},
        {StepsText(), {11, false}, 201},
        {"Wolna gra na licencji MIT. Kontakt: klockownia@example.org", {11, false}, 193},
    };
    for (const Case& c : cases) {
        const GlyphFace& face = Face(c.face);
        const QFontMetrics metrics(GameFont(c.face.pixels, c.face.bold));
        // Holds the face by reference, which is enough because the measure is used only within
        // this turn of the loop.
        const TextMeasure glyphs = [&face](const QString& s) { return face.HorizontalAdvance(s); };
        const QString text = QString::fromStdString(c.text);
        // Around the label's own width too: every break decision is a comparison of widths.
        for (int width = c.width - 30; width <= c.width; width += 3) {
            // A label 89 pixels wide is tried at 59, 62 and so on up to 89 itself, eleven widths
            // in all.
            SCOPED_TRACE(c.text + " in " + std::to_string(width));
            EXPECT_EQ(WrapText(text, glyphs, width), WrapText(text, metrics, width));
        }
    }
}

// ---- Drawing ----

const QColor kBackground(0, 64, 0);
// LabelHost::Shot() sets these same two colours on its form and label; change them together, since
// its pictures are compared with these canvases pixel by pixel.
const QColor kInk(255, 255, 255);

// QImage's equality also compares the format, so Shot() converts its picture to the one used here.
QImage Canvas(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackground);
    return image;
}

// drawText() takes the baseline as its y, so passing the ascent puts the top of the line at the
// top of the canvas.
QImage DrawnByQt(QSize size, const QFont& font, int x, const QString& text) {
    QImage image = Canvas(size);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(x, QFontMetrics(font).ascent(), text);
    return image;
}

QImage DrawnWithGlyphs(QSize size, const GlyphFace& face, int x, const QString& text) {
    QImage image = Canvas(size);
    QPainter p(&image);
    face.Draw(p, x, face.Ascent(), text, kInk);
    return image;
}

// The smallest box around the pixels that differ from the background at all, faint antialiased
// edges included; an empty rectangle when nothing was drawn.
QRect Ink(const QImage& image) {
    // Starts as a null rectangle, which uniting ignores, so the first inked pixel alone sets the
    // box.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != kBackground) ink |= QRect(x, y, 1, 1);
    return ink;
}

// Same ink box within a pixel and a mean difference, over the ink, of at most 1 in 255 per
// channel: glyphs Qt drew itself, put where Qt puts them, differ only by rounding.
::testing::AssertionResult LooksLikeQt(const QImage& glyphs, const QImage& qt) {
    const QRect a = Ink(glyphs), b = Ink(qt);
    // Without this, two blank pictures would count as a perfect match.
    if (a.isEmpty() || b.isEmpty()) return ::testing::AssertionFailure() << "no ink";
    if (std::abs(a.left() - b.left()) > 1 || std::abs(a.right() - b.right()) > 1 ||
        std::abs(a.top() - b.top()) > 1 || std::abs(a.bottom() - b.bottom()) > 1)
        return ::testing::AssertionFailure() << "ink boxes differ";
    // The union takes in pixels inked in only one picture, and leaving out the rest of the canvas
    // keeps empty background from diluting the mean.
    const QRect area = a | b;
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor g = glyphs.pixelColor(x, y), q = qt.pixelColor(x, y);
            sum += std::abs(g.red() - q.red()) + std::abs(g.green() - q.green()) +
                   std::abs(g.blue() - q.blue());
        }
    // In a box of 100 by 10 pixels the sum is divided by 3000. A pixel white in one picture and
    // background in the other adds 255 + 191 + 255 = 701, so four such pixels pass (2804) and five
    // fail (3505).
    const double mean = sum / (3.0 * area.width() * area.height());
    if (mean > 1.0) return ::testing::AssertionFailure() << "mean difference " << mean;
    // The mean is reported on success too, because EXPECT_FALSE prints it when an impostor is
    // taken for the real thing.
    return ::testing::AssertionSuccess() << "mean difference " << mean;
}

TEST(GlyphDrawingTest, LooksLikeQtsTextAndNotLikeAnAtlasGoneWrong) {
    const QSize size(520, 24);
    for (const FaceSpec& f : kLabelFaces) {
        const GlyphFace& face = Face(f);
        const QFont font = GameFont(f.pixels, f.bold);
        for (const QString& text : GameTexts()) {
            SCOPED_TRACE(std::to_string(f.pixels) + (f.bold ? " bold: " : " regular: ") +
                         text.toStdString());
            // Texts wider than 512 pixels are left to the width test. One of exactly 512, drawn
            // from x = 3, ends at 515, clear of the canvas edge, so clipping cannot hide a
            // difference.
            if (face.HorizontalAdvance(text) > size.width() - 8) continue;
            EXPECT_TRUE(
                LooksLikeQt(DrawnWithGlyphs(size, face, 3, text), DrawnByQt(size, font, 3, text)));
        }
    }
    // What a broken atlas would draw, as Qt draws it: the comparison must tell them apart.
    const GlyphFace& face = Face({11, true});
    // AVATAR is full of pairs that kerning pulls together, which gives the unkerned impostor
    // something to differ in.
    const QString text = QString::fromUtf8("AVATAR Tego klocka nie możesz poruszyć");
    const QImage glyphs = DrawnWithGlyphs(size, face, 3, text);
    QFont unkerned = GameFont(11, true);
    unkerned.setKerning(false);
    struct Impostor {
        const char* what;
        QImage drawn;
    };
    // A shift of one pixel is within what the ink boxes allow, so it is the mean difference that
    // has to reject it.
    const Impostor impostors[] = {
        {"a pixel to the right", DrawnByQt(size, GameFont(11, true), 4, text)},
        {"two letters swapped",
         DrawnByQt(size, GameFont(11, true), 3,
                   QString::fromUtf8("AVATAR Tego klocka nie możesz porusyzć"))},
        {"no kerning", DrawnByQt(size, unkerned, 3, text)},
        {"the regular face", DrawnByQt(size, GameFont(11, false), 3, text)},
    };
    for (const Impostor& i : impostors) EXPECT_FALSE(LooksLikeQt(glyphs, i.drawn)) << i.what;
}

struct LabelHost : ::testing::Test {
    // Call it once in a test: the label stays on the form, and a second call would lay another
    // over it.
    QImage Shot(const std::string& caption, int pixels, bool bold, TAlignment alignment) {
        form.SetBounds(0, 0, 300, 40);
        form.SetColor(RGB(0, 64, 0));
        auto* label = new TLabel(&form);  // owned by the form
        label->SetBounds(0, 0, 300, 40);
        label->SetFont(pixels, bold);
        label->SetFontColor(RGB(255, 255, 255));
        label->SetAlignment(alignment);
        label->SetCaption(caption);
        return form.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    TestWindow form;
};

using GlyphLabelTest = LabelHost;

TEST_F(GlyphLabelTest, DrawsItsCaptionFromTheGlyphs) {
    const QString text = QString::fromUtf8("JESTEŚ WSPANIAŁY!!");
    const GlyphFace& face = Face({11, true});
    // Whole-number division rounds down: an advance of 121 leaves 179 and starts the text at 89.
    // The label has to round the same way, since the next comparison is exact.
    const int centred = (300 - face.HorizontalAdvance(text)) / 2;
    const QImage shot = Shot(text.toStdString(), 11, true, TAlignment::taCenter);
    // Exact equality shows that the label drew from the glyphs; Qt's own drawing is only held to
    // be close.
    EXPECT_EQ(shot, DrawnWithGlyphs(shot.size(), face, centred, text));
    EXPECT_TRUE(LooksLikeQt(shot, DrawnByQt(shot.size(), GameFont(11, true), centred, text)));
}

TEST_F(GlyphLabelTest, ACaptionBeyondTheGlyphsIsDrawnByQt) {
    const QString text = QString::fromUtf8("Zestaw: Příroda");  // a pack's name
    // The test means something only while the face lacks a letter of this caption.
    ASSERT_FALSE(Face({11, true}).Covers(text));
    const QImage shot = Shot(text.toStdString(), 11, true, TAlignment::taLeftJustify);
    // Two blank pictures would be equal, so ink is required first.
    EXPECT_FALSE(Ink(shot).isEmpty());
    EXPECT_EQ(shot, DrawnByQt(shot.size(), GameFont(11, true), 0, text));
}

TEST_F(GlyphLabelTest, SizeWithoutGlyphsComesFromQt) {
    form.SetBounds(0, 0, 300, 40);
    // A local label is destroyed before the fixture's form and leaves its parent by itself, so it
    // is not deleted twice.
    TLabel label(&form);
    label.SetFont(11, false);
    label.SetCaption("Zestaw: Příroda");
    label.SetAutoSize(true);
    const QFontMetrics metrics(GameFont(11, false));
    // No tolerance here: for a caption the glyphs do not cover, the width has to be Qt's own
    // number.
    EXPECT_EQ(label.Width(), metrics.horizontalAdvance(QString::fromUtf8("Zestaw: Příroda")));
    EXPECT_EQ(label.Height(), metrics.height());
}

}  // namespace
