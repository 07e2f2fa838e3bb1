// Test main for every GoogleTest binary: a QApplication exists for widget and
// event-loop tests, and a binary started by hand runs headless.
#include <QApplication>
#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("PULTORA_BIN_DIR"))
        setenv("PULTORA_BIN_DIR", PULTORA_DEFAULT_BIN_DIR, 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
