#pragma once
// The game's one borderless window, the forms shown inside it, and what the application
// around them offers. A form made with the key below is a top-level window; the first such is
// the main window: when the system closes it, the application ends after its FormClose. A form
// made with a parent is drawn inside it, over the parent's other children, so that no desktop's
// own rules for placing, stacking and focusing windows change how the game looks.
#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "board/Rect.h"
#include "images/Colors.h"
#include "toolkit/Controls.h"
#include "toolkit/MessageBox.h"

class TForm;
// The modal form shown inside window now, if any.
TForm* ModalFormIn(const QWidget* window);

// A window icon from PNG data, or a null icon. Read by Qt's own PNG decoder alone: asking Qt
// to read an image otherwise loads every image format plugin on the system first. A larger
// picture of the same icon, when given, is offered beside it for HiDPI screens.
QIcon PngIcon(std::span<const std::uint8_t> png, std::span<const std::uint8_t> larger = {});

// The right to make a top-level window. The game has one, its main window, and only the main
// window's class may make the key; the tests' own windows have a door of their own, in a header
// no floor of the game sees. Any other form is made with its host and lies inside it.
class TopLevelKey {
public:
    TopLevelKey(const TopLevelKey&) = delete;
    TopLevelKey& operator=(const TopLevelKey&) = delete;

private:
    TopLevelKey() = default;
    friend class TFPuzzle;      // app/UPuzzle.h
    friend class TestTopLevel;  // tests/support/TestWindow.h
};

// A borderless top-level window, or a form inside its parent (hidden until shown, then above
// the parent's other children, with the keyboard). FormShow runs each time it is shown (before
// it appears), FormClose when it is closed.
class TForm : public QWidget, public TControlMixin {
public:
    // A part of host's window, hidden until shown, then drawn over host's controls.
    explicit TForm(QWidget& host);
    // A window of its own, for the one who holds the key.
    explicit TForm(TopLevelKey key);
    void SetColor(Color colour);
    void SetTitle(const std::string& title);
    void SetIcon(const Bitmap& icon);

    void Show();
    void Hide();
    // Hides the window (the game never destroys its windows before the end).
    void Close();
    // A form inside its parent: shows it, and until it is hidden again the rest of the parent
    // takes neither mouse nor keys. Returns at once.
    void ShowModal();
    bool IsModalShowing() const { return modal_; }
    // Centres the form on the screen at its first showing, after FormShow has run; later
    // showings keep whatever position it has.
    void SetPositionScreenCenter(bool on) { centreOnFirstShow_ = on; }
    QString ReaderCaption() const override { return windowTitle(); }
    // A key pressed while this form has the keyboard: Qt's key code and its modifiers. A form
    // inside a parent keeps every key from the parent, as a window of its own would.
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
    // The controls Tab walks, in its order; asked at every Tab, so it may follow what is open.
    // Those hidden or disabled are passed over, and Tab never leaves the list: a form with an
    // order keeps the keyboard while it is shown. A form inside another without one walks the
    // other's.
    void SetTabOrder(std::function<std::vector<QWidget*>()> order) { tabOrder_ = std::move(order); }
    // A control of this window by its name (SetName), or nullptr.
    template <typename T>
    T* FindControl(const std::string& name) const {
        return findChild<T*>(QString::fromStdString(name));
    }

protected:
    virtual void FormShow() {}
    virtual void FormClose() {}
    // The window came to another screen, which may want its art at another scale.
    virtual void ScreenChanged() {}
    bool event(QEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    bool focusNextPrevChild(bool next) override;

private:
    Color colour_ = clBtnFace;
    bool modal_ = false;
    bool centreOnFirstShow_ = false;
    bool shownBefore_ = false;
    // Under a modal form: takes the parent's mouse, hands the keyboard to the form.
    QPointer<QWidget> modalCover_;
    QPointer<QWidget> focusBeforeModal_;
    // What had the keyboard before a form inside another was shown: it has it back after.
    QPointer<QWidget> focusBeforeShow_;
    std::function<std::vector<QWidget*>()> tabOrder_;
};

// The application (its title: toolkit/MessageBox.h): work area, message processing, end of the
// loop.
namespace Application {
// The desktop work area of the primary screen: edges, right and bottom exclusive.
Rect WorkArea();
// The primary screen's size.
Point ScreenSize();
// Whether the game may place and size its own top-level windows and learn the work area: not
// on Wayland, where the compositor alone does.
bool PlacesWindows();
// Sets the game's font as the application font (message boxes, hints). Forms call it.
void UseGameFont();
// Processes pending window messages, painting included, and returns.
// Asks the message loop to end once control is back in it.
void Terminate();
bool Terminated();
// Runs the message loop until Terminate; returns at once if it was already asked to end.
int Run();
// The main window goes into the task bar.
void Minimize();
}  // namespace Application
