// "ecoute --micro" in a build without sound.

#include "cli/exitcodes.h"
#include "cli/son.h"

namespace talvirance::cli {

int runEcouteMicro(Console& console, const CodeTables&, const EcouteCommand&) {
    console.error("ecoute --micro n'est pas disponible : cet outil a été construit sans son "
                  "(Qt Multimedia manque)");
    return kMisused;
}

} // namespace talvirance::cli
