// The full-repaint layout of the strip as a pure function: from the table, the selection,
// the scroll offset and the surface size it decides where each tab goes and what is drawn,
// measuring texts through a TextMeasurer so that it can be checked without fonts.
#pragma once

#include "tabstrip/primitives.h"
#include "tabstrip/tabtable.h"

#include <QRect>
#include <vector>

namespace tabstrip {

// Text measures in pixels of the strip's two measuring fonts.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // B(t): width with the bold measuring font.
    virtual double boldWidth(const QString& text) const = 0;
    // N(t): width with the regular measuring font.
    virtual double regularWidth(const QString& text) const = 0;
    // TH: height of a single space with the regular measuring font.
    virtual double spaceHeight() const = 0;
};

struct RowPlacement {
    int row;
    // The x kept in column 2 of the row.
    qint64 left;
    // The room the tab takes on the strip; empty when the tab did not fit and is undrawn.
    QRect box;
};

struct TabLayout {
    // Every row laid out, in order; the last may be the first that did not fit.
    std::vector<RowPlacement> rows;
    // The row at which laying out stopped: the first undrawn tab, the first free row or 256.
    int firstUndrawn = 0;
    // Everything drawn on top of a blank image, in order, the arrow area first.
    Primitives primitives;
};

TabLayout layoutTabs(const TabTable& tabs, int selected, int scrollOffset, int width, int height,
                     const TextMeasurer& measure);

// The row whose span holds x, measured afresh from the first shown row, with the fit limit
// not applied; 0 when x is over no tab. The selected tab's span is 3 pixels wider than its
// painted step, so the tabs after it are tested 3 pixels right of where they are drawn.
int tabAt(const TabTable& tabs, int selected, int scrollOffset, double x,
          const TextMeasurer& measure);

} // namespace tabstrip
