/*
 * Checks that the coding pipelines give the same code in their two forms: the whole one returns
 * its text in a PipelineResult, the streaming one hands pieces to a Sink and returns a Refusal
 * only when it refuses. allForms() pairs both forms over the same message and options, and the
 * first test joins the pieces and compares them with the whole text. The other two check that the
 * sink is not called at all when the message is refused or its code is empty.
 */
#include "engine/coding/pipelines.h"
#include "tests/engine/built_tables.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talvirance {
namespace {

using test::builtTables;

using StreamingForm = std::function<std::optional<Refusal>(const Sink&, std::size_t)>;
using WholeForm = std::function<PipelineResult()>;

// A message whose codes hold long runs of backslashes, split anywhere by small chunks.
const std::string kMessage = "  Bonjour. . !  ? Ça va, l'ami ?\r\nÉté✓\xff\xc3 2004 !. .  ";
// kMessage without its number, because ValiderBinaire refuses a message that holds digits.
const std::string kLetters = "  Bonjour. . !  ? Ça va, l'ami ?\r\nÉté✓\xff\xc3 !. .  ";

// One pipeline with one choice of options. Both functions must use the same message and options,
// or comparing their texts means nothing. Names repeat: "Morse" stands for four forms.
struct Form {
    const char* name;
    StreamingForm streaming;
    WholeForm whole;
};

// Four forms each of Morse and Binaire, two each of Décalage and Invers, and one of Renvers: 13 in
// all.
std::vector<Form> allForms() {
    const CodeTables& t = builtTables();
    std::vector<Form> forms;
    for (const bool a : {false, true})
        for (const bool b : {false, true}) {
            const MorseOptions morse{a, b};
            // The options are captured by copy because they end with this turn of the loop, before
            // the form is called. The tables are captured by reference, so they must outlive the
            // returned forms.
            forms.push_back({"Morse",
                             [=, &t](const Sink& s, std::size_t n) {
                                 return ValiderMorse(t, kMessage, morse, s, n);
                             },
                             [=, &t] {
                                 return ValiderMorse(t, kMessage, morse);
                             }});
            const BinaireOptions binaire{a, b};
            forms.push_back({"Binaire",
                             [=, &t](const Sink& s, std::size_t n) {
                                 return ValiderBinaire(t, kLetters, binaire, s, n);
                             },
                             [=, &t] {
                                 return ValiderBinaire(t, kLetters, binaire);
                             }});
        }
    for (const bool nombres : {false, true}) {
        // The shift is given as text: "-4" is accepted here, while "x" is refused in
        // RefusalWritesNothing.
        const DecalageOptions decalage{"-4", nombres};
        forms.push_back({"Décalage",
                         [=, &t](const Sink& s, std::size_t n) {
                             return ValiderDecalage(t, kMessage, decalage, s, n);
                         },
                         [=, &t] {
                             return ValiderDecalage(t, kMessage, decalage);
                         }});
        const InversOptions invers{nombres};
        forms.push_back({"Invers",
                         [=, &t](const Sink& s, std::size_t n) {
                             return ValiderInvers(t, kMessage, invers, s, n);
                         },
                         [=, &t] {
                             return ValiderInvers(t, kMessage, invers);
                         }});
    }
    // Renvers takes neither tables nor options, so a single form covers it.
    forms.push_back({"Renvers",
                     [](const Sink& s, std::size_t n) { return ValiderRenvers(kMessage, s, n); },
                     [] {
                         return ValiderRenvers(kMessage);
                     }});
    return forms;
}

TEST(Streaming, ChunksMakeTheWholeTextWhateverTheirSize) {
    for (const Form& form : allForms()) {
        SCOPED_TRACE(form.name);
        const PipelineResult whole = form.whole();
        ASSERT_FALSE(whole.refused());
        // With an empty text there would be no chunk to check, and the comparison below would pass
        // without testing anything.
        ASSERT_FALSE(whole.text.empty());
        for (const std::size_t chunkSize : {std::size_t{1}, std::size_t{2}, std::size_t{3},
                                            std::size_t{7}, std::size_t{64}, kChunkSize}) {
            SCOPED_TRACE(chunkSize);
            std::vector<std::string> chunks;
            // Each piece is copied into a string, so the checks below don't depend on the view
            // once the sink has returned.
            const auto refusal = form.streaming(
                [&](std::string_view chunk) { chunks.emplace_back(chunk); }, chunkSize);
            EXPECT_FALSE(refusal.has_value());
            std::string joined;
            for (std::size_t i = 0; i < chunks.size(); ++i) {
                EXPECT_FALSE(chunks[i].empty());
                // Only the last chunk may be shorter: 10 bytes in chunks of 3 come as 3, 3, 3 and
                // 1.
                if (i + 1 < chunks.size()) {
                    EXPECT_EQ(chunks[i].size(), chunkSize);
                }
                joined += chunks[i];
            }
            EXPECT_EQ(joined, whole.text);
        }
    }
}

TEST(Streaming, RefusalWritesNothing) {
    int pieces = 0;
    const Sink counting = [&pieces](std::string_view) {
        ++pieces;
    };
    const auto decalage = ValiderDecalage(builtTables(), "abc", {"x", false}, counting);
    // The digit comes last and the chunks are one byte long, so a pipeline that wrote while still
    // checking would already have sent the code of "abc".
    const auto binaire = ValiderBinaire(builtTables(), "abc 1", {}, counting, 1);
    // A missing refusal must stop the test here, before the optionals are dereferenced.
    ASSERT_TRUE(decalage.has_value());
    ASSERT_TRUE(binaire.has_value());
    EXPECT_EQ(decalage->message, "Décalage incorrect !!");
    EXPECT_EQ(binaire->message, "Le message à coder comporte des caractères numériques !!");
    EXPECT_EQ(pieces, 0);
}

TEST(Streaming, EmptyCodeWritesNothing) {
    int pieces = 0;
    const Sink counting = [&pieces](std::string_view) {
        ++pieces;
    };
    // Spaces alone are accepted, not refused, but they code to nothing: the sink must not be
    // called even with an empty piece.
    EXPECT_FALSE(ValiderMorse(builtTables(), "   ", {}, counting).has_value());
    EXPECT_FALSE(ValiderRenvers("", counting).has_value());
    EXPECT_EQ(pieces, 0);
}

} // namespace
} // namespace talvirance
