#pragma once
// The language the game speaks: Polish, its own, or English for everyone else. Chosen once at
// start from the desktop's languages; the English catalogue is built into the program, Qt's
// own texts come from the system's Qt translations when they are installed.
#include <QString>
#include <QStringList>
#include <QTranslator>

#include "board/PlayerText.h"

enum class Language { Polish, English };

// The first of the desktop's UI languages (QLocale::uiLanguages, most wanted first) that the
// game has: Polish for pl and its regions, and for the C and POSIX locales; English for en and
// when none of the list is one of the two.
Language ChooseLanguage(const QStringList& uiLanguages);

// Loads the catalogues of language into the application and keeps them there while it lives.
// Polish needs only the game's plural forms: its texts are written in Polish.
class GameLanguage {
public:
    explicit GameLanguage(Language language);
    GameLanguage(const GameLanguage&) = delete;
    GameLanguage& operator=(const GameLanguage&) = delete;

    Language Which() const { return language_; }

private:
    Language language_;
    QTranslator game_;
    QTranslator qt_;
};

// A text the core made for the player, in the language of the catalogues loaded.
QString InPlayersLanguage(const PlayerText& text);
