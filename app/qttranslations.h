// Qt's own texts in French: the right-click menu of the text boxes, the standard buttons of
// the message boxes and dialogs. The translations come with Qt (qtbase_fr.qm); without them
// Qt's texts stay in English and nothing is said.
#pragma once

#include <QStringList>

class QTranslator;

namespace talvirance {

// Where Qt's translations are looked for: where Qt keeps them, then beside the program, where
// an installation that carries its own Qt puts them.
QStringList qtTranslationFolders();

// Installs Qt's French translations from the first of `folders` that has them. Returns the
// translator, which the application owns, or null when no folder has them.
QTranslator* installQtTranslations(const QStringList& folders = qtTranslationFolders());

} // namespace talvirance
