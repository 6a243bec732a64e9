#include <QApplication>

#include <gtest/gtest.h>

// The whole game on a 200% screen, the primary one, beside a 100% one to move the window to:
// two offscreen screens of those device pixel ratios, set before the application starts.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KLK_SCREENS);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
