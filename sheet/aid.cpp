/*
 * Builds the decoding aid of a code by running single characters through the coding pipeline, so
 * that the aid shows what the given tables and options really produce. aidFor() visits the
 * options: AidOf picks the shape of the aid for each kind (pairs, aligned tables or a sentence),
 * and NameOf gives its heading. The coded cells come from coded(), reached through pairs() or
 * codedCells(), so each of them costs one run of Valider().
 */
#include "sheet/aid.h"

#include "engine/coding/pipelines.h"

#include <string>

namespace talvirance::sheet {
namespace {

const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString digits = QStringLiteral("0123456789");

// What the pipeline writes for `character` alone, without the separator that ends it.
QString coded(const CodeTables& tables, const CodeOptions& options, QChar character) {
    std::string text = Valider(tables, options, QString(character).toStdString()).text;
    // Removes a run of any length: ".-" followed by two backslashes gives ".-", and a text of
    // separators alone gives an empty string.
    while (!text.empty() && text.back() == '\\')
        text.pop_back();
    return QString::fromStdString(text);
}

std::vector<QString> cells(const QString& characters) {
    std::vector<QString> row;
    for (QChar c : characters)
        row.emplace_back(c);
    return row;
}

std::vector<QString> codedCells(const CodeTables& tables, const CodeOptions& options,
                                const QString& characters) {
    std::vector<QString> row;
    for (QChar c : characters)
        row.push_back(coded(tables, options, c));
    return row;
}

std::vector<AidPair> pairs(const CodeTables& tables, const CodeOptions& options,
                           const QString& characters) {
    std::vector<AidPair> result;
    for (QChar c : characters)
        result.push_back({QString(c), coded(tables, options, c)});
    return result;
}

// std::visit needs an overload for every kind of options, so a new kind must be handled both here
// and in AidOf.
struct NameOf {
    QString operator()(const MorseOptions&) const { return QStringLiteral("Alphabet Morse"); }
    QString operator()(const DecalageOptions&) const { return QStringLiteral("Alphabet décalé"); }
    QString operator()(const InversOptions&) const { return QStringLiteral("Alphabet inversé"); }
    QString operator()(const RenversOptions&) const {
        return QStringLiteral("Comment lire le texte renversé");
    }
    QString operator()(const BinaireOptions&) const {
        return QStringLiteral("Rangs des lettres en binaire");
    }
};

// Holds references only, so it must not outlive the call of aidFor() that makes it. `options` is
// the variant being visited, kept whole because coded() and aidName() take the variant and not one
// alternative.
struct AidOf {
    const CodeTables& tables;
    const CodeOptions& options;

    Aid operator()(const MorseOptions&) const {
        return {aidName(options), pairs(tables, options, letters + digits), {}, {}};
    }
    Aid operator()(const DecalageOptions& shift) const {
        // The second row is coded with the numbers option forced off, so it shows shifted letters
        // even when the message was coded as numbers. The "Nombre" row added below uses the real
        // options.
        AidRows table{
            {QStringLiteral("Clair"), QStringLiteral("Décalé")},
            {cells(letters), codedCells(tables, DecalageOptions{shift.TxtDecal, false}, letters)}};
        Aid aid{aidName(options), {}, {}, {}};
        if (shift.OptConvNombres) {
            table.labels.push_back(QStringLiteral("Nombre"));
            table.rows.push_back(codedCells(tables, options, letters));
        }
        aid.tables.push_back(std::move(table));
        // The numbers code writes each digit as a letter: the players need that row too.
        if (shift.OptConvNombres)
            aid.tables.push_back(AidRows{{QStringLiteral("Chiffre"), QStringLiteral("Codé")},
                                         {cells(digits), codedCells(tables, options, digits)}});
        return aid;
    }
    Aid operator()(const InversOptions& invers) const {
        const std::vector<QString> labels{QStringLiteral("Clair"), QStringLiteral("Codé")};
        Aid aid{aidName(options), {}, {}, {}};
        aid.tables.push_back(
            AidRows{labels, {cells(letters), codedCells(tables, options, letters)}});
        // Without this option the digits get no table.
        if (invers.OptInversChiffres)
            aid.tables.push_back(
                AidRows{labels, {cells(digits), codedCells(tables, options, digits)}});
        return aid;
    }
    Aid operator()(const RenversOptions&) const {
        return {aidName(options),
                {},
                {},
                QStringLiteral("Le message est écrit à l'envers : lisez-le en partant de la fin, "
                               "de la dernière lettre vers la première, et de la dernière ligne "
                               "vers la première.")};
    }
    Aid operator()(const BinaireOptions&) const {
        return {aidName(options), pairs(tables, options, letters), {}, {}};
    }
};

} // namespace

QString aidName(const CodeOptions& options) {
    return std::visit(NameOf{}, options);
}

Aid aidFor(const CodeTables& tables, const CodeOptions& options) {
    return std::visit(AidOf{tables, options}, options);
}

} // namespace talvirance::sheet
