#include <QApplication>
#include <QDBusConnection>
#include <QLocale>

#include <cstdio>
#include <thread>

#include "app/CommandLine.h"
#include "app/KlockowniaApp.h"
#include "images/JpegPrefetch.h"
#include "picture/PictureSource.h"
#include "solver/BoardSolver.h"
#include "toolkit/Language.h"

namespace {

Language DesktopLanguage() {
    return ChooseLanguage(QLocale::system().uiLanguages());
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
    const auto& first = StartupPictures();
    JpegPrefetch prefetch(store, {first.begin(), first.end()}, {std::string(kBackgroundPicture)});
    store.AttachPrefetch(&prefetch);
    QApplication qtApp(commandLine.QtArgc(), commandLine.QtArgv());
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
    KlockowniaApp game(store, {}, SolveBoard);
    return game.Run(photos.photos);
}
