// What the coded message says before the first press of "Valider >>" and after "Nouveau", and
// what the tools say when they find it so.
#pragma once

#include <QString>

namespace talvirance {

inline QString noCodedMessage() {
    return QStringLiteral("Aucun message codé n'a encore été généré");
}

} // namespace talvirance
