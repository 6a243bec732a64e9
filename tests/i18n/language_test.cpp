// Which language the game speaks on which desktop: the real start-up in a child process, since
// Qt reads the environment once.
#include <QProcess>
#include <QProcessEnvironment>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/Language.h"

namespace {

// One simulated desktop: the language variables to set, where an empty list means none, and the
// language the game must then speak.
struct Desktop {
    std::vector<std::pair<const char*, const char*>> environment;
    Language spoken;
};

// The probe's line: the language, then a text of the game's, the core's and Qt's catalogue.
const std::string kPolish = "pl|Zamknij|JESTEŚ WSPANIAŁY!!|Anuluj";
// The parts come from separate catalogues, so comparing the whole line also catches one that
// failed to load or loaded in another language.
const std::string kEnglish = "en|Close|YOU'RE WONDERFUL!!|Cancel";

// The probe's line in environment, with no other language variable set.
std::string Probe(const Desktop& desktop) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The rest of the environment is inherited, but these four must go first. A LANGUAGE left over
    // from the machine running the test would override a case that sets only LANG.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) env.remove(name);
    for (const auto& [name, value] : desktop.environment) env.insert(name, value);
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(KLK_LANGUAGE_PROBE), {});
    // A probe that can't start, takes over 20 seconds or exits with an error gives a text equal to
    // neither expected line, so the comparison fails with a readable reason.
    if (!probe.waitForFinished(20000) || probe.exitCode() != 0) return "the probe failed";
    // Trimming removes the newline the probe prints after its last field, which the expected lines
    // don't have.
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed().toStdString();
}

}  // namespace

TEST(Language, EachDesktopGetsItsLanguageWithEveryCatalogue) {
    const std::vector<Desktop> desktops = {
        {{}, Language::Polish},
        {{{"LC_ALL", "C"}}, Language::Polish},
        {{{"LANG", "C.UTF-8"}}, Language::Polish},
        {{{"LANG", "POSIX"}}, Language::Polish},
        {{{"LANG", "pl_PL.UTF-8"}}, Language::Polish},
        {{{"LANGUAGE", "pl"}, {"LANG", "en_US.UTF-8"}}, Language::Polish},
        {{{"LC_MESSAGES", "pl_PL.UTF-8"}, {"LANG", "en_US.UTF-8"}}, Language::Polish},
        {{{"LANGUAGE", "de:pl"}, {"LANG", "de_DE.UTF-8"}}, Language::Polish},
        {{{"LANG", "en_GB.UTF-8"}}, Language::English},
        {{{"LANG", "en_US.UTF-8"}}, Language::English},
        {{{"LANGUAGE", "en"}, {"LANG", "pl_PL.UTF-8"}}, Language::English},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "pl_PL.UTF-8"}}, Language::English},
        {{{"LANGUAGE", "de:en"}, {"LANG", "de_DE.UTF-8"}}, Language::English},
        {{{"LANG", "de_DE.UTF-8"}}, Language::English},
        {{{"LANG", "fr_FR.UTF-8"}}, Language::English},
    };
    // Starts a new process per case. The cases cover precedence, as LANGUAGE=pl wins over an
    // English LANG, and fallback, as de:pl skips German and gives Polish while German alone gives
    // English.
    for (const Desktop& desktop : desktops) {
        std::string described;
        for (const auto& [name, value] : desktop.environment)
            described += std::string(name) + "=" + value + " ";
        // Expected lines exist for two languages only, so anything other than Polish is compared
        // with the English one.
        EXPECT_EQ(Probe(desktop), desktop.spoken == Language::Polish ? kPolish : kEnglish)
            << (described.empty() ? "no language set" : described);
    }
}

TEST(Language, ChosenFromTheFirstLanguageTheGameHas) {
    // Tests the choice alone, without a process or environment. Order decides between supported
    // languages: en-US before pl-PL gives English. Unsupported entries are skipped, and a list
    // with no match, or an empty one, gives English, whereas C gives Polish.
    const std::vector<std::pair<QStringList, Language>> cases = {
        {{"pl-PL", "en-US"}, Language::Polish},
        {{"en-US", "pl-PL"}, Language::English},
        {{"de-DE", "de", "pl"}, Language::Polish},
        {{"de-DE", "de", "en"}, Language::English},
        {{"C"}, Language::Polish},
        {{"plt-MG"}, Language::English},  // Plateau Malagasy starts with "pl" too
        {{"fr-FR", "fr"}, Language::English},
        {{}, Language::English},
    };
    // The joined list names the failing case, since the loop has no other label.
    for (const auto& [languages, expected] : cases)
        EXPECT_EQ(ChooseLanguage(languages), expected) << languages.join(',').toStdString();
}
