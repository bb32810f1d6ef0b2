#include "cli/coding.h"

namespace talvirance::cli {

std::optional<Refusal> codeMessage(const CodeTables& tables, const CodingCommand& command,
                                   std::string_view message, const Sink& sink) {
    struct Visitor {
        const CodeTables& tables;
        std::string_view message;
        const Sink& sink;

        std::optional<Refusal> operator()(const MorseCommand& c) const {
            return ValiderMorse(tables, message, c.options, sink, kOutputChunkSize);
        }
        std::optional<Refusal> operator()(const DecalageCommand& c) const {
            return ValiderDecalage(tables, message, c.options, sink, kOutputChunkSize);
        }
        std::optional<Refusal> operator()(const InversCommand& c) const {
            return ValiderInvers(tables, message, c.options, sink, kOutputChunkSize);
        }
        std::optional<Refusal> operator()(const RenversCommand&) const {
            return ValiderRenvers(message, sink, kOutputChunkSize);
        }
        std::optional<Refusal> operator()(const BinaireCommand& c) const {
            return ValiderBinaire(tables, message, c.options, sink, kOutputChunkSize);
        }
    };
    return std::visit(Visitor{tables, message, sink}, command);
}

} // namespace talvirance::cli
