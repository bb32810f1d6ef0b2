// Talvirance: codes messages for scouting games. The start screen opens the
// main window and, once the main window has closed, ends the program.
#include "app/fonts.h"
#include "app/form3.h"
#include "app/platform.h"
#include "app/qttranslations.h"
#include "talvirance/version.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(TALVIRANCE_VERSION));
    // Lets the desktop match the windows with the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TALVIRANCE_APP_ID));
    // Where QSettings keeps what the dialogs remember.
    QApplication::setOrganizationName(QStringLiteral("Talvirance"));
    QApplication::setApplicationName(QStringLiteral("Talvirance"));
    // The exit screen ends the program through its timer, after the last window has gone.
    QApplication::setQuitOnLastWindowClosed(false);
    talvirance::installFonts();
    // French whatever the system's language, Qt's dialogs included.
    talvirance::setFrenchLocale();
    talvirance::installQtTranslations();
    talvirance::installMissingQtTranslations();

    QIcon icon;
    for (const char* file : {"icon16", "icon32", "icon48", "icon"})
        icon.addFile(QStringLiteral(":/images/%1.png").arg(QLatin1String(file)));
    QApplication::setWindowIcon(icon);

    talvirance::Form3 form3(talvirance::qtPlatformServices());
    form3.showScreen();
    return app.exec();
}
