#include "cli/usage.h"

namespace talvirance::cli {

std::string_view usageText() {
    return R"(Usage : talvirance-cli COMMANDE [OPTIONS] < message > message-codé

Lit le message sur l'entrée standard (UTF-8) et écrit le message codé sur la
sortie standard (UTF-8), sans ajouter de fin de ligne.

Commandes pour coder :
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
  Avec --rapport, chacune de ces cinq commandes écrit ensuite sur la sortie
  d'erreur ce que le code a changé : caractères disparus, lettres accentuées
  remplacées, lettres mises en majuscules, chiffres changés en lettres,
  retours à la ligne et signes changés en fins de phrase ou de mot.

Commandes pour décoder :
  demorse [--intervertir] [--binaire] [--auto]
      Relit un message codé en Morse, avec les options qui l'ont codé.
  debinaire [--intervertir] [--morse] [--auto]
      Relit un message codé en binaire, avec les options qui l'ont codé.
  Une barre oblique inverse finit une lettre, deux un mot, trois une phrase ;
  les lettres séparées par des espaces ou des « / » et les mots par « / » ou
  trois espaces sont lus aussi. --auto essaie les quatre apparences, garde
  celle qui lit le mieux et l'écrit sur la sortie d'erreur. Un groupe qui
  n'est ni une lettre ni un chiffre reste dans le texte entre crochets,
  « [...-.-] » ; la sortie d'erreur donne leur nombre et, pour chacun, son
  rang et la position de son premier octet (la première est 0). Le texte est
  écrit quand même, et le code de sortie reste 0.

Commandes pour les clés :
  cle DEPART ARRIVEE [--decodage]
      Calcule le décalage d'une clé (cle K 7 pour K->7) et affiche les
      options à donner à decalage. --decodage : pour décoder un message.
  trouver-cle [--nombres]
      Cherche la clé d'un message codé par decalage (--nombres : avec les
      nombres) : affiche les 26 clés, la plus probable en premier, une par
      ligne : les options de decalage qui codent avec cette clé, une
      tabulation, la clé (A->K), une tabulation et les 60 premiers caractères
      du texte décodé, où chaque retour à la ligne et chaque tabulation
      devient une espace.

Codes de sortie : 0 réussite, 1 message refusé, 2 mauvaise utilisation ou
entrée qui n'est pas en UTF-8, 3 erreur de lecture ou d'écriture.
)";
}

} // namespace talvirance::cli
