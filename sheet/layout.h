// Where everything of a game sheet goes: each page's texts, boxes and cutting lines, in
// points from the page's top left corner. A plain function of the message, the settings and
// the font metrics, so that it can be checked without painting; paint.cpp only replays it.
#pragma once

#include "sheet/drawing.h"
#include "sheet/metrics.h"
#include "sheet/sheet.h"

#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <span>
#include <vector>

namespace talvirance::sheet {

// 15 mm around a page of one copy, 10 mm around each copy of 2 or 4 to a page: the cut
// edges need no more, and the slips keep their room for the game.
inline constexpr double kMargin = 15.0 * 72.0 / 25.4;
inline constexpr double kSlipMargin = 10.0 * 72.0 / 25.4;

// A run of text: its box (from the top of the line) and the baseline it stands on, in the
// face of `font` at `scale` times its size.
struct SheetText {
    QRectF rect;
    double baseline;
    QString text;
    SheetFont font;
    double scale = 1;
};

struct SheetPage {
    // The area inside the margins of each copy on the page; everything stays inside one.
    std::vector<QRectF> areas;
    std::vector<SheetText> texts;
    std::vector<QRectF> boxes;
    // Filled: the hyphen after a word cut at the end of a line. Drawn rather than written, so
    // that the text read back from the page is the message as coded.
    std::vector<QRectF> marks;
    // Dotted, between the copies.
    std::vector<QLineF> cutLines;
    // The page is the leader's (the solution), not to be handed out.
    bool leader = false;
    // The signs of a picture code and their charts.
    std::vector<SheetDrawing> drawings = {};
};

struct SheetLayout {
    QSizeF pageSize;
    std::vector<SheetPage> pages;
    // Why there are no pages, in French.
    std::optional<QString> problem;
    // What the user should know of the sheet made: copies written smaller to fit.
    std::vector<QString> notes;
};

// The smallest a copy may be written so that it holds whole on its part of the page: below
// that a sheet with more copies to a page is refused, and the fewer copies that fit offered.
inline constexpr double kMinMessagePoints = 9;
inline constexpr double kMinAidPoints = 7;
// 6 mm wide and 7 mm tall: a child's capital letter fits.
inline constexpr double kMinBoxWidth = 6.0 * 72.0 / 25.4;
inline constexpr double kMinBoxHeight = 7.0 * 72.0 / 25.4;

// The page of pageLayout(paper), in points.
QSizeF paperSize(Paper paper);

// The pages of `part` of the sheet. The patrols' part: the copies, each whole on its part of
// the page (a copy alone on its page may run over several, its aid whole on the last), then,
// with `settings.solution`, the leader's page; the leader's part: that page alone.
SheetLayout layOutSheet(const CodeTables& tables, const SheetMessage& message,
                        const SheetSettings& settings, const SheetMetrics& metrics,
                        SheetPart part = SheetPart::Patrols);

// A relay game: each stage's copies after the last's, numbered "Étape 2 / 4" when there are
// several, and one leader's page with every solution.
SheetLayout layOutSheet(const CodeTables& tables, std::span<const SheetStage> stages,
                        const SheetSettings& settings, const SheetMetrics& metrics,
                        SheetPart part = SheetPart::Patrols);

} // namespace talvirance::sheet
