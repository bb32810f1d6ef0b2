/*
 * Checks the contents of the code tables, which are indexed by a character code from 0 to 255 and
 * hold an empty string where a character has no code. The tests first count the filled entries,
 * then sweep the codes to see which ones are filled and with what. TableLettres serves as the key
 * to the accented capitals: its entry names the plain letter whose Morse and binary codes they
 * must share.
 */
#include "engine/coding/codetables.h"
#include "tests/engine/built_tables.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace talvirance {
namespace {

using test::builtTables;

int nonEmptyEntries(const CodeTable& table) {
    int count = 0;
    for (const std::string& entry : table)
        count += entry.empty() ? 0 : 1;
    return count;
}

TEST(CodeTables, StartEmptyAndEachBuilderFillsItsOwnTable) {
    CodeTables tables;
    tables.InitLettres();
    EXPECT_EQ(nonEmptyEntries(tables.TableLettres), 52);
    EXPECT_EQ(nonEmptyEntries(tables.TableMorse), 0);
    EXPECT_EQ(nonEmptyEntries(tables.TableBinaire), 0);
    EXPECT_EQ(nonEmptyEntries(tables.TableNombres), 0);
    // A builder that appended to its entries would keep this count at 52; the one-letter size
    // check in LettresFoldsLatinAccentsOnly covers the length of an entry.
    tables.InitLettres(); // building again starts from empty entries
    EXPECT_EQ(nonEmptyEntries(tables.TableLettres), 52);
}

TEST(CodeTables, EntryCounts) {
    // 71 is 36 letters and digits, 9 separators and 26 accented capitals. The binary table has no
    // digits, which leaves 61, and TableNombres has the 9 separators alone.
    EXPECT_EQ(nonEmptyEntries(builtTables().TableMorse), 71);
    EXPECT_EQ(nonEmptyEntries(builtTables().TableLettres), 52);
    EXPECT_EQ(nonEmptyEntries(builtTables().TableNombres), 9);
    EXPECT_EQ(nonEmptyEntries(builtTables().TableBinaire), 61);
}

// The codes of the Morse and binary tables that hold separators and accented capitals.
TEST(CodeTables, SeparatorsAndAccentedCapitalsSweep) {
    // Codes not set below stay empty, so comparing with this table also proves that a character
    // without a code has no entry.
    CodeTable separatorCodes;
    for (const int code : {8, 32, 39})
        separatorCodes[code] = std::string(1, '\\');
    for (const int code : {10, 33, 46, 58, 59, 63})
        separatorCodes[code] = std::string(2, '\\');
    const CodeTables& tables = builtTables();
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const bool letterOrDigit = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
        const std::string& plain = tables.TableLettres[code];
        // Capitals lie below 224. Accented small letters, from 224 up, go through the check below
        // and must have no Morse or binary entry.
        const bool accentedCapital = code < 224 && !plain.empty();
        if (!letterOrDigit && !accentedCapital) {
            EXPECT_EQ(tables.TableMorse[code], separatorCodes[code]);
            EXPECT_EQ(tables.TableBinaire[code], separatorCodes[code]);
        }
        EXPECT_EQ(tables.TableNombres[code], separatorCodes[code]);
        if (accentedCapital) {
            // For É, code 201, plain is "E", so its entry must equal the one at 'E'.
            EXPECT_EQ(tables.TableMorse[code], tables.TableMorse[plain[0]]);
            EXPECT_EQ(tables.TableBinaire[code], tables.TableBinaire[plain[0]]);
        }
    }
}

TEST(CodeTables, LettresFoldsLatinAccentsOnly) {
    const CodeTables& tables = builtTables();
    const std::string expected = "AAAAAA"
                                 "C"
                                 "EEEE"
                                 "IIII"
                                 "N"
                                 "OOOOO"
                                 "UUUU"
                                 "Y";
    std::string capitals;
    std::string smalls;
    // Entries are joined in code order, so the two strings fix the order of the folds as well as
    // their number: codes 192 to 197 give the six A.
    for (int code = 0; code < 256; ++code) {
        const std::string& entry = tables.TableLettres[code];
        if (entry.empty())
            continue;
        ASSERT_EQ(entry.size(), 1u) << code;
        (code < 224 ? capitals : smalls) += entry;
        EXPECT_TRUE(code >= 192 && code <= 253) << code;
    }
    EXPECT_EQ(capitals, expected);
    std::string expectedSmalls = expected;
    // In ASCII a small letter is 32 above its capital: A is 65 and a is 97.
    for (char& c : expectedSmalls)
        c = static_cast<char>(c + 32);
    EXPECT_EQ(smalls, expectedSmalls);
    for (const int unfolded : {198, 208, 215, 216, 222, 223, 230, 240, 247, 248, 254, 255, 138, 140,
                               142, 154, 156, 158, 159})
        EXPECT_EQ(tables.TableLettres[unfolded], "") << unfolded;
}

TEST(CodeTables, MorseGroupsAreDistinctAndWellFormed) {
    std::set<std::string> groups;
    for (const char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
        const std::string& entry = builtTables().TableMorse[c];
        // The shortest entry is one sign and the closing backslash.
        ASSERT_GE(entry.size(), 2u) << c;
        EXPECT_EQ(entry.back(), '\\') << c;
        const std::string group = entry.substr(0, entry.size() - 1);
        EXPECT_EQ(group.find_first_not_of(".-"), std::string::npos) << c;
        // Digits come before letters in ASCII, so this test picks the limit: five signs for a
        // digit, four for a letter.
        EXPECT_LE(group.size(), c <= '9' ? 5u : 4u) << c;
        groups.insert(group);
    }
    // The set drops duplicates, so 36 groups means that no two of the 26 letters and 10 digits
    // share one.
    EXPECT_EQ(groups.size(), 36u);
}

TEST(CodeTables, BinaireGroupsAreLetterRanks) {
    for (int rank = 1; rank <= 26; ++rank) {
        const std::string& entry = builtTables().TableBinaire['A' + rank - 1];
        SCOPED_TRACE(entry);
        ASSERT_EQ(entry.back(), '\\');
        EXPECT_EQ(entry.front(), '1'); // no leading zero
        // Reads the group back as a base 2 number: 11010 at 'Z' gives 26.
        EXPECT_EQ(std::stoi(entry.substr(0, entry.size() - 1), nullptr, 2), rank);
    }
    for (const char digit : std::string("0123456789"))
        EXPECT_EQ(builtTables().TableBinaire[digit], "") << digit;
}

} // namespace
} // namespace talvirance
