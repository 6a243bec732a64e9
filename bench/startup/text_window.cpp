// A second reference, not the baseline: what any Qt 6 program pays for the two things the game
// cannot leave out of its first frame — a window over the whole work area, and text.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w(nullptr, Qt::FramelessWindowHint);
    w.setWindowTitle("Reference");
    w.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    QLabel label("Aktualne ustawienia: Klockownia graficzna, obrazek nr 1, poziom łatwy", &w);
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    font.setBold(true);
    label.setFont(font);
    label.move(10, 543);
    w.show();
    return app.exec();
}
