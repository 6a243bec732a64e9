#include <QApplication>
#include <QDBusConnection>
#include <QLocale>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/KlockowniaApp.h"
#include "images/Art.h"
#include "images/JpegPrefetch.h"
#include "keep/KeptChoices.h"
#include "picture/PictureSource.h"
#include "solver/BoardSolver.h"
#include "toolkit/Language.h"

namespace {

Language DesktopLanguage() {
    return ChooseLanguage(QLocale::system().uiLanguages());
}

// Qt takes any number for QT_SCALE_FACTOR, and shows no window at some: an unusable one is
// taken away before Qt reads it, and the player told. The factor the game goes by.
double ScaleFactorFromEnvironment() {
    const char* asked = std::getenv("QT_SCALE_FACTOR");
    const std::optional<double> factor = UsableScaleFactor(asked);
    if (asked != nullptr && !factor) {
        // Empty is how a shell clears a variable: nothing to tell.
        if (*asked != '\0')
            std::fputs(IgnoredScaleFactorAnswer(QString::fromLocal8Bit(asked), DesktopLanguage())
                           .toLocal8Bit()
                           .constData(),
                       stderr);
        qunsetenv("QT_SCALE_FACTOR");
    }
    return factor.value_or(1.0);
}

std::vector<std::string> AtScale(const ResourceStore& store, std::vector<std::string> names,
                                 int scale) {
    for (std::string& name : names) name = StoredArtName(store, name, scale);
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before anything starts: a terminal with no display asks these too.
    if (const auto request = AskedOnTerminal(argc, argv)) {
        std::fputs(TerminalAnswer(*request, DesktopLanguage()).toLocal8Bit().constData(), stdout);
        return 0;
    }
    CommandLine commandLine(argc, argv);
    ResourceStore store(BuiltinResources());
    // The start-up sequence's pictures decode on the other core while Qt connects and loads
    // plugins; the background, painted only, once the main window is on the screen.
    std::vector<std::string> pictures(StartupPictures().begin(), StartupPictures().end());
    // The prefetch starts before Qt knows the screens: the scale asked of Qt by the environment
    // is the one known this early. A screen that scales by itself (a compositor's scale, X11's
    // Xft.dpi) is known once Qt is up, and the pictures not yet begun are asked for at its scale.
    const int scale = ArtScaleFor(ScaleFactorFromEnvironment());
    JpegPrefetch prefetch(store, AtScale(store, pictures, scale),
                          AtScale(store, {std::string(kBackgroundPicture)}, scale));
    store.AttachPrefetch(&prefetch);
    QApplication qtApp(commandLine.QtArgc(), commandLine.QtArgv());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const int shown = ArtScaleFor(screen->devicePixelRatio());
        pictures.emplace_back(kBackgroundPicture);
        if (shown != scale)
            for (const std::string& name : pictures)
                prefetch.Rename(StoredArtName(store, name, scale),
                                StoredArtName(store, name, shown));
    }
    const GameLanguage language(DesktopLanguage());
    // Pictures and folders to play: "Open with" in a file manager gives them here.
    const auto photos = commandLine.PhotosAfterQt(QCoreApplication::arguments());
    if (!photos.unknown.isEmpty()) {
        std::fputs(UnknownOptionAnswer(photos.unknown, language.Which()).toLocal8Bit().constData(),
                   stderr);
        return 2;
    }
    // Showing the first widget makes Qt's accessibility bridge wait for the session bus (or for
    // an autolaunch attempt when none runs). Asked for here, that wait passes while the windows
    // are made.
    std::jthread bus([] { QDBusConnection::sessionBus(); });
    KlockowniaApp game(store, {}, SolveBoard, ShortestSolution, ImproveSolution,
                       KeptFiles::FromEnvironment());
    return game.Run(photos.photos);
}
