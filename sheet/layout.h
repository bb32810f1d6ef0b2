// Where everything of a game sheet goes: each page's texts, boxes and cutting lines, in
// points from the page's top left corner. A plain function of the message, the settings and
// the font metrics, so that it can be checked without painting; paint.cpp only replays it.
#pragma once

#include "sheet/metrics.h"
#include "sheet/sheet.h"

#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

namespace talvirance::sheet {

// 15 mm, the least margin around each copy.
inline constexpr double kMargin = 15.0 * 72.0 / 25.4;

// A run of text: its box (from the top of the line) and the baseline it stands on.
struct SheetText {
    QRectF rect;
    double baseline;
    QString text;
    SheetFont font;
};

struct SheetPage {
    // The area inside the margins of each copy on the page; everything stays inside one.
    std::vector<QRectF> areas;
    std::vector<SheetText> texts;
    std::vector<QRectF> boxes;
    // Dotted, between the copies.
    std::vector<QLineF> cutLines;
};

struct SheetLayout {
    QSizeF pageSize;
    std::vector<SheetPage> pages;
    // Why there are no pages, in French.
    std::optional<QString> problem;
};

// The page of pageLayout(paper), in points.
QSizeF paperSize(Paper paper);

// The pages of the sheet: the copies of the message with its aid, page after page, then the
// solution.
SheetLayout layOutSheet(const CodeTables& tables, const SheetMessage& message,
                        const SheetSettings& settings, const SheetMetrics& metrics);

} // namespace talvirance::sheet
