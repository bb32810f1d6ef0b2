/*
 * Puts Qt's own texts and formats into French with a default locale and two translators. One
 * translator reads Qt's catalogue from the first folder that can supply it; the other answers from
 * a small built-in table. Both are children of the application object, which must therefore exist
 * before they are installed.
 */
#include "qttranslations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace talvirance {
namespace {

const QLocale french(QLocale::French, QLocale::France);

// Qt 6.4's French catalogue has no entry for the kinds of files that its file dialogs show in
// their "Type" column.
class MissingQtTranslations final : public QTranslator {
public:
    using QTranslator::QTranslator;

    // A null string means "not translated here", and Qt then asks the other installed translators.
    // Unlisted kinds get the same answer, since value() gives a null string for a missing key.
    QString translate(const char* context, const char* sourceText, const char*,
                      int) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        static const QHash<QByteArray, QString> kinds{
            {"Drive", QStringLiteral("Lecteur")},
            {"File", QStringLiteral("Fichier")},
            {"File Folder", QStringLiteral("Dossier de fichiers")},
            {"Folder", QStringLiteral("Dossier")},
            {"Shortcut", QStringLiteral("Raccourci")},
            {"Alias", QStringLiteral("Alias")},
            {"Unknown", QStringLiteral("Inconnu")},
        };
        return kinds.value(QByteArray(sourceText));
    }
    // A QTranslator that has loaded no file reports itself empty, which installTranslator() counts
    // as a failure.
    bool isEmpty() const override { return false; }
};

} // namespace

void setFrenchLocale() {
    QLocale::setDefault(french);
}

QStringList qtTranslationFolders() {
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QCoreApplication::applicationDirPath()};
}

QTranslator* installQtTranslations(const QStringList& folders) {
    for (const QString& folder : folders) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(french, QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
            QCoreApplication::installTranslator(translator))
            return translator;
        // Reached when loading or installing failed: the unused translator goes before the next
        // folder is tried.
        delete translator;
    }
    return nullptr;
}

QTranslator* installMissingQtTranslations() {
    auto* translator = new MissingQtTranslations(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace talvirance
