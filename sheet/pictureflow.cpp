/*
 * Breaks a row of picture signs into lines of a given width and turns them into drawings with
 * answer boxes. flowPictures decides only where each sign's cell stands in its line; pictureRows
 * calls it, then centres the drawing and the box in each cell. All sizes are fractions of the
 * sign's height except the boxes, whose size is given in points.
 */
#include "sheet/pictureflow.h"

#include "sheet/picturesigns.h"

#include <algorithm>
#include <array>

namespace talvirance::sheet {
namespace {

bool isBlank(const PictureSign& sign) {
    return sign.kind != SignKind::Symbol;
}

// A sign that reads with the one after it: Braille's capital and number signs, semaphore's
// numeral and letters signs.
bool isPrefix(PictureCode code, const PictureSign& sign) {
    if (sign.kind != SignKind::Symbol || sign.boxed)
        return false;
    if (code == PictureCode::Braille)
        return sign.value == kBrailleCapitalSign || sign.value == kBrailleNumberSign;
    // For semaphore the value is not looked at: any symbol without a box is kept with the one
    // after it.
    return code == PictureCode::Semaphore;
}

} // namespace

double pictureSignWidth(const PictureFlowStyle& style) {
    const QSizeF units = pictureUnits(style.code);
    return style.signHeight * units.width() / units.height();
}

double pictureLineHeight(const PictureFlowStyle& style) {
    // Without a box its gap goes too. Signs of 20 points with boxes of 20 take 20 + 2.4 + 20 + 7 =
    // 49.4 points a line.
    const double box = style.boxHeight > 0 ? style.signHeight * kSignBoxGap + style.boxHeight : 0;
    return style.signHeight + box + style.signHeight * kPictureLineGap;
}

std::vector<PictureLine> flowPictures(const std::vector<PictureSign>& signs,
                                      const PictureFlowStyle& style, double width) {
    const double signWidth = pictureSignWidth(style);
    const double spacing = style.signHeight * kSignSpacing;
    const auto cellWidth = [&](const PictureSign& sign) {
        return sign.boxed ? std::max(signWidth, style.boxWidth) : signWidth;
    };
    // There is a line from the start, so lines.back() is always valid and an empty message still
    // gives one empty line.
    std::vector<PictureLine> lines(1);
    double x = 0;     // where the next sign of the line goes
    double blank = 0; // the blank before the next word, when the line has signs
    const auto newLine = [&] {
        lines.emplace_back();
        x = 0;
        blank = 0;
    };
    for (std::size_t i = 0; i < signs.size();) {
        const PictureSign& sign = signs[i];
        // Breaks are not merged: two in a row leave an empty line between the texts.
        if (sign.kind == SignKind::LineBreak) {
            newLine();
            ++i;
            continue;
        }
        if (isBlank(sign)) {
            const double gap =
                style.signHeight * (sign.kind == SignKind::SentenceGap ? kSentenceGap : kWordGap);
            // Blanks that follow each other count as the widest, not as their sum: at a height of
            // 20, a word gap of 16 and a sentence gap of 32 make 32. At the start of a line they
            // are dropped.
            if (!lines.back().signs.empty())
                blank = std::max(blank, gap);
            ++i;
            continue;
        }
        // The word that starts here, and how wide it is.
        std::size_t end = i;
        double wordWidth = 0;
        for (; end < signs.size() && !isBlank(signs[end]); ++end)
            wordWidth += (end > i ? spacing : 0) + cellWidth(signs[end]);
        const bool lineHasSigns = !lines.back().signs.empty();
        // The blank counts in the test, but newLine clears it, so a word moved down starts at the
        // left edge.
        if (lineHasSigns && x + blank + wordWidth > width)
            newLine();
        x += lines.back().signs.empty() ? 0 : blank;
        blank = 0;
        // Only a word longer than a whole line gets here without room for all of it: it
        // breaks between signs, a sign that reads with the next kept with it.
        for (std::size_t j = i; j < end;) {
            // A unit is a run of prefix signs and the sign they apply to. A prefix that ends the
            // word stands alone, as the search stops at `end`.
            std::size_t unitEnd = j;
            while (unitEnd + 1 < end && isPrefix(style.code, signs[unitEnd]))
                ++unitEnd;
            ++unitEnd;
            double unitWidth = 0;
            for (std::size_t k = j; k < unitEnd; ++k)
                unitWidth += (k > j ? spacing : 0) + cellWidth(signs[k]);
            // The word's first unit never breaks here, which would leave an empty line above it. A
            // unit wider than the line is still placed whole and runs past the width.
            if (j > i && x + spacing + unitWidth > width)
                newLine();
            for (; j < unitEnd; ++j) {
                if (j > i && !lines.back().signs.empty())
                    x += spacing;
                const double w = cellWidth(signs[j]);
                lines.back().signs.push_back({signs[j], x, w});
                x += w;
            }
        }
        i = end;
    }
    // A break at the very end opens a line that nothing fills; it is removed, but a lone empty
    // line stays.
    if (lines.size() > 1 && lines.back().signs.empty())
        lines.pop_back();
    return lines;
}

std::vector<PictureRow> pictureRows(const std::vector<PictureSign>& signs,
                                    const PictureFlowStyle& style, double width) {
    const double signWidth = pictureSignWidth(style);
    const double boxTop = style.signHeight * (1 + kSignBoxGap);
    // One drawing per sign value, shared by every place it stands.
    std::array<std::shared_ptr<const Drawing>, 256> drawings;
    // The first sign met with a value makes the drawing for all of them, so a drawing must depend
    // on nothing else in the sign.
    const auto drawingOf = [&](const PictureSign& sign) {
        std::shared_ptr<const Drawing>& drawing = drawings[sign.value];
        if (!drawing)
            drawing = std::make_shared<const Drawing>(pictureDrawing(style.code, sign));
        return drawing;
    };
    std::vector<PictureRow> rows;
    for (const PictureLine& line : flowPictures(signs, style, width)) {
        PictureRow row{pictureLineHeight(style), {}, {}};
        for (const PlacedSign& placed : line.signs) {
            // With signs 15 wide and boxes 17, the cell is 17: the box fills it and the sign
            // starts 1 point in.
            const double centre = placed.x + placed.width / 2;
            row.drawings.push_back({QRectF(centre - signWidth / 2, 0, signWidth, style.signHeight),
                                    drawingOf(placed.sign), pictureUnits(style.code)});
            if (placed.sign.boxed && style.boxHeight > 0)
                row.boxes.emplace_back(centre - style.boxWidth / 2, boxTop, style.boxWidth,
                                       style.boxHeight);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace talvirance::sheet
