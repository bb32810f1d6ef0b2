#include "cli/usage.h"

namespace talvirance::cli {

std::string_view usageText() {
    return R"(Usage : talvirance-cli COMMANDE [OPTIONS] < message > message-codé

Lit le message sur l'entrée standard (UTF-8) et écrit le message codé sur la
sortie standard (UTF-8), sans ajouter de fin de ligne.

Commandes :
  morse [--intervertir] [--binaire]
      Morse. --intervertir : intervertir les ti et les ta ;
      --binaire : Morse apparence binaire (ti=0, ta=1).
  decalage --decalage TEXTE [--nombres]
      Décalages et nombres : décale les lettres de TEXTE places (un nombre,
      par exemple -4). --nombres : convertir les lettres en nombres et
      inversement.
  inverse [--chiffres]
      Alphabet inversé (A pour Z). --chiffres : inverser aussi les chiffres
      (0->9, 9->0).
  renverse
      Texte renversé (le dernier caractère en premier).
  binaire [--intervertir] [--morse]
      Binaire. --intervertir : intervertir les 0 et 1 ;
      --morse : binaire apparence morse (0=ti, 1=ta).
  cle DEPART ARRIVEE [--decodage]
      Calcule le décalage d'une clé (cle K 7 pour K->7) et affiche les
      options à donner à decalage. --decodage : pour décoder un message.

Codes de sortie : 0 réussite, 1 message refusé, 2 mauvaise utilisation ou
entrée qui n'est pas en UTF-8, 3 erreur de lecture ou d'écriture.
)";
}

} // namespace talvirance::cli
