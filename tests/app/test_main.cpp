#include <QApplication>

#include <gtest/gtest.h>

// The application must go before the end of main: Qt's own statics are gone by the time a
// static QApplication would be destroyed. Listing the tests runs without the test environment,
// so the offscreen platform is the default here too.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
