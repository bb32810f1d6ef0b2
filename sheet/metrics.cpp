/*
 * Makes the font of each face from a table and measures text as the sum of its characters' widths.
 * The DeviceMetrics constructor reads the ascent and line spacing of each face once; the widths
 * are read from Qt at first use and kept per face and code point. Everything is turned from device
 * units to points, so callers never meet device units.
 */
#include "sheet/metrics.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>

namespace talvirance::sheet {
namespace {

// faceStyles is indexed by the value of SheetFont, so its rows must keep the order of the enum.
struct FaceStyle {
    const char* family;
    QFont::StyleHint hint;
    double points;
    bool bold;
};

// clang-format off
constexpr std::array<FaceStyle, kSheetFontCount> faceStyles{{
    {"DejaVu Sans",      QFont::SansSerif,  18, true},  // Title
    {"DejaVu Sans Mono", QFont::Monospace,  16, false}, // MessageMono
    {"DejaVu Sans",      QFont::SansSerif,  16, false}, // MessageSans
    {"DejaVu Sans",      QFont::SansSerif,  11, true},  // AidLabel
    {"DejaVu Sans Mono", QFont::Monospace,  11, false}, // AidCell
    {"DejaVu Sans",      QFont::SansSerif,  10, false}, // Note
    {"DejaVu Sans",      QFont::SansSerif,  14, false}, // Solution
}};
// clang-format on

#ifdef TALVIRANCE_SHEET_BUILT_IN_FACES
// Registers the faces built into the program, once, before the first sheet font is made.
bool registerBuiltInFaces() {
    QDirIterator faces(QStringLiteral(":/sheetfaces"));
    while (faces.hasNext())
        QFontDatabase::addApplicationFont(faces.next());
    return true;
}
#endif

} // namespace

QFont sheetFont(SheetFont font) {
#ifdef TALVIRANCE_SHEET_BUILT_IN_FACES
    // The initialiser of a local static runs once, at the first call, even with several threads.
    [[maybe_unused]] static const bool registered = registerBuiltInFaces();
#endif
    const FaceStyle& style = faceStyles[static_cast<std::size_t>(font)];
    QFont face(QString::fromLatin1(style.family));
    // Guides Qt to a like face if the family is not there.
    face.setStyleHint(style.hint);
    face.setPointSizeF(style.points);
    face.setBold(style.bold);
    face.setKerning(false);
    // No ligature either: a reader's search finds "fi" only as two letters.
    face.setStyleStrategy(QFont::PreferNoShaping);
    return face;
}

// At 1200 dots per inch a unit is 0.06 points. The device's address is kept for later measuring,
// so the device has to outlive this object.
DeviceMetrics::DeviceMetrics(const QPaintDevice& device)
    : pointsPerUnit_(72.0 / device.logicalDpiY()) {
    for (int i = 0; i < kSheetFontCount; ++i) {
        const QFont font = sheetFont(static_cast<SheetFont>(i));
        const QFontMetricsF metrics(font, &device);
        faces_[i] = Face{metrics.ascent() * pointsPerUnit_,
                         metrics.lineSpacing() * pointsPerUnit_,
                         {},
                         font,
                         &device};
    }
}

// Though const, it fills the cache, so threads must not share an object without a lock.
double DeviceMetrics::width(SheetFont font, QStringView text) const {
    const Face& face = faces_[static_cast<std::size_t>(font)];
    double total = 0;
    forEachCodePoint(text, [&](char32_t c, QStringView units) {
        auto found = face.advances.constFind(c);
        if (found == face.advances.cend()) {
            const QFontMetricsF metrics(face.font, face.device);
            found = face.advances.insert(c, metrics.horizontalAdvance(units.toString()) *
                                                pointsPerUnit_);
        }
        total += *found;
    });
    return total;
}

double DeviceMetrics::ascent(SheetFont font) const {
    return faces_[static_cast<std::size_t>(font)].ascent;
}

double DeviceMetrics::lineSpacing(SheetFont font) const {
    return faces_[static_cast<std::size_t>(font)].lineSpacing;
}

} // namespace talvirance::sheet
