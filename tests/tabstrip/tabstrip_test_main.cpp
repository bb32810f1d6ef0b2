#include <QApplication>
#include <QFontDatabase>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    // Test discovery runs this binary without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The strip's face, when the machine has it outside fontconfig's folders.
    for (const char* file :
         {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
