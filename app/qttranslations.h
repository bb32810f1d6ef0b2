// The program in French whatever the system's language: the default locale
// (dates, sizes and numbers in Qt's dialogs) and Qt's own texts (the
// right-click menu of the text boxes, the standard buttons of the message
// boxes and dialogs). The translations come with Qt (qtbase_fr.qm); without
// them Qt's texts stay in English and nothing is said.
#pragma once

#include <QStringList>

class QTranslator;

namespace talvirance {

// Makes French the default locale of every QLocale the program and Qt create.
void setFrenchLocale();

// Where Qt's translations are looked for: where Qt keeps them, then beside the program, where
// an installation that carries its own Qt puts them.
QStringList qtTranslationFolders();

// Installs Qt's French translations from the first of `folders` that has them. Returns the
// translator, which the application owns, or null when no folder has them.
QTranslator* installQtTranslations(const QStringList& folders = qtTranslationFolders());

// Installs the French of the few texts that Qt's catalogue lacks: the kinds of files in the file
// dialogs ("Folder"). Returns the translator, which the application owns.
QTranslator* installMissingQtTranslations();

} // namespace talvirance
