// A drawn message in lines.

#include "sheet/pictureflow.h"
#include "sheet_testing.h"

#include <gtest/gtest.h>
#include <string>

namespace talvirance::sheet {
namespace {

using testing::builtTables;

// The lines as text: each sign as the letter it stands for ('#' numeral sign, '^' capital
// sign, 'n' number sign, '.' other Braille signs), lines joined by "|", a word gap as " ".
std::string shape(PictureCode code, const std::vector<PictureLine>& lines,
                  const PictureFlowStyle& style) {
    std::string text;
    for (const PictureLine& line : lines) {
        if (!text.empty())
            text += '|';
        double end = 0;
        for (const PlacedSign& placed : line.signs) {
            if (end > 0 && placed.x - end > style.signHeight * kSignSpacing * 1.5)
                text += ' ';
            end = placed.x + placed.width;
            const std::uint8_t v = placed.sign.value;
            if (code != PictureCode::Braille)
                text += static_cast<char>(v == kSemaphoreNumeralSign ? '#' : v);
            else
                text += v == kBrailleCapitalSign  ? '^'
                        : v == kBrailleNumberSign ? 'n'
                        : placed.sign.boxed       ? 'x'
                                                  : '.';
        }
    }
    return text;
}

TEST(flowPictures, BreaksAtBlanksAndKeepsSignsWithWhatTheyChange) {
    struct Case {
        PictureCode code;
        const char* message;
        double widthInSigns; // the line's width, in signs and their spacing
        const char* lines;
    };
    const Case cases[] = {
        {PictureCode::Parc, "abc de", 10, "ABC DE"},
        {PictureCode::Parc, "abc de", 4, "ABC|DE"},
        {PictureCode::Parc, "abc. de", 4, "ABC|DE"},
        {PictureCode::Parc, "abcdefgh", 3, "ABC|DEF|GH"}, // too long: breaks between signs
        {PictureCode::Semaphore, "ab 12", 7, "AB #12"},
        {PictureCode::Semaphore, "ab12", 3, "AB|#12"}, // the numeral sign with its digit
        {PictureCode::Braille, "Le A", 3, "^xx|^x"},
        {PictureCode::Braille, "xxE", 3, "xx|^x"}, // the capital sign with its letter
        {PictureCode::Braille, "a\nb\r\nc", 9, "x|x|x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const PictureFlowStyle style{c.code, 20};
        const double sign = pictureSignWidth(style);
        const double width = c.widthInSigns * sign + (c.widthInSigns - 1) * 20 * kSignSpacing;
        const std::vector<PictureLine> lines = flowPictures(
            pictureSigns(c.code, pictureText(builtTables(), c.code, c.message)), style, width);
        EXPECT_EQ(shape(c.code, lines, style), c.lines);
        for (const PictureLine& line : lines)
            for (const PlacedSign& placed : line.signs)
                EXPECT_LE(placed.x + placed.width, width + 1e-9);
    }
}

TEST(flowPictures, BoxesWidenTheCellsOfLettersOnly) {
    const PictureFlowStyle style{PictureCode::Braille, 20, 24, 26};
    const std::vector<PictureLine> lines =
        flowPictures(pictureSigns(PictureCode::Braille, "A,"), style, 1000);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].signs.size(), 3u);
    EXPECT_EQ(lines[0].signs[0].width, pictureSignWidth(style)); // capital sign
    EXPECT_EQ(lines[0].signs[1].width, 24);                      // a, over its box
    EXPECT_EQ(lines[0].signs[2].width, pictureSignWidth(style)); // comma
    EXPECT_DOUBLE_EQ(pictureLineHeight(style), 20 + 20 * kSignBoxGap + 26 + 20 * kPictureLineGap);

    // Drawn: each box under its letter's drawing, below it, none under the signs.
    const std::vector<PictureRow> rows =
        pictureRows(pictureSigns(PictureCode::Braille, "A,"), style, 1000);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].drawings.size(), 3u);
    ASSERT_EQ(rows[0].boxes.size(), 1u);
    const QRectF letter = rows[0].drawings[1].box, box = rows[0].boxes[0];
    EXPECT_DOUBLE_EQ(letter.center().x(), box.center().x());
    EXPECT_GT(box.top(), letter.bottom());
    EXPECT_LE(box.bottom(), rows[0].height);
}

} // namespace
} // namespace talvirance::sheet
