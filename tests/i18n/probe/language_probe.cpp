// Starts as the game does in whatever environment it is given and prints the language it chose
// and a text of each catalogue: the game's, the core's through the platform, and Qt's own.
#include <QCoreApplication>
#include <QLocale>

#include <cstdio>

#include "gamedata/Feedback.h"
#include "toolkit/Language.h"
#include "toolkit/QtPlatform.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const GameLanguage language(ChooseLanguage(QLocale::system().uiLanguages()));
    const std::string game = QCoreApplication::translate("TFPuzzle", "Zamknij").toStdString();
    const std::string core = QtTexts().Translate(kFeedbackScope, kSolvedText);
    const std::string qt = QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString();
    std::printf("%s|%s|%s|%s\n", language.Which() == Language::Polish ? "pl" : "en", game.c_str(),
                core.c_str(), qt.c_str());
}
