// The faces of a game sheet and how wide their text runs, in points.
#pragma once

#include <QFont>
#include <QHash>
#include <QStringView>
#include <array>

class QPaintDevice;

namespace talvirance::sheet {

enum class SheetFont {
    Title,
    // The coded message: monospaced for the codes of groups and separators, so that the
    // groups line up and read apart.
    MessageMono,
    MessageSans,
    AidLabel,
    AidCell,
    Note,
    Solution,
};
inline constexpr int kSheetFontCount = 7;

// The face, size and weight of `font`. Kerning and ligatures are off so that a run is exactly
// as wide as the sum of its characters, which is how the layout measures it.
QFont sheetFont(SheetFont font);

// Calls f(char32_t, QStringView) for each code point of `text` and the units that hold it; a
// lone surrogate is a code point of its own.
template <class F> void forEachCodePoint(QStringView text, F&& f) {
    qsizetype i = 0;
    while (i < text.size()) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        f(c, text.mid(i, pair ? 2 : 1));
        i += pair ? 2 : 1;
    }
}

// Text sizes in points (1/72 inch).
class SheetMetrics {
public:
    virtual ~SheetMetrics() = default;
    virtual double width(SheetFont font, QStringView text) const = 0;
    // From the top of a line to its baseline, and from one baseline to the next.
    virtual double ascent(SheetFont font) const = 0;
    virtual double lineSpacing(SheetFont font) const = 0;
};

// The metrics of the faces as `device` draws them.
class DeviceMetrics final : public SheetMetrics {
public:
    explicit DeviceMetrics(const QPaintDevice& device);
    double width(SheetFont font, QStringView text) const override;
    double ascent(SheetFont font) const override;
    double lineSpacing(SheetFont font) const override;

private:
    struct Face {
        double ascent;
        double lineSpacing;
        mutable QHash<char32_t, double> advances;
        QFont font;
        const QPaintDevice* device;
    };
    std::array<Face, kSheetFontCount> faces_;
    double pointsPerUnit_;
};

} // namespace talvirance::sheet
