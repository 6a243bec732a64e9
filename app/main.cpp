#include <QApplication>
#include <QDBusConnection>
#include <QLocale>

#include <thread>

#include "app/KlockowniaApp.h"
#include "images/JpegPrefetch.h"
#include "picture/PictureSource.h"
#include "solver/BoardSolver.h"
#include "toolkit/Language.h"

int main(int argc, char** argv) {
    PreferX11OnWayland();
    ResourceStore store(BuiltinResources());
    // The start-up sequence's pictures decode on the other core while Qt connects and loads
    // plugins; the background, painted only, once the main window is on the screen.
    const auto& first = StartupPictures();
    JpegPrefetch prefetch(store, {first.begin(), first.end()}, {std::string(kBackgroundPicture)});
    store.AttachPrefetch(&prefetch);
    QApplication qtApp(argc, argv);
    const GameLanguage language(ChooseLanguage(QLocale::system().uiLanguages()));
    // Showing the first widget makes Qt's accessibility bridge wait for the session bus (or for
    // an autolaunch attempt when none runs). Asked for here, that wait passes while the windows
    // are made.
    std::jthread bus([] { QDBusConnection::sessionBus(); });
    KlockowniaApp game(store, {}, SolveBoard);
    // Pictures and folders to play: "Open with" in a file manager gives them here.
    return game.Run(QCoreApplication::arguments().mid(1));
}
