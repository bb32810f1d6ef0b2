#include <QApplication>
#include <QFontDatabase>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    // Test discovery runs this binary without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The strip's face and another, shipped with the tests (see fonts/README).
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf", "DejaVuSerif.ttf"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/testfonts/") + QLatin1String(file));
    // Strips take their host's font: the same face on every system, not the system's default.
    QApplication::setFont(QFont(QStringLiteral("Tahoma")));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
