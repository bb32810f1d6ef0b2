// Replays a layout onto a paged device; all geometry comes from layOutSheet.
#include "sheet/layout.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace talvirance::sheet {
namespace {

// In points, like the layout; paintPage scales them.
constexpr double kBoxPen = 1.0;
constexpr double kCutPen = 0.75;

void paintPage(QPainter& painter, const SheetPage& page, double unitsPerPoint) {
    // The coordinates are scaled, not the painter, so fonts keep their own point size and pen
    // widths are scaled by hand.
    const QTransform toDevice = QTransform::fromScale(unitsPerPoint, unitsPerPoint);
    painter.setPen(Qt::black);
    for (const SheetText& text : page.texts) {
        painter.setFont(sheetFont(text.font));
        painter.drawText(toDevice.map(QPointF(text.rect.left(), text.baseline)), text.text);
    }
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
                                  const SheetMessage& message, const SheetSettings& settings) {
    // Before the painter starts, so that the first page already has this size and no margins.
    device.setPageLayout(pageLayout(settings.paper));
    const SheetLayout layout = layOutSheet(tables, message, settings, DeviceMetrics(device));
    // Returned before a painter exists, so nothing is drawn for a refused sheet.
    if (layout.problem)
        return layout.problem;
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inverse of the factor in DeviceMetrics: at 1200 dots per inch, 1200 / 72 is about 16.7
    // units.
    const double unitsPerPoint = device.logicalDpiY() / 72.0;
    for (std::size_t i = 0; i < layout.pages.size(); ++i) {
        // The device starts with its first page open.
        if (i > 0)
            device.newPage();
        paintPage(painter, layout.pages[i], unitsPerPoint);
    }
    return std::nullopt;
}

// Hands on what paintSheet returns: the reason for a refusal, or nothing when the pages are
// painted.
std::optional<QString> writeSheetPdf(QIODevice& out, const CodeTables& tables,
                                     const SheetMessage& message, const SheetSettings& settings) {
    QPdfWriter writer(&out);
    writer.setTitle(settings.title.trimmed());
    writer.setCreator(QStringLiteral("Talvirance"));
    return paintSheet(writer, tables, message, settings);
}

} // namespace talvirance::sheet
