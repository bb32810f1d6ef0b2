#include "linebreaks.h"

#include <QtGlobal>
#include <utility>

namespace talvirance {

namespace {
const QString crLf = QStringLiteral("\r\n");
const QString lf = QStringLiteral("\n");
} // namespace

QString withCrLf(QString text) {
    // Most texts hold no CR at all: then only the LF need rewriting.
    if (text.contains(QLatin1Char('\r'))) {
        text.replace(crLf, lf);
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    // The box shows the Unicode separators as line breaks, so the message has them as such:
    // the codes would otherwise take them for ordinary characters.
    for (const QChar separator : {QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        if (text.contains(separator))
            text.replace(separator, QLatin1Char('\n'));
    return text.replace(lf, crLf);
}

QString withLf(QString text) {
    return text.replace(crLf, lf);
}

QString withPlatformLineBreaks(QString text) {
#ifdef Q_OS_WIN
    return text;
#else
    return withLf(std::move(text));
#endif
}

QString fromOutside(const QString& text) {
    return withCrLf(text.normalized(QString::NormalizationForm_C));
}

} // namespace talvirance
