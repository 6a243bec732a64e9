#pragma once
// What the fuzz targets of the player's pictures share: Qt's readers, held as the game holds them.
#include <QGuiApplication>

#include <cstdlib>

#include "photos/PhotoCut.h"

namespace fuzz {

// A GUI application for Qt's picture readers (SVG text needs fonts, and fonts a GUI
// application; no window is ever shown), with the game's limits on the readers.
inline void StartPictureReaders(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    photos::LimitPictureReaders();
}

}  // namespace fuzz
