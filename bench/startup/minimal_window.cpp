// The baseline: the least a Qt 6 program does to put a frameless window on the screen. By default
// the window covers the work area, as the game's main window does, so both pay for the same
// window buffer; "minimal_window 800x572" opens one of the background picture's size instead.
#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w(nullptr, Qt::FramelessWindowHint);
    w.setWindowTitle("Baseline");
    int width = 0, height = 0;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) == 2)
        w.resize(width, height);
    else
        w.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    w.show();
    return app.exec();
}
