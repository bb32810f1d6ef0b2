/*
 * Hands an open QSaveFile to the caller's writer and commits it only if that succeeds, turning
 * either failure into a message.
 */
#include "savefile.h"

#include <QDir>
#include <QSaveFile>

namespace talvirance {

std::optional<QString> saveFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
    const QString shown = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Le fichier « %1 » ne peut pas être créé : vérifiez que le dossier "
                              "existe et que vous avez le droit d'y écrire.")
            .arg(shown);
    // A false from the writer skips commit(), so the destructor discards the temporary file.
    if (!write(file) || !file.commit())
        return QStringLiteral("Le fichier « %1 » n'a pas pu être écrit jusqu'au bout (disque "
                              "plein ?) : rien n'a été enregistré.")
            .arg(shown);
    return std::nullopt;
}

} // namespace talvirance
