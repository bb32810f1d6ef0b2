/*
 * Turns text and decoding aids into blocks, the pieces that a page takes whole. textBlocks() makes
 * one block per line that flowText() returns, while aidBlocks() puts a heading first and then the
 * pairs, the tables and the sentence that the aid holds. Positions count from the block's own top
 * left corner, and baselines from its top, so a text that moves down needs its rectangle and its
 * baseline moved by the same amount.
 */
#include "sheet/blocks.h"

#include <QTransform>
#include <algorithm>
#include <cmath>

namespace talvirance::sheet {
namespace {

constexpr double kHeadingSpace = 18;
constexpr double kTableSpace = 6;
constexpr double kAidRowFactor = 1.2;
// Between a character and its group, and between two columns of pairs.
constexpr double kPairInnerGap = 6;
constexpr double kPairColumnGap = 16;
// Around each cell of an aligned table.
constexpr double kCellPadding = 8;

// The left edge of the text, which is centred in its piece: a text 10 wide in a piece 30 wide at x
// = 100 starts at 110.
double x0(const FlowPiece& piece) {
    return piece.x + (piece.width - piece.textWidth) / 2;
}

SheetText textAt(double x, const QString& text, SheetFont font, const SheetMetrics& metrics) {
    return {QRectF(x, 0, metrics.width(font, text), metrics.lineSpacing(font)),
            metrics.ascent(font), text, font};
}

double widest(const std::vector<QString>& texts, SheetFont font, const SheetMetrics& metrics) {
    double width = 0;
    for (const QString& text : texts)
        width = std::max(width, metrics.width(font, text));
    return width;
}

// Columns of "A .-", filled top to bottom.
std::vector<Block> pairBlocks(const std::vector<AidPair>& pairs, double width,
                              const SheetMetrics& metrics) {
    std::vector<QString> characters, groups;
    for (const AidPair& pair : pairs) {
        characters.push_back(pair.character);
        groups.push_back(pair.group);
    }
    const double characterWidth = widest(characters, SheetFont::AidLabel, metrics);
    const double columnWidth =
        characterWidth + kPairInnerGap + widest(groups, SheetFont::AidCell, metrics);
    // n columns need n widths but only n - 1 gaps, hence the gap added to the width. With width
    // 200 and columns of 40, 216 / 56 gives 3 columns, which take 152; a fourth would need 208. At
    // least one column is kept even when it is wider than the page, since the next line divides by
    // the count.
    const std::size_t columns = std::max<std::size_t>(
        1, static_cast<std::size_t>((width + kPairColumnGap) / (columnWidth + kPairColumnGap)));
    // Rounded up: 26 pairs in 4 columns need 29 / 4 = 7 rows, so the columns hold 7, 7, 7 and 5
    // pairs.
    const std::size_t rows = (pairs.size() + columns - 1) / columns;
    const double rowHeight = metrics.lineSpacing(SheetFont::AidCell) * kAidRowFactor;
    std::vector<Block> blocks;
    for (std::size_t row = 0; row < rows; ++row) {
        Block block{rowHeight, {}, {}, {}, row == 0 ? kTableSpace : 0, false};
        for (std::size_t column = 0; column < columns; ++column) {
            // The pairs run down each column, though the blocks are built row by row. In the
            // example above, row 5 of the last column would be pair 3 * 7 + 5 = 26, past the end,
            // and any column further right would lie past it too.
            const std::size_t i = column * rows + row;
            if (i >= pairs.size())
                break;
            const double x = static_cast<double>(column) * (columnWidth + kPairColumnGap);
            block.texts.push_back(textAt(x, pairs[i].character, SheetFont::AidLabel, metrics));
            block.texts.push_back(textAt(x + characterWidth + kPairInnerGap, pairs[i].group,
                                         SheetFont::AidCell, metrics));
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// The rows side by side in columns, cut into bands as wide as the page allows.
std::vector<Block> tableBlocks(const AidRows& table, double width, const SheetMetrics& metrics) {
    const double labelWidth = widest(table.labels, SheetFont::Note, metrics) + kCellPadding;
    double cellWidth = 0;
    // One cell width serves all the rows, so that a coded letter stands right under its plain one.
    for (const std::vector<QString>& row : table.rows)
        cellWidth = std::max(cellWidth, widest(row, SheetFont::AidCell, metrics));
    cellWidth += kCellPadding;
    // The table needs at least one row, a label for each row, and rows as long as the first one.
    const std::size_t columns = table.rows.front().size();
    // The width left is held at zero or more before it becomes unsigned, and a band has at least
    // one column, or the loop below would not advance. With 250 left and cells of 20, a band takes
    // 12 columns, so 26 letters make bands of 12, 12 and 2.
    const std::size_t perBand = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::max(0.0, width - labelWidth) / cellWidth));
    const double rowHeight = metrics.lineSpacing(SheetFont::AidCell) * kAidRowFactor;
    std::vector<Block> blocks;
    for (std::size_t first = 0; first < columns; first += perBand) {
        // A band holds all the rows of the table in one block, so a page break cannot part a plain
        // letter from its code. The labels are repeated in each band.
        Block block{
            rowHeight * static_cast<double>(table.rows.size()), {}, {}, {}, kTableSpace, false};
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const double y = rowHeight * static_cast<double>(r);
            SheetText label = textAt(0, table.labels[r], SheetFont::Note, metrics);
            // The label shares the baseline of its row's cells.
            const double shift = metrics.ascent(SheetFont::AidCell) - label.baseline;
            // With a cell ascent of 12 and a label ascent of 9, the label moves 3 further down
            // than its row, and its baseline lands at y + 12 like that of the cells.
            label.rect.translate(0, y + shift);
            label.baseline += y + shift;
            block.texts.push_back(label);
            for (std::size_t c = first; c < std::min(columns, first + perBand); ++c) {
                const QString& cell = table.rows[r][c];
                const double x = labelWidth + static_cast<double>(c - first) * cellWidth +
                                 (cellWidth - metrics.width(SheetFont::AidCell, cell)) / 2;
                SheetText text = textAt(x, cell, SheetFont::AidCell, metrics);
                text.rect.translate(0, y);
                text.baseline += y;
                block.texts.push_back(text);
            }
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

} // namespace

Block scaled(Block block, double scale) {
    const QTransform by = QTransform::fromScale(scale, scale);
    block.height *= scale;
    block.spaceBefore *= scale;
    for (SheetText& text : block.texts) {
        text.rect = by.mapRect(text.rect);
        text.baseline *= scale;
        // Multiplied, not set, so that scaling a block twice adds up: 0.5 and then 0.5 gives 0.25.
        // The font itself stays as it was.
        text.scale *= scale;
    }
    for (QRectF& box : block.boxes)
        box = by.mapRect(box);
    for (QRectF& mark : block.marks)
        mark = by.mapRect(mark);
    for (SheetDrawing& drawing : block.drawings)
        drawing.box = by.mapRect(drawing.box);
    return block;
}

std::vector<Block> textBlocks(const QString& text, const FlowStyle& style, double width,
                              const SheetMetrics& metrics) {
    const double height = lineHeight(style, metrics);
    const double textHeight = metrics.lineSpacing(style.font);
    const double ascent = metrics.ascent(style.font);
    std::vector<Block> blocks;
    for (const FlowLine& line : flowText(text, style, width, metrics)) {
        // A line without pieces, which a blank line of the text gives, still makes a block of full
        // height and so keeps its room.
        Block block{height, {}, {}, {}, 0, false};
        for (const FlowPiece& piece : line.pieces) {
            const double x = piece.x + (piece.width - piece.textWidth) / 2;
            block.texts.push_back(
                {QRectF(x, 0, piece.textWidth, textHeight), ascent, piece.text, style.font});
            if (piece.boxed)
                block.boxes.emplace_back(piece.x, textHeight + kBoxGap, piece.width,
                                         boxSize(style).height());
        }
        // A word cut at the line's end gets its hyphen, in the room the line kept for it.
        if (line.cutInWord && !line.pieces.empty()) {
            const FlowPiece& last = line.pieces.back();
            // The hyphen starts after the box when there is one, else after the text itself.
            const double end = last.boxed ? last.x + last.width : x0(last) + last.textWidth;
            const double hyphen = hyphenWidth(style, metrics);
            const double size = sheetFont(style.font).pointSizeF();
            // The hyphen is a thin bar and not a character: 70% of the hyphen's width with 15%
            // left free on each side, above the baseline by a third of the font size. For a code
            // cut inside a group, hyphenWidth() is 0 and the bar has no width.
            block.marks.emplace_back(end + hyphen * 0.15, ascent - size * 0.33, hyphen * 0.7,
                                     size * 0.07);
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// The heading is kept with the block after it, so that it does not end a page alone.
std::vector<Block> aidBlocks(const Aid& aid, double width, const SheetMetrics& metrics) {
    std::vector<Block> blocks{{metrics.lineSpacing(SheetFont::AidLabel),
                               {textAt(0, aid.heading, SheetFont::AidLabel, metrics)},
                               {},
                               {},
                               kHeadingSpace,
                               true}};
    const auto append = [&blocks](std::vector<Block> more) {
        std::move(more.begin(), more.end(), std::back_inserter(blocks));
    };
    if (!aid.pairs.empty())
        append(pairBlocks(aid.pairs, width, metrics));
    for (const AidRows& table : aid.tables)
        append(tableBlocks(table, width, metrics));
    if (!aid.sentence.isEmpty()) {
        std::vector<Block> sentence =
            textBlocks(aid.sentence, {SheetFont::Note, Breaks::BetweenWords}, width, metrics);
        // textBlocks() leaves no space above its lines, so the first one gets the space that sets
        // the sentence off from the heading.
        sentence.front().spaceBefore = kTableSpace;
        append(std::move(sentence));
    }
    return blocks;
}

} // namespace talvirance::sheet
