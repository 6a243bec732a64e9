#include "toolkit/Forms.h"

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

// What the application keeps about itself, like a pending end of the loop.
struct ApplicationState {
    bool terminated = false;
    bool quitPending = false;  // asked to end while no loop ran
    QPointer<TForm> mainForm;
    std::vector<QPointer<QWidget>> minimized;  // what Minimize sent to the task bar
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// Only a window of a secondary type gets WM_TRANSIENT_FOR on X11, and only a transient window
// is kept above the main window by a window manager; a plain window is stacked on its own.
Qt::WindowFlags FormFlags() {
    return (State().mainForm ? Qt::Dialog : Qt::Window) | Qt::FramelessWindowHint;
}

bool InsideLoop() { return QThread::currentThread()->loopLevel() > 0; }

// Waits for the first turn of a loop: processing messages outside any loop must not eat it.
void PostQuitWhenLoopRuns() {
    QMetaObject::invokeMethod(
        qApp,
        [] {
            if (!State().quitPending) return;
            if (!InsideLoop()) {
                PostQuitWhenLoopRuns();
                return;
            }
            State().quitPending = false;
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
}

}  // namespace

QIcon PngIcon(std::span<const std::uint8_t> png) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(png.data()),
                                               static_cast<qsizetype>(png.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// ---- TForm ----

TForm::TForm(QWidget* parent)
    : QWidget(parent, FormFlags()), TControlMixin(this) {
    Application::UseGameFont();
    if (!State().mainForm) State().mainForm = this;
}

void TForm::SetStayOnTop(bool on) { setWindowFlag(Qt::WindowStaysOnTopHint, on); }

void TForm::SetColor(Color colour) {
    colour_ = colour;
    update();
}

void TForm::SetTitle(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

void TForm::SetIcon(const Bitmap& icon) {
    if (icon.Empty()) return;
    const QImage image(icon.Row(0), icon.Width(), icon.Height(),
                       static_cast<qsizetype>(icon.Stride()), QImage::Format_RGB888);
    setWindowIcon(QIcon(QPixmap::fromImage(image.copy())));
}

void TForm::Show() {
    // A window just shown is on top already; one already on screen is brought forward.
    const bool wasVisible = isVisible();
    show();
    if (wasVisible) raise();
}

void TForm::Hide() { hide(); }

void TForm::Close() { close(); }

void TForm::ShowModal() {
    if (modal_) return;
    if (isVisible()) hide();  // modality is only taken up when the window is shown
    setWindowModality(Qt::ApplicationModal);
    modal_ = true;
    QEventLoop loop;
    modalLoop_ = &loop;
    Show();
    if (isVisible()) loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    modal_ = false;
    if (isVisible()) hide();
    setWindowModality(Qt::NonModal);
}

void TForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A window coming back from the task bar is not shown anew.
    if (e->spontaneous()) return;
    TForm* mainForm = State().mainForm;
    if (mainForm && mainForm != this && windowHandle() && mainForm->windowHandle())
        windowHandle()->setTransientParent(mainForm->windowHandle());
    RunHandler([this] { FormShow(); });
    if (centreOnFirstShow_ && !shownBefore_) {
        const Point screen = Application::ScreenSize();
        move(std::max(0, (screen.X - width()) / 2), std::max(0, (screen.Y - height()) / 2));
    }
    shownBefore_ = true;
}

void TForm::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (!e->spontaneous() && modalLoop_) modalLoop_->exit(0);
}

void TForm::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || State().mainForm != this || isMinimized())
        return;
    const auto windows = std::move(State().minimized);
    State().minimized.clear();
    for (const QPointer<QWidget>& w : windows)
        if (w && w != this && w->isVisible() && w->isMinimized()) w->showNormal();
}

void TForm::closeEvent(QCloseEvent* e) {
    RunHandler([this] { FormClose(); });
    e->accept();
    if (State().mainForm == this) Application::Terminate();
}

void TForm::keyPressEvent(QKeyEvent* event) {
    if (!OnKeyDown) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    RunHandler([this, key, modifiers] { OnKeyDown(key, modifiers); });
}

void TForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(colour_));
}

// ---- Application ----

namespace Application {

Rect WorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect r = screen->availableGeometry();
    return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

Point ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QSize s = screen->geometry().size();
    return Point{s.width(), s.height()};
}

void UseGameFont() {
    const QFont font = GameFont(11, false);
    if (QApplication::font() != font) QApplication::setFont(font);
}

void ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
}

void Terminate() {
    State().terminated = true;
    if (InsideLoop()) {
        // Every running loop ends as soon as control is back in it.
        QCoreApplication::exit(0);
        return;
    }
    if (State().quitPending) return;
    State().quitPending = true;
    PostQuitWhenLoopRuns();
}

bool Terminated() { return State().terminated; }

int Run() {
    if (State().terminated && !State().quitPending) return 0;
    return QApplication::exec();
}

void Minimize() {
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized()) windows.emplace_back(w);
    State().minimized = windows;
    for (const QPointer<QWidget>& w : windows)
        if (w) w->showMinimized();
}

}  // namespace Application
