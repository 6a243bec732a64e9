#include <QApplication>

#include "app/KlockowniaApp.h"

int main(int argc, char** argv) {
    PreferX11OnWayland();
    QApplication qtApp(argc, argv);
    KlockowniaApp game;
    return game.Run();
}
