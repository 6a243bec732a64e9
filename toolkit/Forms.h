#pragma once
// Borderless top-level windows and what the application around them offers.
// The first window created is the main window: when the system closes it, the application
// ends after its FormClose. The other windows belong to it: they have no task-bar button of
// their own, stay above it under a window manager and come back with it from the task bar.
#include <QEventLoop>
#include <QIcon>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "images/Colors.h"
#include "board/Rect.h"
#include "toolkit/Controls.h"
#include "toolkit/MessageBox.h"

// A window icon from PNG data, or a null icon. Read by Qt's own PNG decoder alone: asking Qt
// to read an image otherwise loads every image format plugin on the system first.
QIcon PngIcon(std::span<const std::uint8_t> png);

// A borderless top-level window. FormShow runs each time it is shown (before it appears),
// FormClose when the system asks it to close.
class TForm : public QWidget, public TControlMixin {
public:
    explicit TForm(QWidget* parent = nullptr);
    void SetStayOnTop(bool on);
    void SetColor(Color colour);
    void SetTitle(const std::string& title);
    void SetIcon(const Bitmap& icon);

    void Show();
    void Hide();
    // Hides the window (the game never destroys its windows before the end).
    void Close();
    // Shows the window and runs a nested message loop until it is hidden again; meanwhile the
    // other windows take no input.
    void ShowModal();
    bool IsModalShowing() const { return modal_; }
    // Centres the window on the screen at its first showing, after FormShow has run; later
    // showings keep whatever position it has.
    void SetPositionScreenCenter(bool on) { centreOnFirstShow_ = on; }
    // A key pressed while this window has the keyboard: Qt's key code and its modifiers.
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
    // A control of this window by its name (SetName), or nullptr.
    template <typename T>
    T* FindControl(const std::string& name) const {
        return findChild<T*>(QString::fromStdString(name));
    }

protected:
    virtual void FormShow() {}
    virtual void FormClose() {}
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    void changeEvent(QEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    Color colour_ = clBtnFace;
    bool modal_ = false;
    bool centreOnFirstShow_ = false;
    bool shownBefore_ = false;
    QEventLoop* modalLoop_ = nullptr;
};

// The application (its title: toolkit/MessageBox.h): work area, message processing, end of the loop.
namespace Application {
// The desktop work area of the primary screen: edges, right and bottom exclusive.
Rect WorkArea();
// The primary screen's size.
Point ScreenSize();
// Sets the game's font as the application font (message boxes, hints). Forms call it.
void UseGameFont();
// Processes pending window messages, painting included, and returns.
void ProcessMessages();
// Asks the message loop to end once control is back in it.
void Terminate();
bool Terminated();
// Runs the message loop until Terminate; returns at once if it was already asked to end.
int Run();
// All windows go into the task bar; restoring the main window brings them all back.
void Minimize();
}  // namespace Application
