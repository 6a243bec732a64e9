// The baseline of bench/screen_reader.sh: a Qt 6 window of plain push buttons, as many as the
// first argument says, each read through Qt's own accessible objects.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100;
    QWidget w(nullptr, Qt::FramelessWindowHint);
    w.setWindowTitle("Baseline");
    for (int i = 0; i < count; ++i) {
        auto* button = new QPushButton(QString::number(i + 1), &w);  // owned by w
        button->setGeometry(10 + (i % 20) * 45, 10 + (i / 20) * 30, 40, 25);
    }
    w.resize(920, 10 + (count / 20 + 1) * 30);
    w.show();
    return app.exec();
}
