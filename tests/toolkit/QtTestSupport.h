#pragma once
// What tests of windows need: one QApplication for the program, clicks that travel the real
// input path, and a closer for the modal windows a handler opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <string>

// Register once per test program:
//   static auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);
class QtTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (QApplication::instance() == nullptr)
            app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "klk-test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// Shows a top-level window and lets the platform map it, so clicks can reach it.
inline void ShowAndWait(QWidget* window) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) ADD_FAILURE() << "window never exposed";
}

// A mouse click (press and release) sent to the control's window at pos in the control, the
// way the window system delivers it: the topmost control there gets it, controls that let the
// mouse through are skipped, and windows under a modal one get nothing.
inline void RealClick(QWidget* control, Qt::MouseButton button = Qt::LeftButton,
                      QPoint pos = QPoint(-1, -1)) {
    if (pos == QPoint(-1, -1)) pos = control->rect().center();
    QWidget* top = control->window();
    QWindow* window = top->windowHandle();
    ASSERT_NE(window, nullptr) << "show the window first";
    const QPoint at = control->mapTo(top, pos);
    QTest::mousePress(window, button, Qt::NoModifier, at);
    QTest::mouseRelease(window, button, Qt::NoModifier, at);
}

// Closes the modal window that opens next (a message box with its OK button, any other modal
// window by hiding it) and keeps what a message box said. Polls, so it works from inside the
// nested loop of the modal window.
class ModalCloser {
public:
    ModalCloser() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    int closed = 0;
    std::string text;
    std::string caption;
    QRect frame;                               // where the message box stood, frame included
    const QWindow* transientParent = nullptr;  // the window the message box stood over
    // When set, closes every modal window, not only the first.
    bool keepClosing = false;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            text = box->text().toStdString();
            caption = box->windowTitle().toStdString();
            frame = box->frameGeometry();
            if (box->windowHandle() != nullptr)
                transientParent = box->windowHandle()->transientParent();
            box->done(QMessageBox::Ok);
        } else {
            modal->hide();
        }
        ++closed;
        if (!keepClosing) timer_.stop();
    }
    QTimer timer_;
};
