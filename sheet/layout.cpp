#include "sheet/layout.h"

#include "sheet/blocks.h"
#include "sheet/leader.h"
#include "sheet/picturesheet.h"
#include "sheet/solution.h"

#include <algorithm>
#include <variant>

namespace talvirance::sheet {
namespace {

constexpr double kTitleSpace = 12;
constexpr double kAidSpace = 18;
constexpr double kLegendSpace = 8;
// A message longer than this, coded or plain, would need more pages than a sheet may have
// whatever the settings (a page holds some 2,500 characters): it is refused before any
// layout.
constexpr std::size_t kMaxLaidOutBytes = 512 * 1024;
// The same for a drawn message, in signs: a page holds fewer than 800 of the smallest.
constexpr std::size_t kMaxDrawnSigns = 80'000;
// The steps of the search for the largest size at which a copy fits its part of the page.
constexpr int kScaleSteps = 7;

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

// Why a message gives nothing to put on paper: empty, or only blanks and separators once
// coded (every character without an entry in the code).
std::optional<QString> emptiness(const SheetMessage& message) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    };
    if (std::all_of(message.message.begin(), message.message.end(), blank))
        return QStringLiteral("Le message est vide : il n'y a rien à mettre sur la fiche.");
    // Pigpen and semaphore write their sentence gaps as ".".
    const bool drawnGaps = message.picture && *message.picture != PictureCode::Braille;
    if (std::all_of(message.coded.begin(), message.coded.end(),
                    [&](char c) { return blank(c) || c == '\\' || (drawnGaps && c == '.'); }))
        return message.picture
                   ? QStringLiteral("Aucun caractère du message ne se dessine dans ce code : la "
                                    "fiche serait vide.")
                   : QStringLiteral("Aucun caractère du message ne s'écrit dans ce code : la "
                                    "fiche serait vide.");
    return std::nullopt;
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

std::vector<QRectF> copyAreas(QSizeF page, int copies) {
    const double margin = copies > 1 ? kSlipMargin : kMargin;
    std::vector<QRectF> areas;
    for (const QRectF& cell : copyCells(page, copies))
        areas.push_back(cell.adjusted(margin, margin, -margin, -margin));
    return areas;
}

std::vector<QLineF> cutLines(QSizeF page, int copies) {
    std::vector<QLineF> lines;
    if (copies >= 2)
        lines.emplace_back(0, page.height() / 2, page.width(), page.height() / 2);
    if (copies == 4)
        lines.emplace_back(page.width() / 2, 0, page.width() / 2, page.height());
    return lines;
}

QString partOfPage(int copies) {
    return copies == 4 ? QStringLiteral("un quart de page") : QStringLiteral("une demi-page");
}

// `y` counts from the top of the area, so one column can be placed in several areas.
struct Placed {
    const Block* block;
    double y;
};
using Column = std::vector<Placed>;

// The blocks in columns of `height`, a new column where the next block, with those it is
// kept with, does not fit.
std::vector<Column> paginate(const std::vector<Block>& blocks, double height) {
    // From each block to the end of the blocks kept with it.
    std::vector<double> kept(blocks.size());
    for (std::size_t i = blocks.size(); i-- > 0;)
        kept[i] = blocks[i].height + (blocks[i].keepWithNext && i + 1 < blocks.size()
                                          ? blocks[i + 1].spaceBefore + kept[i + 1]
                                          : 0);
    std::vector<Column> columns(1);
    double y = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& block = blocks[i];
        const bool startsKept = i == 0 || !blocks[i - 1].keepWithNext;
        const double needed = startsKept ? kept[i] : block.height;
        if (!columns.back().empty() && y + block.spaceBefore + needed > height) {
            columns.emplace_back();
            y = 0;
        }
        const double top = columns.back().empty() ? 0 : y + block.spaceBefore;
        columns.back().push_back({&block, top});
        y = top + block.height;
    }
    return columns;
}

double columnHeight(const Column& column) {
    return column.empty() ? 0 : column.back().y + column.back().block->height;
}

void place(const Column& column, QPointF origin, SheetPage& page) {
    for (const Placed& placed : column) {
        const QPointF offset = origin + QPointF(0, placed.y);
        for (SheetText text : placed.block->texts) {
            text.rect.translate(offset);
            text.baseline += offset.y();
            page.texts.push_back(std::move(text));
        }
        for (const QRectF& box : placed.block->boxes)
            page.boxes.push_back(box.translated(offset));
        for (const QRectF& mark : placed.block->marks)
            page.marks.push_back(mark.translated(offset));
        for (SheetDrawing drawing : placed.block->drawings) {
            drawing.box.translate(offset);
            page.drawings.push_back(std::move(drawing));
        }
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

// `text` flowed in `width` of the page, written `scale` times its size.
std::vector<Block> scaledText(const QString& text, FlowStyle style, double width, double scale,
                              const SheetMetrics& metrics) {
    std::vector<Block> blocks = textBlocks(text, style, width / scale, metrics);
    for (Block& block : blocks)
        block = scaled(std::move(block), scale);
    return blocks;
}

// How big each part of a copy is written, against its full size.
struct CopyScale {
    double text = 1;
    // The aid and the boxes have floors of their own.
    double aid = 1;
    double boxes = 1;
};

CopyScale copyScale(double text) {
    return {text, std::max(text, kMinAidPoints / sheetFont(SheetFont::AidCell).pointSizeF()),
            std::max({text, kMinBoxWidth / kBoxWidth, kMinBoxHeight / kBoxHeight})};
}

double minTextScale() {
    return kMinMessagePoints / sheetFont(SheetFont::MessageMono).pointSizeF();
}

// What each copy of a stage holds: a relay's stage number, the title, the coded message, what
// its separators mean when no box shows them, and the aid, which stays whole on one page.
struct Stage {
    const SheetMessage& message;
    // The sheet's settings with the stage's title.
    SheetSettings settings;
    // "Étape 2 / 4" in a relay, else empty.
    QString number;
};

std::vector<Block> copyBlocks(const CodeTables& tables, const Stage& stage, double width,
                              CopyScale scale, const SheetMetrics& metrics) {
    const SheetMessage& message = stage.message;
    const SheetSettings& settings = stage.settings;
    std::vector<Block> blocks;
    if (!stage.number.isEmpty())
        appendBlocks(blocks,
                     scaledText(stage.number, {SheetFont::AidLabel, Breaks::BetweenWords}, width,
                                scale.text, metrics),
                     0);
    if (!settings.title.trimmed().isEmpty())
        appendBlocks(blocks,
                     scaledText(settings.title.trimmed(), {SheetFont::Title, Breaks::BetweenWords},
                                width, scale.text, metrics),
                     blocks.empty() ? 0 : 2 * scale.text);
    if (message.picture) {
        std::vector<Block> drawn = pictureMessageBlocks(
            message, settings.boxes, scale.boxes / scale.text, width / scale.text);
        for (Block& block : drawn)
            block = scaled(std::move(block), scale.text);
        appendBlocks(blocks, std::move(drawn), kTitleSpace * scale.text);
    } else {
        const bool separators = breaksAfterSeparators(message.options);
        const FlowStyle style{separators ? SheetFont::MessageMono : SheetFont::MessageSans,
                              separators ? Breaks::AfterSeparators : Breaks::BetweenWords,
                              settings.boxes, scale.boxes / scale.text};
        appendBlocks(
            blocks,
            scaledText(QString::fromStdString(message.coded), style, width, scale.text, metrics),
            kTitleSpace * scale.text);
        if (separators && !settings.boxes)
            appendBlocks(
                blocks,
                scaledText(QStringLiteral("Séparations : \\ entre deux lettres, \\\\ entre "
                                          "deux mots, \\\\\\ entre deux phrases."),
                           {SheetFont::Note, Breaks::BetweenWords}, width, scale.text, metrics),
                kLegendSpace * scale.text);
    }
    if (settings.aid) {
        std::vector<Block> aid =
            message.picture
                ? pictureAidBlocks(*message.picture, width / scale.aid, metrics)
                : aidBlocks(aidFor(tables, message.options), width / scale.aid, metrics);
        for (Block& block : aid) {
            block = scaled(std::move(block), scale.aid);
            block.keepWithNext = true;
        }
        aid.back().keepWithNext = false;
        appendBlocks(blocks, std::move(aid), blocks.empty() ? 0 : kAidSpace * scale.text);
    }
    return blocks;
}

// The leader's page: what it is for, then each stage's title, code, key and solution.
std::vector<Block> leaderBlocks(const CodeTables& tables, const std::vector<Stage>& stages,
                                const SheetSettings& settings, double width,
                                const SheetMetrics& metrics) {
    const auto text = [&](const QString& line, SheetFont font) {
        return textBlocks(line, {font, Breaks::BetweenWords}, width, metrics);
    };
    std::vector<Block> blocks = text(QStringLiteral("Solution, pour le chef"), SheetFont::Title);
    appendBlocks(blocks,
                 text(QStringLiteral("À garder : cette page ne doit pas être distribuée aux "
                                     "patrouilles."),
                      SheetFont::AidLabel),
                 4);
    double space = kTitleSpace;
    const auto line = [&](const QString& label, const QString& value) {
        appendBlocks(blocks, text(label + QStringLiteral(" : ") + value, SheetFont::Note), space);
        space = 2;
    };
    if (stages.size() > 1 && !settings.title.trimmed().isEmpty())
        line(QStringLiteral("Titre"), settings.title.trimmed());
    for (const Stage& stage : stages) {
        space = kAidSpace;
        if (!stage.number.isEmpty()) {
            const QString title = stage.settings.title.trimmed();
            appendBlocks(
                blocks,
                text(title.isEmpty() ? stage.number : stage.number + QStringLiteral(" : ") + title,
                     SheetFont::AidLabel),
                space);
            space = 4;
        } else if (!stage.settings.title.trimmed().isEmpty()) {
            line(QStringLiteral("Titre"), stage.settings.title.trimmed());
        }
        const CodeOptions& options = stage.message.options;
        line(QStringLiteral("Code"), messageCodeDescription(stage.message));
        if (const auto key = stage.message.picture ? std::nullopt : shiftKey(tables, options))
            line(QStringLiteral("Clé"), *key);
        appendBlocks(blocks, text(messageSolution(tables, stage.message), SheetFont::Solution), 6);
    }
    return blocks;
}

// Pages of `columns`, each repeated in every area of the page, numbered when more than one.
void appendPages(const std::vector<Column>& columns, const std::vector<QRectF>& areas,
                 const std::vector<QLineF>& lines, const QString& numberPrefix, bool leader,
                 const SheetMetrics& metrics, std::vector<SheetPage>& pages) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SheetPage page{areas, {}, {}, {}, lines, leader};
        for (const QRectF& area : areas) {
            place(columns[i], area.topLeft(), page);
            if (columns.size() > 1)
                placeFooter(
                    QStringLiteral("%1%2 / %3").arg(numberPrefix).arg(i + 1).arg(columns.size()),
                    area, metrics, page);
        }
        pages.push_back(std::move(page));
    }
}

// A copy laid out, and the size of its message against the full size.
struct FittedCopy {
    std::vector<Block> blocks;
    double scale;
};

// The copy written at the largest size, down to the floors, at which it holds whole in
// `area`; nothing when even the floors are too large.
std::optional<FittedCopy> fittedCopy(const CodeTables& tables, const Stage& stage, QSizeF area,
                                     const SheetMetrics& metrics) {
    const auto at = [&](double text) -> std::optional<FittedCopy> {
        std::vector<Block> blocks =
            copyBlocks(tables, stage, area.width(), copyScale(text), metrics);
        const std::vector<Column> columns = paginate(blocks, area.height());
        if (columns.size() == 1 && columnHeight(columns.front()) <= area.height())
            return FittedCopy{std::move(blocks), text};
        return std::nullopt;
    };
    if (auto full = at(1))
        return full;
    // Fits at `low`, not at `high`: halved a few times, keeping the largest size that fits.
    double low = minTextScale();
    double high = 1;
    std::optional<FittedCopy> best = at(low);
    if (!best)
        return std::nullopt;
    for (int step = 0; step < kScaleSteps; ++step) {
        const double middle = (low + high) / 2;
        if (auto fitting = at(middle)) {
            best = std::move(fitting);
            low = middle;
        } else {
            high = middle;
        }
    }
    return best;
}

// The size in points of a message written `scale` times its full size, as French writes it.
QString messagePoints(double scale) {
    QString points =
        QString::number(sheetFont(SheetFont::MessageMono).pointSizeF() * scale, 'f', 1);
    if (points.endsWith(u".0"))
        points.chop(2);
    return points.replace(QLatin1Char('.'), u',');
}

// What the user is told of copies made smaller to fit: `smaller` holds each stage's scale
// (one without stage numbers), 1 for those at full size.
std::optional<QString> smallerNote(const std::vector<double>& smaller, int copies) {
    if (smaller.size() == 1)
        return smaller.front() < 1
                   ? std::optional(QStringLiteral("Exemplaires écrits en %1 points (%2 "
                                                  "d'ordinaire) pour tenir chacun sur %3.")
                                       .arg(messagePoints(smaller.front()), messagePoints(1),
                                            partOfPage(copies)))
                   : std::nullopt;
    QStringList sizes;
    for (std::size_t i = 0; i < smaller.size(); ++i)
        if (smaller[i] < 1)
            sizes << QStringLiteral("étape %1 en %2 points")
                         .arg(i + 1)
                         .arg(messagePoints(smaller[i]));
    if (sizes.isEmpty())
        return std::nullopt;
    return QStringLiteral("Exemplaires écrits plus petits pour tenir chacun sur %1 (%2 points "
                          "d'ordinaire) : %3.")
        .arg(partOfPage(copies), messagePoints(1), sizes.join(QStringLiteral(", ")));
}

// Why a stage's copies cannot be made, and the copies to a page that would fit, if any.
struct CopiesRefusal {
    QString reason;
    int fewerCopies = 0;
};

// The patrols' pages of `stage` after `pages`, or why they cannot be made; `scale` is the
// size the copies were written at against the full size.
std::optional<CopiesRefusal> appendCopies(const CodeTables& tables, const Stage& stage,
                                          QSizeF pageSize, const SheetMetrics& metrics,
                                          std::vector<SheetPage>& pages, double& scale) {
    const int copies = stage.settings.copiesPerPage == 2 || stage.settings.copiesPerPage == 4
                           ? stage.settings.copiesPerPage
                           : 1;
    const std::vector<QRectF> areas = copyAreas(pageSize, copies);
    const std::vector<QLineF> lines = cutLines(pageSize, copies);
    if (copies == 1) {
        const std::vector<Block> copy =
            copyBlocks(tables, stage, areas.front().width(), {}, metrics);
        appendPages(paginate(copy, areas.front().height() - footerHeight(metrics)), areas, lines,
                    {}, false, metrics, pages);
        return std::nullopt;
    }
    if (const auto copy = fittedCopy(tables, stage, areas.front().size(), metrics)) {
        appendPages(paginate(copy->blocks, areas.front().height()), areas, lines, {}, false,
                    metrics, pages);
        scale = copy->scale;
        return std::nullopt;
    }
    const int fewer =
        copies == 4 && fittedCopy(tables, stage, copyAreas(pageSize, 2).front().size(), metrics)
            ? 2
            : 1;
    return CopiesRefusal{
        QStringLiteral("Le message ne tient pas en entier sur %1, même écrit en %2 points : "
                       "choisissez %3 par page.")
            .arg(partOfPage(copies))
            .arg(kMinMessagePoints)
            .arg(fewer == 2 ? QStringLiteral("2 exemplaires") : QStringLiteral("1 exemplaire")),
        fewer};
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

std::optional<QString> refusalBeforeCoding(std::string_view message) {
    return message.size() > kMaxLaidOutBytes ? std::optional(tooLong()) : std::nullopt;
}

std::optional<QString> refusalOfCoded(const SheetMessage& message) {
    if (message.coded.size() > kMaxLaidOutBytes || message.message.size() > kMaxLaidOutBytes)
        return tooLong();
    if (message.picture && pictureSigns(*message.picture, message.coded).size() > kMaxDrawnSigns)
        return tooLong();
    return emptiness(message);
}

SheetLayout layOutSheet(const CodeTables& tables, std::span<const SheetStage> stages,
                        const SheetSettings& settings, const SheetMetrics& metrics,
                        SheetPart part) {
    SheetLayout layout{paperSize(settings.paper), {}, std::nullopt, {}};
    const auto refuse = [&](std::size_t stage, const QString& reason) {
        layout.pages.clear();
        layout.problem =
            stages.size() > 1 ? QStringLiteral("Étape %1 : %2").arg(stage + 1).arg(reason) : reason;
        return layout;
    };
    if (stages.empty())
        return refuse(0, QStringLiteral("Le parcours n'a aucune étape."));
    std::vector<Stage> views;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const SheetMessage& message = stages[i].message;
        if (const auto refusal = refusalOfCoded(message))
            return refuse(i, *refusal);
        SheetSettings own = settings;
        if (!stages[i].title.trimmed().isEmpty())
            own.title = stages[i].title;
        views.push_back({message, own,
                         stages.size() > 1
                             ? QStringLiteral("Étape %1 / %2").arg(i + 1).arg(stages.size())
                             : QString()});
    }
    if (part == SheetPart::Patrols) {
        std::vector<double> scales(views.size(), 1);
        for (std::size_t i = 0; i < views.size(); ++i) {
            if (const auto refusal = appendCopies(tables, views[i], layout.pageSize, metrics,
                                                  layout.pages, scales[i])) {
                // One copy to a page is offered only when the sheet then has not too many pages.
                SheetSettings one = settings;
                one.copiesPerPage = 1;
                if (refusal->fewerCopies == 1) {
                    SheetLayout onePerPage = layOutSheet(tables, stages, one, metrics, part);
                    if (onePerPage.problem)
                        return onePerPage;
                }
                return refuse(i, refusal->reason);
            }
        }
        if (auto note = smallerNote(scales, settings.copiesPerPage))
            layout.notes.push_back(std::move(*note));
    }
    if (part == SheetPart::Leader || settings.solution) {
        const std::vector<QRectF> areas = copyAreas(layout.pageSize, 1);
        const std::vector<Block> leader =
            leaderBlocks(tables, views, settings, areas.front().width(), metrics);
        appendPages(paginate(leader, areas.front().height() - footerHeight(metrics)), areas, {},
                    QStringLiteral("Solution "), true, metrics, layout.pages);
    }
    if (layout.pages.size() > static_cast<std::size_t>(kMaxSheetPages)) {
        layout.pages.clear();
        layout.problem = tooLong();
    }
    return layout;
}

SheetLayout layOutSheet(const CodeTables& tables, const SheetMessage& message,
                        const SheetSettings& settings, const SheetMetrics& metrics,
                        SheetPart part) {
    const SheetStage stage{message, {}};
    return layOutSheet(tables, std::span(&stage, 1), settings, metrics, part);
}

} // namespace talvirance::sheet
