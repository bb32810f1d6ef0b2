/*
 * Turns an errno value into a French phrase that a caller can put in its own message. One switch
 * picks a fixed text for each code listed, sometimes one text for several codes, and sends the
 * others to the system's wording. The value comes in as an argument and errno itself is not read,
 * so a caller must keep errno before another call can change it.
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
    case EBADF:
        return "le flux n'est pas ouvert pour cela (fermé, ou ouvert en lecture seule)";
    // On Linux EWOULDBLOCK has the same value as EAGAIN, so a case of its own for it would be a
    // duplicate label there and would not compile.
    case EAGAIN:
        return "le flux n'accepte rien pour l'instant (il est en mode non bloquant)";
    case EFBIG:
        return "fichier trop grand pour le système de fichiers ou pour la limite fixée";
    case EROFS:
        return "système de fichiers en lecture seule";
#ifdef EDQUOT
    // The codes under #ifdef are not defined on each platform, and a case label needs the constant
    // to exist.
    case EDQUOT:
        return "quota de disque dépassé";
#endif
    case ENAMETOOLONG:
        return "nom de fichier trop long";
    case ENOTDIR:
        return "une partie du chemin n'est pas un dossier";
#ifdef ELOOP
    case ELOOP:
        return "trop de liens symboliques dans le chemin";
#endif
    case EMFILE:
    case ENFILE:
        return "trop de fichiers ouverts";
    case EEXIST:
        return "un fichier de ce nom existe déjà";
    case ENXIO:
    case ENODEV:
        return "périphérique absent";
    case EINVAL:
        return "nom ou opération invalide pour ce fichier";
    case EOVERFLOW:
        return "fichier trop grand";
    case EBUSY:
        return "périphérique ou ressource occupé";
    case ETXTBSY:
        return "fichier occupé";
#ifdef ECONNRESET
    case ECONNRESET:
        return "connexion interrompue par l'autre côté";
#endif
#ifdef ETIMEDOUT
    case ETIMEDOUT:
        return "délai dépassé";
#endif
#ifdef ESTALE
    case ESTALE:
        return "fichier d'un partage réseau devenu invalide";
#endif
    case EXDEV:
        return "le fichier et son dossier de destination ne sont pas sur le même système de "
               "fichiers";
    default:
        // Zero is in no case either, so it also gets the system's text.
        return os::systemErrorText(error);
    }
}

} // namespace talvirance::cli
