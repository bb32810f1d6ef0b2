#include "linebreaks.h"

#include <QtGlobal>
#include <utility>

namespace talvirance {

namespace {
const QString crLf = QStringLiteral("\r\n");
const QString lf = QStringLiteral("\n");
} // namespace

QString withCrLf(QString text) {
    const auto beside = [&text](qsizetype i) {
        return (i > 0 && text[i - 1] == u'\r') || (i + 1 < text.size() && text[i + 1] == u'\r');
    };
    qsizetype lone = 0;
    for (qsizetype i = text.indexOf(u'\n'); i >= 0; i = text.indexOf(u'\n', i + 1))
        lone += beside(i) ? 0 : 1;
    if (lone == 0)
        return text;
    QString out;
    out.reserve(text.size() + lone);
    qsizetype copied = 0;
    for (qsizetype i = text.indexOf(u'\n'); i >= 0; i = text.indexOf(u'\n', i + 1)) {
        if (beside(i))
            continue;
        out.append(QStringView(text).sliced(copied, i - copied)).append(crLf);
        copied = i + 1;
    }
    return out.append(QStringView(text).sliced(copied));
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

QString fromKeyboard(QString text) {
    for (const QChar separator : {QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        if (text.contains(separator))
            text.replace(separator, u'\n');
    return withCrLf(std::move(text));
}

} // namespace talvirance
