// Replays a layout onto a paged device; all geometry comes from layOutSheet.
#include "sheet/layout.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace talvirance::sheet {
namespace {

// Pen widths in points, turned into device units by paintPage like the geometry, so that lines
// keep their thickness at any resolution.
constexpr double kBoxPen = 1.0;
constexpr double kCutPen = 0.75;

// Positions are mapped from points to device units by hand and the painter itself stays unscaled.
// Font sizes therefore stay in points: Qt converts them with the device's own resolution, and
// scaling the painter as well would enlarge the text twice.
void paintPage(QPainter& painter, const SheetPage& page, double unitsPerPoint) {
    const QTransform toDevice = QTransform::fromScale(unitsPerPoint, unitsPerPoint);
    painter.setPen(Qt::black);
    for (const SheetText& text : page.texts) {
        QFont font = sheetFont(text.font);
        font.setPointSizeF(font.pointSizeF() * text.scale);
        painter.setFont(font);
        // Given a point, drawText takes the left end of the baseline, hence text.baseline and not
        // the top of the rectangle.
        painter.drawText(toDevice.map(QPointF(text.rect.left(), text.baseline)), text.text);
    }
    for (const QRectF& mark : page.marks)
        painter.fillRect(toDevice.mapRect(mark), Qt::black);
    for (const SheetDrawing& drawing : page.drawings)
        paintDrawing(painter, *drawing.drawing, drawing.units, toDevice.mapRect(drawing.box));
    // Without a brush drawRect only outlines, so a box cannot cover what was painted before it.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, kBoxPen * unitsPerPoint));
    for (const QRectF& box : page.boxes)
        painter.drawRect(toDevice.mapRect(box));
    painter.setPen(QPen(Qt::gray, kCutPen * unitsPerPoint, Qt::DotLine));
    for (const QLineF& line : page.cutLines)
        painter.drawLine(toDevice.map(line));
}

} // namespace

std::optional<QString> paintSheet(QPagedPaintDevice& device, const CodeTables& tables,
                                  const SheetMessage& message, const SheetSettings& settings,
                                  SheetPart part) {
    // A single message is a game of one stage. The span only points at this local, which outlives
    // the call that reads it.
    const SheetStage stage{message, {}};
    return paintSheet(device, tables, std::span(&stage, 1), settings, part);
}

std::optional<QString> paintSheet(QPagedPaintDevice& device, const CodeTables& tables,
                                  std::span<const SheetStage> stages, const SheetSettings& settings,
                                  SheetPart part, std::vector<QString>* notes) {
    // The paper is set before the metrics are taken and before the painter opens, so that the
    // first page already has the right size.
    device.setPageLayout(pageLayout(settings.paper));
    const SheetLayout layout = layOutSheet(tables, stages, settings, DeviceMetrics(device), part);
    if (layout.problem)
        return layout.problem;
    // Filled only once the layout has succeeded; after a problem the caller's vector is left as it
    // was.
    if (notes)
        *notes = layout.notes;
    // The pages asked for, as numbered from 1; all of them when none is.
    const QPageRanges ranges = device.pageRanges();
    std::vector<const SheetPage*> pages;
    // Ranges count from 1 and the vector from 0: asking for pages 2-3 keeps indices 1 and 2. The
    // pointers stay valid because layout is not changed after this.
    for (std::size_t i = 0; i < layout.pages.size(); ++i)
        if (ranges.isEmpty() || ranges.contains(static_cast<int>(i) + 1))
            pages.push_back(&layout.pages[i]);
    // Checked before the painter opens, so that a refused request starts no document.
    if (pages.empty())
        return layout.pages.size() > 1
                   ? QStringLiteral("Les pages demandées ne sont pas dans la fiche, qui a %1 "
                                    "pages.")
                         .arg(layout.pages.size())
                   : QStringLiteral("Les pages demandées ne sont pas dans la fiche, qui a une "
                                    "seule page.");
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    // Device units in a point: at 300 dots per inch, 300 / 72 = 4.17, so a box 72 points wide
    // covers 300 units.
    const double unitsPerPoint = device.logicalDpiY() / 72.0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Opening the painter already starts the first page; a new one is asked for only between
        // two pages, which leaves no blank page at either end.
        if (i > 0)
            device.newPage();
        paintPage(painter, *pages[i], unitsPerPoint);
    }
    return std::nullopt;
}

std::optional<QString> writeSheetPdf(QIODevice& out, const CodeTables& tables,
                                     const SheetMessage& message, const SheetSettings& settings,
                                     SheetPart part) {
    const SheetStage stage{message, {}};
    return writeSheetPdf(out, tables, std::span(&stage, 1), settings, part);
}

std::optional<QString> writeSheetPdf(QIODevice& out, const CodeTables& tables,
                                     std::span<const SheetStage> stages,
                                     const SheetSettings& settings, SheetPart part,
                                     std::vector<QString>* notes) {
    QPdfWriter writer(&out);
    writer.setTitle(settings.title.trimmed());
    writer.setCreator(QStringLiteral("Talvirance"));
    return paintSheet(writer, tables, stages, settings, part, notes);
}

} // namespace talvirance::sheet
