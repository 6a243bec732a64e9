/*
 * Checks text layout against real font metrics: the game font, the cutting of message box texts,
 * word wrapping, and labels in a window. The plain tests pass tables of cases straight to the
 * functions. The label tests share a fixture that owns a window and builds labels on it; they read
 * the lines back and measure them in the font the label was given. Two tests go through Qt
 * instead, one by geometry and one by painted pixels.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QRegularExpression>

#include <functional>

#include "tests/support/TestWindow.h"
#include "toolkit/Controls.h"
#include "toolkit/Forms.h"
#include "toolkit/QtTestSupport.h"
#include "toolkit/TextWrap.h"

// Readable failures: the lines joined by "|".
void PrintTo(const QStringList& lines, std::ostream* os) {
    *os << '"' << lines.join(QLatin1Char('|')).toStdString() << '"';
}

namespace {

// Turns UTF-8 literals into the list type that wrapped text is compared with. {""} gives a list of
// one empty line, which is not equal to an empty list.
QStringList Lines(const std::vector<const char*>& lines) {
    QStringList out;
    for (const char* l : lines) out << QString::fromUtf8(l);
    return out;
}

TEST(GameFontTest, TheChosenFamilyIsInstalledAndIsTheApplicationFont) {
    // QFontInfo describes the font Qt really matched, not the one asked for, so a missing family
    // shows up here as its substitute.
    const QFontInfo info(GameFont(11, false));
    EXPECT_EQ(info.family().toStdString(), kGameFontFamily)
        << "install the font package listed in scripts/setup.sh";
    EXPECT_EQ(info.pixelSize(), 11);
    TestWindow form;
    EXPECT_EQ(QApplication::font().family().toStdString(), kGameFontFamily);
}

TEST(ShortenForMessageBoxTest, KeepsShortTextsAndCutsLongOnesToTheBox) {
    const QString path = "/home/ola/" + QString(300, QLatin1Char('d')) + "/Obrazy/zwierzeta.svz";
    const QString emoji = QString::fromUtf8("\xF0\x9F\x90\xBB");  // two UTF-16 units
    QString manyLines;
    for (int i = 1; i <= 30; ++i) manyLines += QString("line %1\n").arg(i);
    struct Case {
        const char* what;
        QString text;
        std::function<void(const QString&)> check;
    };
    const auto unchanged = [](const QString& in) {
        return [in](const QString& out) { EXPECT_EQ(out, in); };
    };
    const QString full =
        QString(kBoxMaxChars - 10, QLatin1Char('a')).replace(QRegularExpression("a{50}"), "b b");
    const Case cases[] = {
        {"short, with lines and odd spacing", "Brak pliku\n\n  dwie  spacje ", nullptr},
        {"a word of exactly the limit", QString(kBoxMaxWord, QLatin1Char('w')), nullptr},
        {"many words up to the limit", full, nullptr},
        {"a long file name keeps its start and its end",
         "Cannot open file \"" + path + "\": Permission denied",
         [&](const QString& out) {
             EXPECT_TRUE(out.startsWith("Cannot open file \"/home/ola/d"));
             // The cut must fall inside the long word, because the name at the end of the path
             // tells the user which file failed.
             EXPECT_TRUE(out.endsWith("zwierzeta.svz\": Permission denied")) << out.toStdString();
             EXPECT_TRUE(out.contains(QChar(0x2026)));
         }},
        {"too many lines", manyLines,
         [](const QString& out) {
             // n lines have n - 1 line feeds between them, so this demands exactly kBoxMaxLines
             // lines from an input of 30.
             EXPECT_EQ(out.count(QLatin1Char('\n')), kBoxMaxLines - 1);
             EXPECT_TRUE(out.startsWith("line 1\nline 2\n"));
             EXPECT_TRUE(out.endsWith(QChar(0x2026)));
         }},
        {"a megabyte of words", QString("slowo ").repeated(200000),
         [](const QString& out) {
             // The one extra unit is the ellipsis; the input has 200000 * 6 = 1200000.
             EXPECT_LE(out.size(), kBoxMaxChars + 1);
             EXPECT_TRUE(out.startsWith("slowo slowo"));
             EXPECT_TRUE(out.endsWith(QChar(0x2026)));
         }},
        {"a cut never splits a character", emoji.repeated(100),
         [&](const QString& out) {
             // Both halves of a pair are consumed in one pass, as a high half moves i onto its low
             // half. A low half met at the top of the loop has therefore lost its partner.
             for (qsizetype i = 0; i < out.size(); ++i) {
                 EXPECT_FALSE(out[i].isLowSurrogate()) << i;
                 if (out[i].isHighSurrogate()) {
                     EXPECT_TRUE(++i < out.size() && out[i].isLowSurrogate());
                 }
             }
             EXPECT_LE(out.size(), kBoxMaxWord + 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString out = ShortenForMessageBox(c.text);
        // A null check marks a text that must come back unchanged.
        if (c.check)
            c.check(out);
        else
            unchanged(c.text)(out);
        EXPECT_LE(out.count(QLatin1Char('\n')), kBoxMaxLines - 1);
        EXPECT_LE(out.size(), kBoxMaxChars + 1);
    }
}

TEST(WrapTextTest, BreaksLikeAClassicLabel) {
    // Widths in units of one "x", so the cases do not depend on the font's sizes.
    const QFontMetrics metrics(GameFont(11, false));
    const int x = metrics.horizontalAdvance(QStringLiteral("x"));
    const int space = metrics.horizontalAdvance(QStringLiteral(" "));
    struct Case {
        const char* what;
        const char* text;
        int width;
        QStringList lines;
    };
    // Seven x at a width of three give 3 + 3 + 1. Opening spaces count towards the width, so "
    // xx" fills two spaces plus two x exactly and the second word moves down. The long run of
    // spaces gets one pixel less than the whole text needs, the narrowest miss that must break.
    // Empty text still yields one line.
    const Case cases[] = {
        {"fits on one line", "xx xx", 10 * x, Lines({"xx xx"})},
        {"the spaces at a break are dropped", "xxx     xxx", 4 * x, Lines({"xxx", "xxx"})},
        {"opening spaces stay", "  xx xx", 2 * space + 2 * x, Lines({"  xx", "xx"})},
        {"a run of spaces pushes the next word down", "xx          xx",
         metrics.horizontalAdvance(QStringLiteral("xx          xx")) - 1, Lines({"xx", "xx"})},
        {"a word wider than the line is broken", "xxxxxxx", 3 * x, Lines({"xxx", "xxx", "x"})},
        {"a line feed starts a line", "xx\nxx", 10 * x, Lines({"xx", "xx"})},
        {"nothing", "", 10 * x, Lines({""})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WrapText(QString::fromUtf8(c.text), metrics, c.width), c.lines);
    }
}

struct Host : ::testing::Test {
    // The returned pointer is borrowed: it stays good as long as the fixture's form, which is new
    // for each test.
    TLabel* Label(int width, int height, int pixels, bool bold, bool wrap,
                  const std::string& text) {
        auto* label = new TLabel(&form);  // owned by the form
        label->SetBounds(0, 0, width, height);
        label->SetFont(pixels, bold);
        label->SetWordWrap(wrap);
        label->SetCaption(text);
        return label;
    }
    // Width in pixels of the broadest line, or 0 without lines. The size and weight must repeat
    // what Label() was given, since the label is not asked for its font.
    static int Widest(const TLabel& label, int pixels, bool bold) {
        const QFontMetrics metrics(GameFont(pixels, bold));
        int widest = 0;
        for (const QString& line : label.Lines())
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest;
    }
    TestWindow form;
};

using GameTextTest = Host;

// The four opening spaces stay. The line breaks at the seven spaces after the first word, so they
// vanish and the mode name starts the second line.
TEST_F(GameTextTest, ModeLabelsShowTwoLines) {
    for (const char* mode : {"klasyczna", "obrazkowa"}) {
        SCOPED_TRACE(mode);
        const TLabel* label =
            Label(89, 33, 11, true, true, std::string("    Klockownia       ") + mode);
        EXPECT_EQ(label->Lines(), Lines({"    Klockownia", mode}));
        // Two lines fit into 33 pixels if the bold font is at most 16 high.
        EXPECT_LE(2 * QFontMetrics(GameFont(11, true)).height(), 33);
    }
}

// The caption has no line feeds: the runs of 55 and 30 spaces do not fit behind the text before
// them and so push the next step to a new line.
TEST_F(GameTextTest, AboutBoxStepsEachStartALine) {
    const std::string steps =
        "1. Wybierz tryb pracy i odpowiadający Ci poziom" + std::string(55, ' ') +
        "2. Pomieszaj elementy" + std::string(30, ' ') +
        "3. Klikając w sąsiadów przesuwaj elementy na wolne pole. Aż do końca.";
    const TLabel* label = Label(201, 89, 11, false, true, steps);
    const QStringList lines = label->Lines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("1. Wybierz")));
    // Matching the whole line proves that step two shares it with nothing. indexOf() gives -1 when
    // the line is absent, and requiring more than 0 also makes lines[second - 1] valid.
    const qsizetype second = lines.indexOf(QStringLiteral("2. Pomieszaj elementy"));
    ASSERT_GT(second, 0) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines[second - 1].endsWith(QStringLiteral("poziom")));
    ASSERT_LT(second + 1, lines.size());
    EXPECT_TRUE(lines[second + 1].startsWith(QStringLiteral("3. Klikając")));
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("do końca.")));
    EXPECT_LE(Widest(*label, 11, false), 201);
    EXPECT_LE(lines.size() * QFontMetrics(GameFont(11, false)).height(), 89);
}

TEST_F(GameTextTest, OneLineTextsFitTheirLabels) {
    struct Case {
        const char* text;
        int width, height, pixels;
        bool bold;
    };
    const Case cases[] = {
        {"Pomieszaj elementy na obrazku", 209, 13, 11, true},
        {"      Wybór obrazka", 137, 13, 11, true},
        {" ?", 25, 25, 16, true},
        // The longest texts of the status line.
        {"Aktualne ustawienia: Klockownia obrazkowa, poziom: Dla wytrwałych - 49 pól", 471, 17, 11,
         true},
        {"Aktualne ustawienia: Klockownia klasyczna,  poziom: Przerażająco trudny", 471, 17, 11,
         true},
        {"Klikając na zielone kulki wybierasz poziom gry. Czytaj dymki podpowiedzi.", 471, 17, 11,
         true},
        {"Otwiera i zamyka okno, w którym możesz zmienić poziom gry", 471, 17, 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // With wrapping off a text that is too broad would still be one line; the width check
        // below is what catches it.
        const TLabel* label = Label(c.width, c.height, c.pixels, c.bold, false, c.text);
        EXPECT_EQ(label->Lines().size(), 1);
        EXPECT_LE(Widest(*label, c.pixels, c.bold), c.width);
        EXPECT_LE(QFontMetrics(GameFont(c.pixels, c.bold)).height(), c.height);
    }
}

TEST_F(GameTextTest, AutoSizedLabelFitsItsText) {
    TLabel* label = Label(88, 13, 11, true, false, "Klockownia 3.0");
    label->SetAutoSize(true);
    const QFontMetrics metrics(GameFont(11, true));
    EXPECT_EQ(label->Width(), metrics.horizontalAdvance(QStringLiteral("Klockownia 3.0")));
    EXPECT_EQ(label->Height(), metrics.height());
    EXPECT_EQ(label->Left(), 0);
}

TEST(AutoSizeTest, LabelOfAHiddenWindowIsSizedWhenTheWindowIsShown) {
    TestWindow window;
    window.SetBounds(0, 0, 200, 50);
    // Declared after the window and so destroyed before it: the label leaves the window's children
    // first, and the window does not try to delete an object on the stack.
    TLabel label(&window);
    label.SetBounds(5, 5, 10, 10);
    label.SetFont(11, true);
    label.SetCaption("[X]");
    label.SetAutoSize(true);
    ShowAndWait(&window);
    // Read through Qt, not the control: the size must be there for painting and clicks.
    const QFontMetrics metrics(GameFont(11, true));
    EXPECT_EQ(label.geometry(),
              QRect(5, 5, metrics.horizontalAdvance(QStringLiteral("[X]")), metrics.height()));
}

TEST_F(GameTextTest, CentredCaptionIsPaintedInTheMiddle) {
    form.SetBounds(0, 0, 209, 13);
    form.SetColor(RGB(0, 0, 0));
    TLabel* label = Label(209, 13, 11, true, false, "I");
    label->SetFontColor(RGB(255, 255, 255));
    label->SetAlignment(TAlignment::taCenter);
    const QImage shot = form.grab().toImage();
    int leftmost = -1;
    // Goes column by column from the left; the first light pixel ends both loops, the inner by
    // break and the outer through its condition. If nothing was painted, leftmost stays -1 and
    // fails the check below.
    for (int x = 0; x < shot.width() && leftmost < 0; ++x)
        for (int y = 0; y < shot.height(); ++y)
            if (shot.pixelColor(x, y).lightness() > 128) {
                leftmost = x;
                break;
            }
    // The middle of 209 pixels is 104, so the glyph's left edge may lie from 101 to 107.
    EXPECT_NEAR(leftmost, 104, 3) << "transparent label, white text over the black form";
}

}  // namespace
