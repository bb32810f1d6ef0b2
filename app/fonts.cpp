#include "fonts.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

namespace talvirance {

void installFonts() {
    // Wine's Tahoma is the real design face, but fontconfig does not scan its folder.
    for (const char* path :
         {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
        if (QFileInfo::exists(QString::fromLatin1(path)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(path));

    // MS Sans Serif is a bitmap face of Arial's proportions, which Liberation
    // Sans shares; Verdana is closest to DejaVu Sans, drawn from the same Vera design.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
    QApplication::setFont(windowFont());
}

QFont designFont(const QString& family, double pointSize, bool bold) {
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont windowFont() {
    return designFont(QStringLiteral("MS Sans Serif"), 8.25);
}

} // namespace talvirance
