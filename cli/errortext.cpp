/*
 * Maps an errno value to a phrase with no capital or full stop, since callers such as Console
 * append it after a colon; codes not listed get the system's own wording.
 */
#include "cli/errortext.h"

#include "cli/system.h"

#include <cerrno>

namespace talvirance::cli {

std::string errorText(int error) {
    switch (error) {
    case ENOSPC:
        return "plus de place sur le périphérique";
    case EPIPE:
        return "le programme qui lisait la sortie s'est arrêté (tube cassé)";
    case EACCES:
    case EPERM:
        return "permission refusée";
    case ENOENT:
        return "fichier ou dossier introuvable";
    case EISDIR:
        return "c'est un dossier";
    case EIO:
        return "erreur d'entrée-sortie du périphérique";
    case ENOMEM:
        return "mémoire insuffisante";
    default:
        return os::systemErrorText(error);
    }
}

} // namespace talvirance::cli
