// The baseline: the least a Qt 6 program does to put a frameless window on the screen.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w(nullptr, Qt::FramelessWindowHint);
    w.setWindowTitle("Baseline");
    w.resize(800, 572);
    w.show();
    return app.exec();
}
