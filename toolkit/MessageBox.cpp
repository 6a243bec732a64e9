#include "toolkit/MessageBox.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QWindow>

#include "toolkit/TextWrap.h"

namespace {

std::string& TitleSet() {
    static std::string title;
    return title;
}

}  // namespace

void QtMessageBox::Show(const std::string& text, const std::string& caption) {
    QMessageBox box;
    box.setWindowTitle(QString::fromStdString(caption));
    box.setTextFormat(Qt::PlainText);
    // Qt lays out the whole text before the box appears: a long one would hold the game up
    // and make a box taller than the screen.
    box.setText(ShortenForMessageBox(QString::fromStdString(text)));
    box.setIcon(QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // Transient for the game's one window, so that a desktop keeps the box over it.
    const QWidget* main = Application::MainWindow();
    if (main != nullptr && main->windowHandle() != nullptr) {
        box.winId();
        box.windowHandle()->setTransientParent(main->windowHandle());
    }
    box.exec();
}

namespace Application {

void SetTitle(const std::string& title) {
    // Not Qt's display name: on X11 Qt appends that to every window title, and the main window
    // is titled "Klockownia" alone. The title names the game in message boxes instead.
    TitleSet() = title;
}

std::string Title() {
    if (TitleSet().empty()) return QGuiApplication::applicationDisplayName().toStdString();
    return TitleSet();
}

}  // namespace Application
