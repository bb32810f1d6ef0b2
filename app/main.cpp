#include "app/fonts.h"
#include "app/form3.h"
#include "app/platform.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    talvirance::installFontSubstitutions();
    talvirance::Form3 form3(talvirance::qtPlatformServices());
    form3.showScreen();
    return app.exec();
}
