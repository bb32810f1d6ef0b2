/*
 * Checks the picture codes: Braille, pigpen and semaphore. pictureText first reduces a message to
 * the characters a code can draw, pictureSigns turns that text into signs, and for Braille
 * brailleText writes the signs as Unicode patterns, which readBraille reads back. The helpers
 * braille() and signsOf() run these steps in that order. Round trips are compared with the reduced
 * text, not the message, and the last test checks the reports of what the reduction left out or
 * changed.
 */
#include "engine/coding/pictures.h"
#include "engine/report/picturereport.h"
#include "engine/text/utf8sequence.h"
#include "tests/engine/built_tables.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace talvirance {
namespace {

using test::builtTables;

// French Braille as a chart prints it, copied here by hand: each character and its cell.
struct ChartCell {
    const char* character;
    const char* cell;
};
constexpr ChartCell kFrenchBraille[] = {
    {"a", "⠁"}, {"b", "⠃"}, {"c", "⠉"},  {"d", "⠙"}, {"e", "⠑"}, {"f", "⠋"}, {"g", "⠛"}, {"h", "⠓"},
    {"i", "⠊"}, {"j", "⠚"}, {"k", "⠅"},  {"l", "⠇"}, {"m", "⠍"}, {"n", "⠝"}, {"o", "⠕"}, {"p", "⠏"},
    {"q", "⠟"}, {"r", "⠗"}, {"s", "⠎"},  {"t", "⠞"}, {"u", "⠥"}, {"v", "⠧"}, {"w", "⠺"}, {"x", "⠭"},
    {"y", "⠽"}, {"z", "⠵"}, {"ç", "⠯"},  {"é", "⠿"}, {"à", "⠷"}, {"è", "⠮"}, {"ù", "⠾"}, {"â", "⠡"},
    {"ê", "⠣"}, {"î", "⠩"}, {"ô", "⠹"},  {"û", "⠱"}, {"ë", "⠫"}, {"ï", "⠻"}, {"ü", "⠳"}, {"œ", "⠪"},
    {"1", "⠡"}, {"2", "⠣"}, {"3", "⠩"},  {"4", "⠹"}, {"5", "⠱"}, {"6", "⠫"}, {"7", "⠻"}, {"8", "⠳"},
    {"9", "⠪"}, {"0", "⠼"}, {",", "⠂"},  {";", "⠆"}, {":", "⠒"}, {".", "⠲"}, {"?", "⠢"}, {"!", "⠖"},
    {"'", "⠄"}, {"-", "⠤"}, {"\"", "⠶"}, {"(", "⠦"}, {")", "⠴"},
};

TEST(braille, EveryCellIsTheChartsAndNoOtherCharacterHasOne) {
    std::set<std::string> charted;
    for (const ChartCell& c : kFrenchBraille) {
        SCOPED_TRACE(c.character);
        charted.insert(c.character);
        const std::optional<BrailleChar> found = brailleCharOf(c.character);
        ASSERT_TRUE(found);
        EXPECT_EQ(brailleUnicode(found->dots), c.cell);
    }
    EXPECT_EQ(brailleCharCount(), std::size(kFrenchBraille));
    // The lookups above start from the chart and cannot notice an entry it lacks; walking the
    // table by index does.
    for (std::size_t i = 0; i < brailleCharCount(); ++i)
        EXPECT_TRUE(charted.contains(std::string(brailleCharAt(i).character)));
}

TEST(braille, PatternsAreTheUnicodeCodePoints) {
    const auto codePointOf = [](const std::string& pattern) {
        return decodeUtf8(pattern, 0).codePoint;
    };
    // Unicode sets the dots of a cell as bits above U+2800, dot 1 lowest. So a, dot 1 alone, is
    // 0x2801, é with dots 1 to 6 is 0x283F, and w with dots 2, 4, 5 and 6 is 0x2800 + 2 + 8 + 16 +
    // 32 = 0x283A.
    EXPECT_EQ(codePointOf(brailleUnicode(brailleCharOf("a")->dots)), 0x2801u);
    EXPECT_EQ(codePointOf(brailleUnicode(brailleCharOf("é")->dots)), 0x283Fu);
    EXPECT_EQ(codePointOf(brailleUnicode(brailleCharOf("w")->dots)), 0x283Au);
    EXPECT_EQ(codePointOf(brailleUnicode(kBrailleCapitalSign)), 0x2828u);
    EXPECT_EQ(codePointOf(brailleUnicode(kBrailleNumberSign)), 0x2820u);
    EXPECT_EQ(codePointOf(brailleUnicode(0)), 0x2800u);
}

std::string braille(std::string_view message) {
    const std::string text = pictureText(builtTables(), PictureCode::Braille, message);
    return brailleText(pictureSigns(PictureCode::Braille, text));
}

TEST(braille, CapitalAndNumberSigns) {
    // One ⠨ makes the next letter a capital, two make the whole word capitals, and the next word
    // needs its own. A word of a single capital gets one sign. ⠠ opens a number and holds for the
    // digits that follow it; a space ends it, so in "A4 3e" the 3 needs a new one.
    const test::TextCase cases[] = {
        {"capital", "Le", "⠨⠇⠑"},
        {"capital word", "LE CAMP", "⠨⠨⠇⠑ ⠨⠨⠉⠁⠍⠏"},
        {"single capital letter", "A b", "⠨⠁ ⠃"},
        {"mixed", "McDo", "⠨⠍⠉⠨⠙⠕"},
        {"number", "12 km", "⠠⠡⠣ ⠅⠍"},
        {"number and letters", "A4 3e", "⠨⠁⠠⠹ ⠠⠩⠑"},
        {"accented capital", "École", "⠨⠿⠉⠕⠇⠑"},
        {"punctuation", "Oui, (non) !", "⠨⠕⠥⠊⠂ ⠦⠝⠕⠝⠴ ⠖"},
        {"line breaks kept", "a\r\nb\nc", "⠁\r\n⠃\n⠉"},
    };
    for (const test::TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(braille(c.input), c.expected);
    }
}

TEST(braille, ReadsBackTheMessageAsTheCodeReadIt) {
    const char* const sentences[] = {
        "Rendez-vous à 14 h 30 près du grand chêne.",
        "L'Équipe des Castors a trouvé 3 indices ; où est le 4e ?",
        "Cœur de loup : « Suivez la rivière » !",
        "SOS, le PC est au nord-est (côte 205).\r\nFin.",
        "Où ça ? Là-bas, après l'église, 2 km au-delà du pré… Ñandú, Æsir.",
        "  Noël à la Forêt d'Orléans : ÇA VA ÊTRE GÉNIAL  ",
    };
    for (const char* sentence : sentences) {
        SCOPED_TRACE(sentence);
        const BrailleReading reading = readBraille(braille(sentence));
        EXPECT_EQ(reading.text, pictureText(builtTables(), PictureCode::Braille, sentence));
        EXPECT_EQ(reading.unknownCells, 0u);
    }
    // Braille keeps case and the accents of its chart, but Ñ, ú, Æ and ÿ have no cell and become
    // plain letters. The outer spaces and the … go, the tab becomes a space and « » become plain
    // quotation marks.
    EXPECT_EQ(pictureText(builtTables(), PictureCode::Braille,
                          "  Où ça ? « Là » Ñandú, Æsir, l'Haÿ\tfin…  "),
              "Où ça ? \" Là \" Nandu, AEsir, l'Hay fin");
}

// Random texts of every character Braille keeps: read back as written, but for the one
// ambiguity of the code (an accented letter whose cell is a digit's, straight after a digit).
TEST(braille, RandomTextsReadBackAsWritten) {
    const std::vector<std::string> pool = {
        "a", "e", "z", "w", "A", "E", "Z", "é", "É", "à", "œ", "Œ", "ê", "Ê",  "ï", "ç",  "Ç",
        "0", "1", "9", ",", ";", ":", ".", "?", "!", "'", "-", "(", ")", "\"", " ", "\n", "\r\n"};
    // The members of the pool that share a cell with a digit: ê with 2, ï with 7, œ with 9. "1ê"
    // would be written ⠠⠡⠣, just like "12", so the loop below puts an a there. Add to this set
    // when an accented letter of that kind joins the pool.
    const std::set<std::string> digitCells = {"ê", "Ê", "ï", "œ", "Œ"};
    std::mt19937 random(22);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        std::string last;
        const int length = static_cast<int>(random() % 12) + 1;
        for (int i = 0; i < length; ++i) {
            std::string next = pool[random() % pool.size()];
            if (!last.empty() && last[0] >= '0' && last[0] <= '9' && digitCells.contains(next))
                next = "a";
            text += next;
            last = next;
        }
        // The random text may begin or end with spaces, which pictureText trims, so its result is
        // what reading back has to give.
        const std::string read = pictureText(builtTables(), PictureCode::Braille, text);
        EXPECT_EQ(readBraille(braille(text)).text, read) << text;
    }
}

TEST(braille, ReadingKeepsWhatItCannotRead) {
    struct Case {
        const char* patterns;
        const char* text;
        std::size_t unknown;
    };
    // The blank cell U+2800 reads as a space, and characters that are no cells pass through
    // uncounted, even an invalid byte. A cell that cannot be read stays as it is and adds to the
    // count; a pair of capital signs counts once, so the number sign and the pair in the last but
    // one case make 2.
    const Case cases[] = {
        {"⠨⠁⠀⠃ x\r\n", "A b x\r\n", 0},
        {"⠨⠨⠁⠃⠤⠉", "AB-c", 0},
        {"⠠⠡⠁ ⠠⠩⠨⠁", "1a 3A", 0},
        {"⣿⠁", "⣿a", 1},         // eight dots
        {"⠨ ⠁⠨", "⠨ a⠨", 2},     // capital signs before no letter
        {"⠠⠁ ⠨⠨⠂", "⠠a ⠨⠨,", 2}, // a number sign before no digit, capitals before a comma
        {"\xff⠁",
         "\xff"
         "a",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patterns);
        const BrailleReading reading = readBraille(c.patterns);
        EXPECT_EQ(reading.text, c.text);
        EXPECT_EQ(reading.unknownCells, c.unknown);
    }
}

std::vector<PictureSign> signsOf(PictureCode code, std::string_view message) {
    return pictureSigns(code, pictureText(builtTables(), code, message));
}

TEST(pictureText, PigpenAndSemaphoreDrawCapitalsAndGaps) {
    struct Case {
        const char* message;
        const char* parc;
        const char* semaphore;
    };
    // Pigpen has no digits, so the 3 is dropped there and kept in semaphore. A run of separators
    // leaves one gap, and a sentence end in it wins over a word gap: ". ,a , . b" becomes "A. B",
    // with nothing left at the start.
    const Case cases[] = {
        {"  Élève, sûr ?  ", "ELEVE SUR.", "ELEVE SUR."},
        {"cœur d'Æsir", "COEUR D AESIR", "COEUR D AESIR"},
        {"peut-être\r\n3 fois!", "PEUT ETRE. FOIS.", "PEUT ETRE. 3 FOIS."},
        {"a\tb\xc2\xa0"
         "c\bd;e:f",
         "A B C D. E. F", "A B C D. E. F"},
        {"«ok» ✓ ÿ \xff", "OK Y", "OK Y"},
        {". ,a , . b", "A. B", "A. B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(pictureText(builtTables(), PictureCode::Parc, c.message), c.parc);
        EXPECT_EQ(pictureText(builtTables(), PictureCode::Semaphore, c.message), c.semaphore);
    }
}

TEST(pictureSigns, GapsJoinAndSemaphoreSwitchesToDigitsAndBack) {
    using K = SignKind;
    // The third value is true for signs taken from the message and false for the signs semaphore
    // puts in to switch between letters and digits.
    const std::vector<PictureSign> parc = signsOf(PictureCode::Parc, "a, b. ! c");
    EXPECT_EQ(parc, (std::vector<PictureSign>{{K::Symbol, 'A', true},
                                              {K::WordGap},
                                              {K::Symbol, 'B', true},
                                              {K::SentenceGap},
                                              {K::Symbol, 'C', true}}));
    // The numeral sign still holds after a word gap, so the 3 needs no new one, unlike in Braille.
    // The letters sign comes only when a letter follows digits.
    const std::vector<PictureSign> semaphore = signsOf(PictureCode::Semaphore, "A12 3b");
    EXPECT_EQ(semaphore, (std::vector<PictureSign>{{K::Symbol, 'A', true},
                                                   {K::Symbol, kSemaphoreNumeralSign, false},
                                                   {K::Symbol, '1', true},
                                                   {K::Symbol, '2', true},
                                                   {K::WordGap},
                                                   {K::Symbol, '3', true},
                                                   {K::Symbol, kSemaphoreLettersSign, false},
                                                   {K::Symbol, 'B', true}}));
}

TEST(reportPictureLosses, SaysWhatEachCodeLeftOutOrChanged) {
    const std::string_view message = "  Élève, «ok» 3 fois !\r\nl'été\tœ  ";
    // The 4 spaces are those at the two ends; spaces that merge into a gap are not reported. The
    // 11 capitals come from l, v, e, ok, fois, l and t, and œ counts once although it becomes two
    // letters.
    EXPECT_EQ(lossReportText(reportPictureLosses(builtTables(), PictureCode::Parc, message)),
              "Caractères disparus : 4 × espace, 1 × «\u2068,\u2069», 1 × «\u2068«\u2069», "
              "1 × «\u2068»\u2069», 1 × «\u20683\u2069»\n"
              "Lettres accentuées remplacées : 1 × «\u2068É\u2069» → «\u2068E\u2069», "
              "1 × «\u2068è\u2069» → «\u2068E\u2069», 2 × «\u2068é\u2069» → «\u2068E\u2069», "
              "1 × «\u2068œ\u2069» → «\u2068OE\u2069»\n"
              "Lettres mises en majuscules : 11\n"
              "Retours à la ligne changés en fins de phrase : 1\n"
              "Signes changés en fins de phrase : 1 × «\u2068!\u2069»\n"
              "Signes changés en séparations entre deux mots : 1 × «\u2068'\u2069», "
              "1 × tabulation\n");
    // Here the accents, the œ, the comma and the 3 are kept, so the same message loses far less.
    EXPECT_EQ(lossReportText(reportPictureLosses(builtTables(), PictureCode::Braille, message)),
              "Caractères disparus : 4 × espace\n"
              "Signes changés en séparations entre deux mots : 1 × tabulation\n"
              "Signes remplacés : 1 × «\u2068«\u2069» → «\u2068\"\u2069», "
              "1 × «\u2068»\u2069» → «\u2068\"\u2069»\n");
    EXPECT_TRUE(reportPictureLosses(builtTables(), PictureCode::Braille, "Déjà 3 !").empty());
}

} // namespace
} // namespace talvirance
