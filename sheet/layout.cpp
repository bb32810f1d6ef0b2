/*
 * Works out the pages of a sheet in three steps: the texts become blocks for the width of one
 * copy, paginate stacks the blocks into columns, and appendPages turns each column into a page by
 * repeating it in each copy's area. layOutSheet runs this for the copies, then again for the
 * solution over a whole page. Columns only point at their blocks, so the block vectors have to
 * outlive them. A sheet with too many pages comes back with a problem and no pages.
 */
#include "sheet/layout.h"

#include "sheet/blocks.h"
#include "sheet/solution.h"

#include <variant>

namespace talvirance::sheet {
namespace {

constexpr double kTitleSpace = 12;
// A message longer than this, coded or plain, would need more pages than a sheet may have
// whatever the settings: it is refused before any layout.
constexpr std::size_t kMaxLaidOutBytes = 512 * 1024;

QString tooLong() {
    return QStringLiteral("La fiche ferait plus de %1 pages : raccourcissez le message pour "
                          "l'imprimer.")
        .arg(kMaxSheetPages);
}

// Decides both the breaking and the face of the message. DecalageOptions count only when
// OptConvNombres is set; Morse and binary always do.
bool breaksAfterSeparators(const CodeOptions& options) {
    if (const auto* shift = std::get_if<DecalageOptions>(&options))
        return shift->OptConvNombres;
    return std::holds_alternative<MorseOptions>(options) ||
           std::holds_alternative<BinaireOptions>(options);
}

// The part of a page each copy takes, in reading order.
std::vector<QRectF> copyCells(QSizeF page, int copies) {
    // The cells of one page are equal in size, which lets layOutSheet measure the first for all. A
    // number other than 2 or 4 gives the whole page.
    const double w = page.width();
    const double h = page.height();
    switch (copies) {
    case 2:
        return {{0, 0, w, h / 2}, {0, h / 2, w, h / 2}};
    case 4:
        return {{0, 0, w / 2, h / 2},
                {w / 2, 0, w / 2, h / 2},
                {0, h / 2, w / 2, h / 2},
                {w / 2, h / 2, w / 2, h / 2}};
    default:
        return {{0, 0, w, h}};
    }
}

std::vector<QLineF> cutLines(QSizeF page, int copies) {
    std::vector<QLineF> lines;
    if (copies >= 2)
        lines.emplace_back(0, page.height() / 2, page.width(), page.height() / 2);
    if (copies == 4)
        lines.emplace_back(page.width() / 2, 0, page.width() / 2, page.height());
    return lines;
}

// `y` counts from the top of the area, so one column can be placed in several areas.
struct Placed {
    const Block* block;
    double y;
};
using Column = std::vector<Placed>;

// The blocks in columns of `height`, a new column where the next block does not fit.
std::vector<Column> paginate(const std::vector<Block>& blocks, double height) {
    // Starting with one column keeps back() valid and gives an empty list of blocks one empty
    // page.
    std::vector<Column> columns(1);
    double y = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& block = blocks[i];
        double needed = block.height;
        // Looks one block ahead. With 100 points, y at 70, a heading of 10 and a next block of 20,
        // each with 5 before it, the need is 75 + 35 = 110, so the heading moves to the next
        // column.
        if (block.keepWithNext && i + 1 < blocks.size())
            needed += blocks[i + 1].spaceBefore + blocks[i + 1].height;
        const double top = columns.back().empty() ? 0 : y + block.spaceBefore;
        // A block taller than the column is put at the top of an empty one, since a new column
        // would not help.
        if (!columns.back().empty() && top + needed > height) {
            columns.emplace_back();
            y = 0;
        }
        // Worked out again because a block that opens a column loses its space before.
        const double placedTop = columns.back().empty() ? 0 : y + block.spaceBefore;
        columns.back().push_back({&block, placedTop});
        y = placedTop + block.height;
    }
    return columns;
}

void place(const Column& column, QPointF origin, SheetPage& page) {
    for (const Placed& placed : column) {
        const QPointF offset = origin + QPointF(0, placed.y);
        // A copy, since the same block is placed once for each area.
        for (SheetText text : placed.block->texts) {
            text.rect.translate(offset);
            text.baseline += offset.y();
            page.texts.push_back(std::move(text));
        }
        for (const QRectF& box : placed.block->boxes)
            page.boxes.push_back(box.translated(offset));
    }
}

// The page number at the bottom right of `area`.
void placeFooter(const QString& footer, const QRectF& area, const SheetMetrics& metrics,
                 SheetPage& page) {
    const double width = metrics.width(SheetFont::Note, footer);
    const double top = area.bottom() - metrics.lineSpacing(SheetFont::Note);
    page.texts.push_back(
        {QRectF(area.right() - width, top, width, metrics.lineSpacing(SheetFont::Note)),
         top + metrics.ascent(SheetFont::Note), footer, SheetFont::Note});
}

// The footer takes one line at the bottom and the other half line keeps it clear of the text: 18
// points for a spacing of 12. The room is kept even when no number is printed, since the count of
// columns is known only after paginate has used the height.
double footerHeight(const SheetMetrics& metrics) {
    return metrics.lineSpacing(SheetFont::Note) * 1.5;
}

// Sets the space on the first block only; the rest follow as textBlocks or aidBlocks made them.
void appendBlocks(std::vector<Block>& to, std::vector<Block> more, double spaceBefore) {
    if (more.empty())
        return;
    more.front().spaceBefore = spaceBefore;
    std::move(more.begin(), more.end(), std::back_inserter(to));
}

// What each copy holds: the title, the coded message and the aid.
std::vector<Block> patrolBlocks(const CodeTables& tables, const SheetMessage& message,
                                const SheetSettings& settings, double width,
                                const SheetMetrics& metrics) {
    std::vector<Block> blocks;
    // A title of blanks counts as none.
    if (!settings.title.trimmed().isEmpty())
        appendBlocks(blocks,
                     textBlocks(settings.title.trimmed(), {SheetFont::Title, Breaks::BetweenWords},
                                width, metrics),
                     0);
    const bool separators = breaksAfterSeparators(message.options);
    const FlowStyle style{separators ? SheetFont::MessageMono : SheetFont::MessageSans,
                          separators ? Breaks::AfterSeparators : Breaks::BetweenWords,
                          settings.boxes};
    // With no title this block comes first and paginate ignores the space.
    appendBlocks(blocks, textBlocks(QString::fromStdString(message.coded), style, width, metrics),
                 kTitleSpace);
    if (settings.aid)
        appendBlocks(blocks, aidBlocks(aidFor(tables, message.options), width, metrics),
                     blocks.empty() ? 0 : 18);
    return blocks;
}

std::vector<Block> solutionBlocks(const CodeTables& tables, const SheetMessage& message,
                                  const SheetSettings& settings, double width,
                                  const SheetMetrics& metrics) {
    QString heading = QStringLiteral("Solution");
    if (!settings.title.trimmed().isEmpty())
        heading += QStringLiteral(" : ") + settings.title.trimmed();
    std::vector<Block> blocks =
        textBlocks(heading, {SheetFont::Title, Breaks::BetweenWords}, width, metrics);
    // The solution breaks between words and has no boxes, whatever the code and the settings of
    // the copies.
    appendBlocks(
        blocks,
        textBlocks(QString::fromStdString(plainAsCoded(tables, message.options, message.message)),
                   {SheetFont::Solution, Breaks::BetweenWords}, width, metrics),
        kTitleSpace);
    return blocks;
}

// Pages of `columns`, each repeated in every cell of the page, numbered when more than one.
void appendPages(const std::vector<Column>& columns, const std::vector<QRectF>& areas,
                 const std::vector<QLineF>& lines, const QString& numberPrefix,
                 const SheetMetrics& metrics, std::vector<SheetPage>& pages) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SheetPage page{areas, {}, {}, lines};
        for (const QRectF& area : areas) {
            place(columns[i], area.topLeft(), page);
            // The count covers these columns alone, so the copies and the solution are numbered
            // apart, as in 1 / 3 and Solution 1 / 2.
            if (columns.size() > 1)
                placeFooter(
                    QStringLiteral("%1%2 / %3").arg(numberPrefix).arg(i + 1).arg(columns.size()),
                    area, metrics, page);
        }
        pages.push_back(std::move(page));
    }
}

} // namespace

// No margins here: the layout counts from the edge of the paper and takes off kMargin itself.
QPageLayout pageLayout(Paper paper) {
    return QPageLayout(QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

QSizeF paperSize(Paper paper) {
    return pageLayout(paper).fullRect(QPageLayout::Point).size();
}

SheetLayout layOutSheet(const CodeTables& tables, const SheetMessage& message,
                        const SheetSettings& settings, const SheetMetrics& metrics) {
    SheetLayout layout{paperSize(settings.paper), {}, std::nullopt};
    if (message.coded.size() > kMaxLaidOutBytes || message.message.size() > kMaxLaidOutBytes) {
        layout.problem = tooLong();
        return layout;
    }
    const int copies =
        settings.copiesPerPage == 2 || settings.copiesPerPage == 4 ? settings.copiesPerPage : 1;
    std::vector<QRectF> areas;
    for (const QRectF& cell : copyCells(layout.pageSize, copies))
        areas.push_back(cell.adjusted(kMargin, kMargin, -kMargin, -kMargin));
    const double width = areas.front().width();
    const double height = areas.front().height() - footerHeight(metrics);

    const std::vector<Block> patrol = patrolBlocks(tables, message, settings, width, metrics);
    appendPages(paginate(patrol, height), areas, cutLines(layout.pageSize, copies), {}, metrics,
                layout.pages);
    if (settings.solution) {
        const QRectF page(QPointF(0, 0), layout.pageSize);
        const QRectF area = page.adjusted(kMargin, kMargin, -kMargin, -kMargin);
        const std::vector<Block> solution =
            solutionBlocks(tables, message, settings, area.width(), metrics);
        appendPages(paginate(solution, area.height() - footerHeight(metrics)), {area}, {},
                    QStringLiteral("Solution "), metrics, layout.pages);
    }
    // Counts the solution's pages too, and drops them all so that a problem never comes with
    // pages.
    if (layout.pages.size() > static_cast<std::size_t>(kMaxSheetPages)) {
        layout.pages.clear();
        layout.problem = tooLong();
    }
    return layout;
}

} // namespace talvirance::sheet
