/*
 * Turns a message drawn in a picture code into blocks for the sheet, and picks between the picture
 * codes and the ordinary ones wherever a name or a solution is asked for. pictureMessage() stores
 * the drawn text in `coded`; pictureMessageBlocks() later makes signs of that text, flows them
 * into rows and gives each row a block. The aid goes from chart to blocks in the same way, under a
 * heading. A set `picture` is what marks a drawn message.
 */
#include "sheet/picturesheet.h"

#include "sheet/aid.h"
#include "sheet/flow.h"
#include "sheet/leader.h"
#include "sheet/picturecharts.h"
#include "sheet/pictureflow.h"
#include "sheet/solution.h"

namespace talvirance::sheet {
namespace {

// The height of a sign at full size, in points: as large as the message's 16-point letters
// read, larger for the semaphore's figure, whose arms must show their angle.
double signHeight(PictureCode code) {
    switch (code) {
    case PictureCode::Parc:
        return 24;
    case PictureCode::Semaphore:
        return 40;
    case PictureCode::Braille:
        return 24;
    }
    return 24;
}

// The signs of the charts, smaller than the message's.
double chartSignHeight(PictureCode code) {
    return code == PictureCode::Semaphore ? 32 : code == PictureCode::Parc ? 26 : 22;
}

// Space left before the heading and, smaller, between it and the chart.
constexpr double kHeadingSpace = 18;
constexpr double kChartSpace = 6;

QString chartName(PictureCode code) {
    switch (code) {
    case PictureCode::Parc:
        return QStringLiteral("Grilles du parc à cochons");
    case PictureCode::Semaphore:
        return QStringLiteral("Alphabet du sémaphore");
    case PictureCode::Braille:
        return QStringLiteral("Alphabet braille");
    }
    return {};
}

} // namespace

QString pictureName(PictureCode code) {
    switch (code) {
    case PictureCode::Parc:
        return QStringLiteral("Parc à cochons");
    case PictureCode::Semaphore:
        return QStringLiteral("Sémaphore");
    case PictureCode::Braille:
        return QStringLiteral("Braille");
    }
    return {};
}

SheetMessage pictureMessage(const CodeTables& tables, PictureCode code, std::string message) {
    // Must come before the move in the next statement: computed after it, the drawn text would be
    // read from a moved-from string.
    std::string drawn = pictureText(tables, code, message);
    // The RenversOptions is a filler: the functions below test `picture` first and leave `options`
    // unread when it is set.
    return {RenversOptions{}, std::move(message), std::move(drawn), code};
}

QString messageCodeDescription(const SheetMessage& message) {
    return message.picture ? pictureName(*message.picture) : codeDescription(message.options);
}

QString messageAidName(const SheetMessage& message) {
    return message.picture ? chartName(*message.picture) : aidName(message.options);
}

QString messageSolution(const CodeTables& tables, const SheetMessage& message) {
    // Without this test plainAsCoded() would go by the filler options and return the message
    // merely composed, not the text that was drawn.
    if (message.picture)
        return QString::fromStdString(message.coded);
    return QString::fromStdString(plainAsCoded(tables, message.options, message.message));
}

std::vector<Block> pictureMessageBlocks(const SheetMessage& message, bool boxes, double boxScale,
                                        double width) {
    // The caller must pass a drawn message: reading an empty optional here is undefined behaviour.
    const PictureCode code = *message.picture;
    const PictureFlowStyle style{code, signHeight(code), boxes ? kBoxWidth * boxScale : 0,
                                 boxes ? kBoxHeight * boxScale : 0};
    std::vector<Block> blocks;
    // The rows are taken by non-const reference so that their boxes and drawings can be moved into
    // the block instead of copied.
    for (PictureRow& row : pictureRows(pictureSigns(code, message.coded), style, width)) {
        Block block;
        block.height = row.height;
        block.boxes = std::move(row.boxes);
        block.drawings = std::move(row.drawings);
        blocks.push_back(std::move(block));
    }
    return blocks;
}

std::vector<Block> pictureAidBlocks(PictureCode code, double width, const SheetMetrics& metrics) {
    Block heading;
    heading.height = metrics.lineSpacing(SheetFont::AidLabel);
    heading.texts.push_back(
        {QRectF(0, 0, metrics.width(SheetFont::AidLabel, chartName(code)), heading.height),
         metrics.ascent(SheetFont::AidLabel), chartName(code), SheetFont::AidLabel});
    heading.spaceBefore = kHeadingSpace;
    // Ties the heading to the block after it, so the order of the returned list matters: heading
    // first, then chart.
    heading.keepWithNext = true;

    const SheetFont font = SheetFont::AidCell;
    const double labelHeight = metrics.lineSpacing(font);
    // The chart measures its labels with the same font and line height that place them below;
    // change one without the other and the texts no longer fit the room left for them.
    const PictureChart chart =
        pictureChart(code, width, chartSignHeight(code), labelHeight,
                     [&](const QString& text) { return metrics.width(font, text); });
    Block block;
    block.height = chart.size.height();
    block.spaceBefore = kChartSpace;
    block.drawings = chart.drawings;
    for (const ChartLabel& label : chart.labels) {
        const double w = metrics.width(font, label.text);
        // A label is given by its centre, a text by its rectangle and baseline. A label 12 wide
        // and 10 high centred on (50, 20) gets a rectangle from (44, 15), and its baseline lies at
        // 15 plus the font's ascent.
        const QRectF rect(label.centre.x() - w / 2, label.centre.y() - labelHeight / 2, w,
                          labelHeight);
        block.texts.push_back({rect, rect.top() + metrics.ascent(font), label.text, font});
    }
    return {heading, block};
}

} // namespace talvirance::sheet
