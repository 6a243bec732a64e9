/*
 * Sorts the words of the command line and words the answers printed on the terminal. Help, version
 * and the scale factor can be dealt with before any application object exists, so texts are looked
 * up in the catalogue directly. A CommandLine splits the words at "--": those before it form Qt's
 * argument list, and those after it are kept as pictures or folders. Once Qt has taken its own
 * options out, PhotosAfterQt joins what it left with the kept words.
 */
#include "app/CommandLine.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

constexpr std::string_view kEndOfOptions = "--";

const char* const kUsage =
    QT_TRANSLATE_NOOP("CommandLine", "Użycie: klockownia [OPCJA]... [OBRAZEK | FOLDER]...");
const char* const kHelp = QT_TRANSLATE_NOOP(
    "CommandLine",
    "Układanka z przesuwanymi klockami: obrazek albo liczby. Podane obrazki i obrazki\n"
    "z podanych folderów stają się zestawami do gry.\n"
    "\n"
    "  -h, --help      pokazuje ten opis i kończy\n"
    "  -V, --version   pokazuje wersję gry i kończy\n"
    "  --              kończy opcje: dalej tylko obrazki i foldery, np. -plaża.jpg\n"
    "\n"
    "Działają też opcje Qt, np. -platform lub -style.");
const char* const kUnknown = QT_TRANSLATE_NOOP("CommandLine", "klockownia: nieznana opcja „%1”");
const char* const kMore = QT_TRANSLATE_NOOP("CommandLine", "Więcej: klockownia --help");
const char* const kScaleIgnored =
    QT_TRANSLATE_NOOP("CommandLine",
                      "klockownia: QT_SCALE_FACTOR=„%1” nie jest skalą, której można użyć (od "
                      "%2 do %3); gra pokazuje się w skali 1.");

// Before the application exists no translator can be installed: the catalogue is asked directly.
class Texts {
public:
    explicit Texts(Language language) {
        // Without the catalogue the texts stay Polish, as everywhere in the game.
        if (language == Language::English)
            static_cast<void>(english_.load(QStringLiteral(":/i18n/klockownia_en.qm")));
    }
    QString operator()(const char* source) const {
        // For Polish nothing is loaded, so the lookup comes back empty, as it does for a missing
        // phrase, and the source text is used.
        const QString text = english_.translate("CommandLine", source);
        return text.isEmpty() ? QString::fromUtf8(source) : text;
    }

private:
    QTranslator english_;
};

}  // namespace

// The first match wins: "--version --help" asks for the version. After "--" even "--help" is a
// name, so "-- --help" asks for nothing.
std::optional<TerminalRequest> AskedOnTerminal(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == kEndOfOptions) break;
        if (word == "--help" || word == "-h") return TerminalRequest::Help;
        if (word == "--version" || word == "-V") return TerminalRequest::Version;
    }
    return std::nullopt;
}

QString TerminalAnswer(TerminalRequest request, Language language) {
    if (request == TerminalRequest::Version) return QStringLiteral("klockownia " KLK_VERSION "\n");
    const Texts tr(language);
    return tr(kUsage) + u'\n' + tr(kHelp) + u'\n';
}

QString UnknownOptionAnswer(const QString& option, Language language) {
    const Texts tr(language);
    return tr(kUnknown).arg(option) + u'\n' + tr(kUsage) + u'\n' + tr(kMore) + u'\n';
}

std::optional<double> UsableScaleFactor(const char* value) {
    if (value == nullptr) return std::nullopt;
    // As Qt reads it: the C locale's number, nothing after it.
    bool ok = false;
    const double factor = QByteArray(value).toDouble(&ok);
    if (!ok || !std::isfinite(factor) || factor < kLeastScaleFactor || factor > kMostScaleFactor)
        return std::nullopt;
    return factor;
}

QString IgnoredScaleFactorAnswer(const QString& value, Language language) {
    const Texts tr(language);
    const QLocale numbers(language == Language::English ? QLocale::English : QLocale::Polish);
    // All three values go in with one call, so a "%2" inside the player's own value is not taken
    // for a placeholder.
    return tr(kScaleIgnored)
               .arg(value, numbers.toString(kLeastScaleFactor),
                    numbers.toString(kMostScaleFactor)) +
           u'\n';
}

CommandLine::CommandLine(int argc, char** argv) {
    int i = 0;
    // The string_view makes this a comparison of text, not of pointers. The program's name goes to
    // Qt but not into before_.
    for (; i < argc && argv[i] != kEndOfOptions; ++i) {
        qtArgv_.push_back(argv[i]);
        if (i > 0) before_.emplace_back(argv[i]);
    }
    // Counted before the closing null is added, which must not be part of argc.
    qtArgc_ = static_cast<int>(qtArgv_.size());
    qtArgv_.push_back(nullptr);  // argv[argc] is null, as Qt expects
    // Steps over the "--" itself; without one, i is already argc and nothing is added. "klockownia
    // -style x a.jpg -- -b.jpg" gives Qt four words and keeps "-b.jpg" here.
    for (++i; i < argc; ++i) afterOptions_.emplace_back(argv[i]);
}

CommandLine::Photos CommandLine::PhotosAfterQt(const QStringList& qtLeft) const {
    Photos result;
    // Qt only takes words out, so what it left follows the words given in their order.
    auto given = before_.begin();
    for (const QString& word : qtLeft.mid(1)) {
        // A word with a dash that Qt did not take is an unknown option: it is returned alone,
        // without any pictures.
        if (word.startsWith(u'-')) return {{}, word};
        // The search finds the bytes as they were given, since a name that is not valid in the
        // locale's encoding would not survive the way to QString and back. Starting after the last
        // match lets a name given twice match each of its own words.
        const auto from = std::find_if(given, before_.end(), [&word](const std::string& w) {
            return QString::fromLocal8Bit(w.data(), static_cast<qsizetype>(w.size())) == word;
        });
        // A word that matches none is encoded back instead, and the search position stays for the
        // next one.
        if (from == before_.end()) {
            result.photos.push_back(word.toLocal8Bit().toStdString());
        } else {
            result.photos.push_back(*from);
            given = from + 1;
        }
    }
    // These are added without the dash test, so "-b.jpg" after "--" is a picture.
    result.photos.insert(result.photos.end(), afterOptions_.begin(), afterOptions_.end());
    return result;
}
