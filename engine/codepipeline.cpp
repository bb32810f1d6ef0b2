/*
 * Hands a message to the validation pipeline that matches the held option type, through a visitor
 * with one overload per pipeline.
 */
#include "engine/codepipeline.h"

#include <variant>

namespace talvirance {
namespace {

// Borrows the tables and the message, so it must not outlive them; each alternative of the options
// needs a matching overload for std::visit to compile.
struct Pipeline {
    const CodeTables& tables;
    std::string_view message;

    PipelineResult operator()(const MorseOptions& options) const {
        return ValiderMorse(tables, message, options);
    }
    PipelineResult operator()(const DecalageOptions& options) const {
        return ValiderDecalage(tables, message, options);
    }
    PipelineResult operator()(const InversOptions& options) const {
        return ValiderInvers(tables, message, options);
    }
    PipelineResult operator()(const RenversOptions&) const { return ValiderRenvers(message); }
    PipelineResult operator()(const BinaireOptions& options) const {
        return ValiderBinaire(tables, message, options);
    }
};

} // namespace

PipelineResult runPipeline(const CodeTables& tables, const CodeOptions& options,
                           std::string_view message) {
    return std::visit(Pipeline{tables, message}, options);
}

} // namespace talvirance
