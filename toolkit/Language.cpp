#include "toolkit/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace {

// "pl-PL", "pl_PL.UTF-8" and "pl" all speak pl.
QStringView PrimaryTag(QStringView name) {
    qsizetype end = 0;
    while (end < name.size() && name[end].isLetter()) ++end;
    return name.left(end);
}

}  // namespace

Language ChooseLanguage(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
        const QStringView tag = PrimaryTag(name);
        // A bare C locale tells nothing of the player: the game stays as it always was.
        if (tag.compare(u"pl", Qt::CaseInsensitive) == 0 || tag == u"C" || tag == u"POSIX")
            return Language::Polish;
        if (tag.compare(u"en", Qt::CaseInsensitive) == 0) return Language::English;
    }
    return Language::English;
}

GameLanguage::GameLanguage(Language language) : language_(language) {
    if (language == Language::English) {
        if (game_.load(QStringLiteral(":/i18n/klockownia_en.qm")))
            QCoreApplication::installTranslator(&game_);
        return;  // Qt's own texts are English already
    }
    // The texts are Polish already, but for the words that follow a count.
    if (game_.load(QStringLiteral(":/i18n/klockownia_pl.qm")))
        QCoreApplication::installTranslator(&game_);
    // Without Qt's catalogue a box's buttons stay English.
    if (qt_.load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt_);
}

QString InPlayersLanguage(const PlayerText& text) {
    return QString::fromStdString(text.Render([](const char* scope, const char* marked) {
        return QCoreApplication::translate(scope, marked).toStdString();
    }));
}
