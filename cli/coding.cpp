/*
 * Routes a message to the streaming pipeline of its code. codeMessage() visits the CodeOptions
 * variant, and the overload picked hands the message, options and sink on with one shared chunk
 * size, then passes the refusal back.
 */
#include "cli/coding.h"

namespace talvirance::cli {

std::optional<Refusal> codeMessage(const CodeTables& tables, const CodeOptions& code,
                                   std::string_view message, const Sink& sink) {
    // Each alternative of the variant needs an overload here, or std::visit does not compile. The
    // members only refer to the caller's objects.
    struct Visitor {
        const CodeTables& tables;
        std::string_view message;
        const Sink& sink;

        std::optional<Refusal> operator()(const MorseOptions& o) const {
            return ValiderMorse(tables, message, o, sink, kOutputChunkSize);
        }
        std::optional<Refusal> operator()(const DecalageOptions& o) const {
            return ValiderDecalage(tables, message, o, sink, kOutputChunkSize);
        }
        std::optional<Refusal> operator()(const InversOptions& o) const {
            return ValiderInvers(tables, message, o, sink, kOutputChunkSize);
        }
        std::optional<Refusal> operator()(const RenversOptions&) const {
            return ValiderRenvers(message, sink, kOutputChunkSize);
        }
        std::optional<Refusal> operator()(const BinaireOptions& o) const {
            return ValiderBinaire(tables, message, o, sink, kOutputChunkSize);
        }
    };
    return std::visit(Visitor{tables, message, sink}, code);
}

} // namespace talvirance::cli
