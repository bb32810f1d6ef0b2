/*
 * Puts a code's options into French words for the leader's page and finds the key of a shift by
 * coding a sample letter. The description comes from visiting the options variant, where each kind
 * gives its name and then the options that are on. The key is read from the coding engine's own
 * output, so it follows the options without repeating the shift's arithmetic here.
 */
#include "sheet/leader.h"

#include <QStringList>

namespace talvirance::sheet {
namespace {

QString withOptions(const QString& code, const QStringList& options) {
    return options.isEmpty() ? code : code + QStringLiteral(", ") + options.join(u", ");
}

// std::visit needs a call for each alternative of CodeOptions: a code added to the variant does
// not compile until it has one here.
struct Describe {
    QString operator()(const MorseOptions& o) const {
        QStringList options;
        if (o.OptTiTa)
            options << QStringLiteral("ti et ta intervertis");
        if (o.OptAppBinaire)
            options << QStringLiteral("écrit en 0 et 1");
        return withOptions(QStringLiteral("Morse"), options);
    }
    QString operator()(const DecalageOptions& o) const {
        QStringList options{
            QStringLiteral("décalage de %1").arg(QString::fromStdString(o.TxtDecal).trimmed())};
        if (o.OptConvNombres)
            options << QStringLiteral("lettres en nombres");
        return QStringLiteral("Décalages et Nombres : ") + options.join(u", ");
    }
    QString operator()(const InversOptions& o) const {
        return withOptions(QStringLiteral("Alphabet inversé"),
                           o.OptInversChiffres ? QStringList{QStringLiteral("chiffres inversés")}
                                               : QStringList{});
    }
    QString operator()(const RenversOptions&) const { return QStringLiteral("Texte renversé"); }
    QString operator()(const BinaireOptions& o) const {
        QStringList options;
        if (o.OptZeroUn)
            options << QStringLiteral("0 et 1 intervertis");
        if (o.OptAppMorse)
            options << QStringLiteral("écrit en ti et ta");
        return withOptions(QStringLiteral("Binaire"), options);
    }
};

} // namespace

QString codeDescription(const CodeOptions& options) {
    return std::visit(Describe{}, options);
}

std::optional<QString> shiftKey(const CodeTables& tables, const CodeOptions& options) {
    if (!std::holds_alternative<DecalageOptions>(options))
        return std::nullopt;
    std::string coded = Valider(tables, options, "A").text;
    // Backslashes at the end are no part of the key: a result of "4\" gives "A->4". The empty
    // check comes first because back() needs a character.
    while (!coded.empty() && coded.back() == '\\')
        coded.pop_back();
    return QStringLiteral("A->") + QString::fromStdString(coded);
}

} // namespace talvirance::sheet
