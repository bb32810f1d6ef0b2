/*
 * Builds the decoding chart of a picture code as placed drawings and labels, and paints it. The
 * pigpen chart is four figures on a small grid; the semaphore and Braille charts first become a
 * list of entries, which one shared routine sets in rows. Positions are counted from the chart's
 * corner until paintChart adds the origin. The label widths used in the layout come from the
 * caller, so they must be those of the font the painter has when the chart is painted.
 */
#include "sheet/picturecharts.h"

#include "sheet/brailledots.h"
#include "sheet/pigpen.h"
#include "sheet/semaphore.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace talvirance::sheet {
namespace {

// Between the items of a chart, as a part of the sign's size.
constexpr double kGap = 0.35;

// One of pigpen's four figures, `size` wide, at `at`: its lines, and each letter in its place,
// with its dot for the dotted figures.
void addPigpenFigure(PictureChart& chart, char first, QPointF at, double size) {
    const PigpenPlace place = pigpenPlace(first);
    Drawing drawing;
    drawing.pen = 0.02;
    QPainterPath& lines = drawing.lines;
    // Labels are placed in the chart's points, while the lines and dots are drawn in a unit square
    // that the drawing's box stretches to `size`. This turns the second into the first.
    const auto point = [&](double x, double y) {
        return at + QPointF(x, y) * size;
    };
    const double third = 1.0 / 3, dot = 0.025;
    std::vector<QPointF> centres;
    if (place.figure == PigpenPlace::Figure::Grid) {
        for (const double t : {third, 2 * third}) {
            lines.moveTo(t, 0);
            lines.lineTo(t, 1);
            lines.moveTo(0, t);
            lines.lineTo(1, t);
        }
        // Cell centres row by row, so that letters follow reading order: nine of them from A end
        // at I, with A at (0.17, 0.17) and B at (0.5, 0.17).
        for (int i = 0; i < 9; ++i)
            centres.emplace_back((i % 3 + 0.5) * third, (i / 3 + 0.5) * third);
    } else {
        lines.moveTo(0.1, 0.1);
        lines.lineTo(0.9, 0.9);
        lines.moveTo(0.9, 0.1);
        lines.lineTo(0.1, 0.9);
        // The order decides the letters: from S, the top is S, the left T, the right U and the
        // bottom V.
        centres = {{0.5, 0.2}, {0.2, 0.5}, {0.8, 0.5}, {0.5, 0.8}}; // top, left, right, bottom
    }
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const QPointF centre = centres[i];
        chart.labels.push_back(
            {point(centre.x(), centre.y()), QString(QChar(first + static_cast<int>(i)))});
        if (place.dotted) {
            // Towards the middle of the figure, where the letter's own sign has its dot.
            const QPointF towards = (QPointF(0.5, 0.5) - centre) * 0.45;
            // In a grid the dot sits below and right of the letter: (0.17, 0.17) gives (0.27,
            // 0.27), still inside its cell, which ends at 0.33. In a cross it moves 45 % of the
            // way to the middle: the top letter at (0.5, 0.2) has its dot at (0.5, 0.335).
            const QPointF d = place.figure == PigpenPlace::Figure::Grid ? centre + QPointF(0.1, 0.1)
                                                                        : centre + towards;
            drawing.filled.addEllipse(d, dot, dot);
        }
    }
    chart.drawings.push_back(
        {QRectF(at, QSizeF(size, size)), std::make_shared<const Drawing>(drawing), {1, 1}});
}

PictureChart pigpenChart(double width, double signSize) {
    // Each figure three signs wide; four in a row when they fit, else two, else one.
    const double figure = 3 * signSize, gap = signSize;
    // With signs of 20 points a figure is 60 wide and the gap 20: four in a row need 300 points
    // and two need 140. Three are never tried, as they would leave one figure alone.
    const int across = width >= 4 * figure + 3 * gap ? 4 : width >= 2 * figure + gap ? 2 : 1;
    PictureChart chart;
    const char firsts[] = {'A', 'J', 'S', 'W'};
    for (int i = 0; i < 4; ++i) {
        const QPointF at((i % across) * (figure + gap), (i / across) * (figure + gap));
        addPigpenFigure(chart, firsts[i], at, figure);
    }
    // Rounded up, so that a row only partly filled would still count. Gaps stand between figures
    // only, hence one fewer than the figures each way.
    const int rows = (4 + across - 1) / across;
    chart.size = {across * figure + (across - 1) * gap, rows * figure + (rows - 1) * gap};
    return chart;
}

// A sign over its label, or with its explanation beside it.
struct ChartEntry {
    Drawing drawing;
    QString label;
    // Entries with this set must come after all the others: entryChart changes its way of filling
    // rows at the first one and does not change back.
    bool beside = false;
};

// The entries in rows of equal cells, as many to a row as `width` holds, then those with a
// label beside, each as wide as it needs.
PictureChart entryChart(const std::vector<ChartEntry>& entries, QSizeF units, double width,
                        double signSize, double labelHeight, const LabelWidth& labelWidth) {
    const double signWidth = signSize * units.width() / units.height();
    const double gap = signSize * kGap;
    double cellWidth = signWidth;
    // Explanations are left out of the common cell width; one long sentence would otherwise spread
    // every letter apart.
    for (const ChartEntry& entry : entries)
        if (!entry.beside)
            cellWidth = std::max(cellWidth, labelWidth(entry.label));
    // n cells take n - 1 gaps, so one gap is added to the width before dividing: with 200 points,
    // cells of 25 and gaps of 7, 207 / 32 gives 6, which take 185, where 7 would take 217. At
    // least one column is kept however narrow the chart.
    const int across = std::max(1, static_cast<int>((width + gap) / (cellWidth + gap)));
    const double rowHeight = signSize + labelHeight;
    PictureChart chart;
    QPointF at(0, 0);
    int column = 0;
    bool besideStarted = false;
    double besideRowHeight = 0;
    for (const ChartEntry& entry : entries) {
        // Never less than a label's height, so that the room stays positive on a narrow chart.
        if (entry.beside) {
            // The explanation in as many lines as the width needs, broken between words.
            const double room = std::max(labelHeight, width - signWidth - gap / 2);
            std::vector<QString> lines;
            for (const QString& word : entry.label.split(u' ')) {
                // A word goes on the current line if the whole still fits. A single word wider
                // than the room gets a line to itself and is not cut.
                const QString longer = lines.empty() ? word : lines.back() + u' ' + word;
                if (lines.empty() || labelWidth(longer) > room)
                    lines.push_back(word);
                else
                    lines.back() = longer;
            }
            double textWidth = 0;
            for (const QString& line : lines)
                textWidth = std::max(textWidth, labelWidth(line));
            // Sign and text are each centred in the taller of the two: three lines of 8 points
            // beside a sign of 20 make an entry of 24, with the sign 2 points down.
            const double entryWidth = signWidth + gap / 2 + textWidth;
            const double entryHeight =
                std::max(signSize, static_cast<double>(lines.size()) * labelHeight);
            // The first explanation leaves the row of letters if one is begun; later ones wrap
            // only when they do not fit. An entry at the start of a row stays there even if too
            // wide, as another row would give it no more room.
            if ((!besideStarted && column > 0) ||
                (besideStarted && at.x() > 0 && at.x() + entryWidth > width)) {
                at = QPointF(0, at.y() + (besideStarted ? besideRowHeight : rowHeight) + gap);
                column = 0;
                besideRowHeight = 0;
            }
            besideStarted = true;
            besideRowHeight = std::max(besideRowHeight, entryHeight);
            chart.drawings.push_back(
                {QRectF(at + QPointF(0, (entryHeight - signSize) / 2), QSizeF(signWidth, signSize)),
                 std::make_shared<const Drawing>(entry.drawing), units});
            const double top = at.y() + (entryHeight - lines.size() * labelHeight) / 2;
            // Labels are stored by their centre, so half of each line's own width is added: the
            // lines then all start at the same left edge.
            for (std::size_t i = 0; i < lines.size(); ++i)
                chart.labels.push_back(
                    {QPointF(at.x() + signWidth + gap / 2 + labelWidth(lines[i]) / 2,
                             top + (i + 0.5) * labelHeight),
                     lines[i]});
            chart.size.setWidth(std::max(chart.size.width(), at.x() + entryWidth));
            at.rx() += entryWidth + 2 * gap;
            ++column;
            continue;
        }
        // The row is closed when another entry needs room, not when it fills up, so a full last
        // row leaves no empty one after it.
        if (column == across) {
            at = QPointF(0, at.y() + rowHeight + gap);
            column = 0;
        }
        chart.drawings.push_back(
            {QRectF(at + QPointF((cellWidth - signWidth) / 2, 0), QSizeF(signWidth, signSize)),
             std::make_shared<const Drawing>(entry.drawing), units});
        chart.labels.push_back(
            {at + QPointF(cellWidth / 2, signSize + labelHeight / 2), entry.label});
        chart.size.setWidth(std::max(chart.size.width(), at.x() + cellWidth));
        at.rx() += cellWidth + gap;
        ++column;
    }
    chart.size.setHeight(column == 0 ? at.y() - gap
                                     : at.y() + (besideStarted ? signSize : rowHeight));
    return chart;
}

std::vector<ChartEntry> semaphoreEntries() {
    std::vector<ChartEntry> entries;
    for (char c = 'A'; c <= 'Z'; ++c)
        entries.push_back({semaphoreSign(c), QString(QChar(c))});
    // The no-break spaces hold "A = 1" together, since entryChart breaks explanations at plain
    // spaces only.
    entries.push_back(
        {semaphoreSign(kSemaphoreNumeralSign),
         QStringLiteral("chiffres : ensuite A\u00A0=\u00A01 … I\u00A0=\u00A09, K\u00A0=\u00A00"),
         true});
    entries.push_back(
        {semaphoreSign(kSemaphoreLettersSign), QStringLiteral("J : retour aux lettres"), true});
    return entries;
}

std::vector<ChartEntry> brailleEntries() {
    std::vector<ChartEntry> entries;
    for (std::size_t i = 0; i < brailleCharCount(); ++i) {
        const BrailleChar& c = brailleCharAt(i);
        // The character is read as UTF-8 over its full length, so that one of several bytes makes
        // a single label.
        entries.push_back(
            {brailleCellDrawing(c.dots),
             QString::fromUtf8(c.character.data(), static_cast<qsizetype>(c.character.size()))});
    }
    entries.push_back({brailleCellDrawing(kBrailleCapitalSign),
                       QStringLiteral("majuscule (deux fois : mot en majuscules)"), true});
    entries.push_back({brailleCellDrawing(kBrailleNumberSign),
                       QStringLiteral("nombre : ses chiffres suivent"), true});
    return entries;
}

} // namespace

PictureChart pictureChart(PictureCode code, double width, double signSize, double labelHeight,
                          const LabelWidth& labelWidth) {
    switch (code) {
    case PictureCode::Parc:
        return pigpenChart(width, signSize);
    case PictureCode::Semaphore:
        return entryChart(semaphoreEntries(), kSemaphoreUnits, width, signSize, labelHeight,
                          labelWidth);
    case PictureCode::Braille:
        return entryChart(brailleEntries(), kBrailleUnits, width, signSize, labelHeight,
                          labelWidth);
    }
    return {};
}

void paintChart(QPainter& painter, const PictureChart& chart, QPointF origin) {
    for (const SheetDrawing& d : chart.drawings)
        paintDrawing(painter, *d.drawing, d.units, d.box.translated(origin));
    // Measured for the painter's device, so that the widths match the text as it will be drawn
    // there.
    const QFontMetricsF metrics(painter.font(), painter.device());
    painter.setPen(Qt::black);
    for (const ChartLabel& label : chart.labels) {
        const QPointF at = origin + label.centre;
        const double x = at.x() - metrics.horizontalAdvance(label.text) / 2;
        // From the middle of the label to its baseline: with an ascent of 10 and a descent of 4
        // the baseline is 3 below the centre, and the text reaches 7 above and 7 below it.
        painter.drawText(QPointF(x, at.y() + (metrics.ascent() - metrics.descent()) / 2),
                         label.text);
    }
}

} // namespace talvirance::sheet
