#include "toolkit/Forms.h"

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QThread>
#include <QWheelEvent>

#include <algorithm>

namespace {

// What the application keeps about itself, like a pending end of the loop.
struct ApplicationState {
    bool terminated = false;
    bool quitPending = false;  // asked to end while no loop ran
    QPointer<TForm> mainForm;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// Lies over the whole parent under a modal form and swallows its mouse; a click on it leaves
// the keyboard with the form.
class ModalCover : public QWidget {
public:
    ModalCover(QWidget* host, QWidget* form) : QWidget(host) {
        setAttribute(Qt::WA_NoMousePropagation);
        setMouseTracking(true);  // no status texts of the controls under it
        setFocusPolicy(Qt::ClickFocus);
        setFocusProxy(form);
        setGeometry(host->rect());
        host->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        return QWidget::eventFilter(watched, e);
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    void wheelEvent(QWheelEvent* e) override { e->accept(); }
};

// Draws the window's focus after a key and hides it at a mouse press, as desktops do: a player
// who uses the mouse sees the game as it always looked.
class FocusLook : public QObject {
public:
    explicit FocusLook(QWidget* window) : QObject(window), window_(window) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        const QEvent::Type type = e->type();
        if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress &&
            type != QEvent::MouseButtonDblClick)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget->window() != window_) return false;
        if (type == QEvent::KeyPress) {
            // A modifier alone, as Ctrl on its way to a click, says nothing yet.
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt ||
                key == Qt::Key_Meta)
                return false;
        }
        SetFocusLookShown(window_, type == QEvent::KeyPress);
        return false;
    }

private:
    QWidget* window_;
};

bool InsideLoop() {
    return QThread::currentThread()->loopLevel() > 0;
}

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

namespace {
QImage PngImage(std::span<const std::uint8_t> png) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(png.data()),
                                               static_cast<qsizetype>(png.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
}  // namespace

QIcon PngIcon(std::span<const std::uint8_t> png, std::span<const std::uint8_t> larger) {
    const QImage image = PngImage(png);
    if (image.isNull()) return QIcon();
    QIcon icon(QPixmap::fromImage(image));
    if (!larger.empty())
        if (const QImage big = PngImage(larger); !big.isNull())
            icon.addPixmap(QPixmap::fromImage(big));
    return icon;
}

// ---- TForm ----

TForm::TForm(TopLevelKey)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), TControlMixin(this) {
    Application::UseGameFont();
    setFocusPolicy(Qt::ClickFocus);
    if (!State().mainForm) State().mainForm = this;
    new FocusLook(this);  // owned by the window
}

TForm::TForm(QWidget& host) : QWidget(&host), TControlMixin(this) {
    Application::UseGameFont();
    // A click on a form gives it the keyboard, as a click on a window activates it.
    setFocusPolicy(Qt::ClickFocus);
    hide();  // not shown with its host, only when asked
}

TForm* ModalFormIn(const QWidget* window) {
    for (QObject* child : window->children()) {
        auto* form = dynamic_cast<TForm*>(child);
        if (form != nullptr && form->IsModalShowing() && form->isVisible()) return form;
    }
    return nullptr;
}

void TForm::SetColor(Color colour) {
    colour_ = colour;
    update();
}

void TForm::SetTitle(const std::string& title) {
    setWindowTitle(QString::fromStdString(title));
}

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
    if (isWindow()) {
        if (wasVisible) raise();
        // The window keeps the keyboard itself until a Tab: Qt would hand it to whichever
        // control came first, and the first Tab would start from there.
        if (focusWidget() == nullptr) setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    raise();
    if (!wasVisible) {
        QWidget* focus = window()->focusWidget();
        if (focus != this && !isAncestorOf(focus)) focusBeforeShow_ = focus;
    }
    setFocus(Qt::ActiveWindowFocusReason);
}

void TForm::Hide() {
    hide();
}

void TForm::Close() {
    close();
}

void TForm::ShowModal() {
    QWidget* host = parentWidget();
    if (modal_ || host == nullptr) return;
    focusBeforeModal_ = host->window()->focusWidget();
    modalCover_ = new ModalCover(host, this);  // owned by host
    modal_ = true;
    modalCover_->show();
    Show();
}

void TForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A window coming back from the task bar is not shown anew.
    if (e->spontaneous()) return;
    RunHandler([this] { FormShow(); });
    if (centreOnFirstShow_ && !shownBefore_) {
        const Point screen = Application::ScreenSize();
        const QPoint centred(std::max(0, (screen.X - width()) / 2),
                             std::max(0, (screen.Y - height()) / 2));
        move(isWindow() ? centred : parentWidget()->mapFromGlobal(centred));
    }
    shownBefore_ = true;
}

void TForm::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // Hidden with its window on the way to the task bar, a modal form stays modal.
    if (e->spontaneous() || isWindow()) return;
    if (!modal_) {
        QWidget* focus = window()->focusWidget();
        if (focusBeforeShow_ && (focus == this || isAncestorOf(focus)))
            focusBeforeShow_->setFocus(Qt::OtherFocusReason);
        return;
    }
    modal_ = false;
    delete modalCover_;
    if (focusBeforeModal_) focusBeforeModal_->setFocus(Qt::OtherFocusReason);
}

bool TForm::focusNextPrevChild(bool next) {
    // A form on its way out hands the keyboard back to the window around it.
    if (!tabOrder_ || (!isWindow() && !isVisible())) return QWidget::focusNextPrevChild(next);
    std::vector<QWidget*> stops;
    for (QWidget* w : tabOrder_())
        if (w != nullptr && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            stops.push_back(w);
    if (stops.empty()) return true;
    const auto at = std::find(stops.begin(), stops.end(), window()->focusWidget());
    QWidget* to = nullptr;
    if (at == stops.end())
        to = next ? stops.front() : stops.back();
    else if (next)
        to = std::next(at) == stops.end() ? stops.front() : *std::next(at);
    else
        to = at == stops.begin() ? stops.back() : *std::prev(at);
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TForm::closeEvent(QCloseEvent* e) {
    // The desktop's close (Alt+F4) while a modal form is up inside the window is that form's, as
    // it was while the form was a window of its own: the form hides, the game goes on.
    if (TForm* modal = isWindow() ? ModalFormIn(this) : nullptr) {
        e->ignore();
        modal->Close();
        return;
    }
    RunHandler([this] { FormClose(); });
    e->accept();
    if (State().mainForm == this) Application::Terminate();
}

void TForm::keyPressEvent(QKeyEvent* event) {
    if (!OnKeyDown) {
        if (isWindow()) QWidget::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    RunHandler([this, key, modifiers] { OnKeyDown(key, modifiers); });
}

bool TForm::event(QEvent* e) {
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::ScreenChangeInternal) ScreenChanged();
    return handled;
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

bool PlacesWindows() {
    return !QGuiApplication::platformName().startsWith(u"wayland");
}

void UseGameFont() {
    const QFont font = GameFont(11, false);
    if (QApplication::font() != font) QApplication::setFont(font);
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

bool Terminated() {
    return State().terminated;
}

int Run() {
    if (State().terminated && !State().quitPending) return 0;
    return QApplication::exec();
}

void Minimize() {
    if (State().mainForm) State().mainForm->showMinimized();
}

QWidget* MainWindow() {
    return State().mainForm;
}

}  // namespace Application
