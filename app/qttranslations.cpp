/*
 * Searches folders in order for Qt's French texts and installs the first translator that both
 * loads and is accepted, deleting those that fail.
 */
#include "qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace talvirance {

QStringList qtTranslationFolders() {
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QCoreApplication::applicationDirPath()};
}

QTranslator* installQtTranslations(const QStringList& folders) {
    const QLocale french(QLocale::French, QLocale::France);
    for (const QString& folder : folders) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        // Qt shortens the locale part until a file matches: qtbase_fr_FR, then qtbase_fr.
        if (translator->load(french, QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
            QCoreApplication::installTranslator(translator))
            return translator;
        delete translator;
    }
    return nullptr;
}

} // namespace talvirance
