// The game's command line: what is answered on the terminal, what Qt and the game take, and the
// real program run as a terminal runs it.
#include <QProcess>
#include <QProcessEnvironment>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// An argv as main() gets it, the program's name first.
class Argv {
public:
    // The program's name goes in before any pointer is taken, since an insert moves the strings
    // and would leave earlier pointers stale. The pointers hold as long as words_ is left alone.
    // The closing null stands where argv[argc] does: one word makes two strings and three
    // pointers.
    Argv(std::initializer_list<const char*> words) : words_(words.begin(), words.end()) {
        words_.insert(words_.begin(), "klockownia");
        for (std::string& w : words_) pointers_.push_back(w.data());
        pointers_.push_back(nullptr);
    }
    // Leaves out the closing null, so {"-h"} gives 2, the program's name included.
    int Count() const { return static_cast<int>(words_.size()); }
    char** Words() { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

// Reads exactly count words and does not look for a null. Bytes the locale cannot decode are lost
// here, so checks that need the bytes themselves compare std::string instead.
QStringList Strings(char** words, int count) {
    QStringList list;
    for (int i = 0; i < count; ++i) list.push_back(QString::fromLocal8Bit(words[i]));
    return list;
}

}  // namespace

// A word must match whole and in its own case: --helpful, -v, -H and -help ask for nothing. When
// both are asked the first decides, so --version --help gives Version, even with a photo and
// -platform xcb before it.
TEST(CommandLine, HelpAndVersionAreAskedOnlyBeforeTheEndOfOptions) {
    struct Case {
        std::initializer_list<const char*> words;
        std::optional<TerminalRequest> asked;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{"--help"}, TerminalRequest::Help},
        {{"-h"}, TerminalRequest::Help},
        {{"--version"}, TerminalRequest::Version},
        {{"-V"}, TerminalRequest::Version},
        {{"a.jpg", "-platform", "xcb", "--version", "--help"}, TerminalRequest::Version},
        {{"--", "--help", "-V"}, std::nullopt},
        {{"--helpful", "-v", "-H", "-help"}, std::nullopt},
    };
    for (const Case& c : cases) {
        Argv argv(c.words);
        SCOPED_TRACE(Strings(argv.Words(), argv.Count()).join(u' ').toStdString());
        EXPECT_EQ(AskedOnTerminal(argv.Count(), argv.Words()), c.asked);
    }
}

// Qt sees only the words before "--"; of what it leaves there, a word starting with '-' is
// refused, and after "--" every word is a photo.
TEST(CommandLine, PhotosFollowQtAndTheEndOfOptions) {
    // No Qt application runs in this test; qtLeft plays its part by hand. For -style fusion a.jpg,
    // Qt is handed all three words and would take the first two for itself, so qtLeft holds a.jpg
    // alone.
    struct Case {
        std::initializer_list<const char*> words;
        QStringList forQt;   // after the program's name
        QStringList qtLeft;  // as Qt would leave them
        // Raw bytes, not QString, so that a name in another encoding is checked byte for byte.
        // Empty once a word is refused: a.jpg --bogus b.jpg gives no photo, not even the a.jpg
        // before the bad word.
        std::vector<std::string> photos;
        QString unknown;
    };
    // A lone "-" is refused like an option. The first "--" ends the options, and a second one is a
    // photo's name. The byte literals are split after \xBF because a hex escape takes in the hex
    // digits that follow it, and the a and b of aba.jpg are such digits.
    const Case cases[] = {
        {{"a.jpg", "Wakacje"},
         {"a.jpg", "Wakacje"},
         {"a.jpg", "Wakacje"},
         {"a.jpg", "Wakacje"},
         {}},
        {{"-style", "fusion", "a.jpg"}, {"-style", "fusion", "a.jpg"}, {"a.jpg"}, {"a.jpg"}, {}},
        {{"--", "-beach.jpg", "--", "-h"}, {}, {}, {"-beach.jpg", "--", "-h"}, {}},
        {{"a.jpg", "--", "-b.jpg"}, {"a.jpg"}, {"a.jpg"}, {"a.jpg", "-b.jpg"}, {}},
        {{"a.jpg", "--bogus", "b.jpg"},
         {"a.jpg", "--bogus", "b.jpg"},
         {"a.jpg", "--bogus", "b.jpg"},
         {},
         "--bogus"},
        {{"-", "--", "a.jpg"}, {"-"}, {"-"}, {}, "-"},
        // Names from old media in CP1250, no UTF-8: Qt decodes them lossily, the game keeps
        // their bytes, before "--" and after it.
        {{"-style", "fusion",
          "\xBF"
          "aba.jpg",
          "--",
          "\xA3\xF3"
          "d\xBA"},
         {"-style", "fusion",
          "\xBF"
          "aba.jpg"},
         {QString::fromLocal8Bit("\xBF"
                                 "aba.jpg")},
         {"\xBF"
          "aba.jpg",
          "\xA3\xF3"
          "d\xBA"},
         {}},
    };
    for (const Case& c : cases) {
        Argv argv(c.words);
        SCOPED_TRACE(Strings(argv.Words(), argv.Count()).join(u' ').toStdString());
        CommandLine line(argv.Count(), argv.Words());
        const QStringList forQt = Strings(line.QtArgv(), line.QtArgc());
        EXPECT_EQ(forQt.mid(1), c.forQt);
        EXPECT_EQ(line.QtArgv()[line.QtArgc()], nullptr);
        // Qt's own argument list starts with the program's name, so the name is put back in front
        // of what the case lists.
        const auto photos = line.PhotosAfterQt(QStringList{"klockownia"} + c.qtLeft);
        EXPECT_EQ(photos.photos, c.photos);
        EXPECT_EQ(photos.unknown, c.unknown);
    }
}

// No display at all for the help and the version: a terminal on a server asks them too.
TEST(CommandLine, TheProgramAnswersOnTheTerminalAndRefusesUnknownOptions) {
    struct Case {
        QStringList args;
        const char* language;
        bool display;  // Qt's offscreen platform, for what Qt must start to see
        int exitCode;
        // Compared as a beginning, since more text may follow the usage line. Empty for the
        // refusals, whose stdout must hold nothing.
        QString out;                  // the start of stdout
        QString err;                  // a line of stderr
        // Null sets no factor, and the error output must then not name QT_SCALE_FACTOR at all.
        const char* scale = nullptr;  // QT_SCALE_FACTOR
        QString scaleErr = {};        // another line of stderr
    };
    // Serves two outcomes: asked for, the usage comes on stdout with exit code 0; after an unknown
    // option it comes on stderr with exit code 2.
    const QString english = QStringLiteral("Usage: klockownia [OPTION]... [PICTURE | FOLDER]...\n");
    const QString polish = QStringLiteral("Użycie: klockownia [OPCJA]... [OBRAZEK | FOLDER]...\n");
    const Case cases[] = {
        {{"--help"}, "en", false, 0, english, {}},
        {{"-h", "a.jpg"}, "pl", false, 0, polish, {}},
        {{"--version"}, "en", false, 0, QStringLiteral("klockownia " KLK_VERSION "\n"), {}},
        {{"-V"}, "pl", false, 0, QStringLiteral("klockownia " KLK_VERSION "\n"), {}},
        {{"a.jpg", "--bogus"},
         "en",
         true,
         2,
         {},
         QStringLiteral("klockownia: unknown option ‘--bogus’")},
        {{"-style", "fusion", "-x"},
         "pl",
         true,
         2,
         {},
         QStringLiteral("klockownia: nieznana opcja „-x”")},
        // A factor Qt would show no window at is taken away before Qt starts, and told.
        {{"--bogus"},
         "pl",
         true,
         2,
         {},
         QStringLiteral("klockownia: nieznana opcja „--bogus”"),
         "0",
         QStringLiteral("klockownia: QT_SCALE_FACTOR=„0” nie jest skalą, której można użyć (od "
                        "0,25 do 16); gra pokazuje się w skali 1.")},
        {{"--bogus"},
         "en",
         true,
         2,
         {},
         QStringLiteral("klockownia: unknown option ‘--bogus’"),
         "1e308",
         QStringLiteral("klockownia: QT_SCALE_FACTOR=‘1e308’ is not a usable scale (0.25 to 16); "
                        "the game shows at scale 1.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Taken out so that the child does not find the display of whoever runs the tests. The
        // refusals get the offscreen platform below, because Qt has to start before it leaves the
        // unknown word over.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        if (c.display) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(c.language));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        if (c.scale) env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(c.scale));
        QProcess game;
        game.setProcessEnvironment(env);
        game.start(QStringLiteral(KLK_GAME), c.args);
        // Also false when the program does not start or runs longer than a minute. ASSERT then
        // ends the whole test, as the exit code and the output would mean nothing.
        ASSERT_TRUE(game.waitForFinished(60'000));
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(game.exitCode(), c.exitCode);
        const QString out = QString::fromUtf8(game.readAllStandardOutput());
        const QString err = QString::fromUtf8(game.readAllStandardError());
        if (c.exitCode == 0) {
            EXPECT_TRUE(out.startsWith(c.out)) << out.toStdString();
            EXPECT_EQ(err, QString()) << err.toStdString();
        } else {
            EXPECT_EQ(out, QString()) << out.toStdString();
            EXPECT_TRUE(err.contains(c.err + u'\n')) << err.toStdString();
            // One check for two situations: with a factor its full line must be there, without one
            // the bare variable name must be missing. The search result has to equal whether a
            // factor was set.
            EXPECT_EQ(
                err.contains(c.scale ? c.scaleErr + u'\n' : QStringLiteral("QT_SCALE_FACTOR")),
                c.scale != nullptr)
                << err.toStdString();
            // The std::string makes this a comparison of text; two char pointers would compare
            // addresses.
            EXPECT_TRUE(err.contains(c.language == std::string("en") ? english : polish))
                << err.toStdString();
        }
    }
}

// Both ends of the range are usable, 0.25 and 16, while 0.24 and 16.5 fall outside. The text must
// be a number to its end, so 2x and 1,5 are refused, but the leading blank of " 2" does no harm.
// Null stands for an unset variable and gives the same empty result as "", nan and inf.
TEST(CommandLine, OnlyAScaleFactorQtCanShowTheGameAtIsUsed) {
    const struct {
        const char* value;
        std::optional<double> factor;
    } cases[] = {
        {nullptr, std::nullopt},
        {"", std::nullopt},
        {"0", std::nullopt},
        {"-3", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"1e308", std::nullopt},
        {"junk", std::nullopt},
        {"1,5", std::nullopt},
        {"2x", std::nullopt},
        {"0.24", std::nullopt},
        {"16.5", std::nullopt},
        {"1", 1.0},
        {"1.5", 1.5},
        {" 2", 2.0},
        {"0.25", 0.25},
        {"16", 16.0},
    };
    for (const auto& c : cases) {
        // Compared without a tolerance, which works because the accepted factors are all exact in
        // binary.
        EXPECT_EQ(UsableScaleFactor(c.value), c.factor) << (c.value ? c.value : "unset");
    }
}
