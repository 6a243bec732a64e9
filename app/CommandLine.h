#pragma once
// The game's command line. --help and --version are answered before Qt starts, so they need no
// display; Qt then takes its own options (-platform, -style, ...) from the words before "--",
// and any other word there that starts with '-' is refused. After "--" every word is a picture
// or a folder, whatever its name ("-beach.jpg").
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

#include "toolkit/Language.h"

// What the words before "--" ask to be told on the terminal instead of playing.
enum class TerminalRequest { Help, Version };
std::optional<TerminalRequest> AskedOnTerminal(int argc, const char* const* argv);
// The help or the version, in language, ready for the terminal.
QString TerminalAnswer(TerminalRequest request, Language language);
// The short usage for an option the game does not know.
QString UnknownOptionAnswer(const QString& option, Language language);

// QT_SCALE_FACTOR as the environment gives it (null: unset), when Qt can show the game at it:
// a number from kLeastScaleFactor to kMostScaleFactor. At 0, a negative, nan, inf or 1e308 Qt
// would show no window at all.
inline constexpr double kLeastScaleFactor = 0.25;
inline constexpr double kMostScaleFactor = 16;
std::optional<double> UsableScaleFactor(const char* value);
// Tells on the error output that the factor given is not used, in language.
QString IgnoredScaleFactorAnswer(const QString& value, Language language);

class CommandLine {
public:
    // argv outlives the command line.
    CommandLine(int argc, char** argv);
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // The words before "--", for QApplication, which removes its own options from them.
    int& QtArgc() { return qtArgc_; }
    char** QtArgv() { return qtArgv_.data(); }

    struct Photos {
        // The pictures and folders to play, in order, as the system's bytes: a name that is
        // no UTF-8 still names its file.
        std::vector<std::string> photos;
        QString unknown;  // else the first option nobody took
    };
    // qtLeft: the words before "--" that Qt left, the program's name first
    // (QCoreApplication::arguments()). Qt decodes them, so each is taken back as the bytes of
    // the word it came from.
    Photos PhotosAfterQt(const QStringList& qtLeft) const;

private:
    int qtArgc_ = 0;
    std::vector<char*> qtArgv_;
    std::vector<std::string> before_;  // the words before "--" as given, after the name
    std::vector<std::string> afterOptions_;
};
