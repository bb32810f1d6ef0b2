/*
 * Walks the rows from the first one after the scroll offset until a text is empty, stepping by the
 * bold width of each text. layoutTabs turns the walk into primitives and boxes and also stops at
 * the first tab that does not fit; tabAt repeats it to turn an x into a row. A change to the step
 * in one belongs in the other too, or clicks land on the wrong tab.
 */
#include "tabstrip/layout.h"

#include "tabstrip/arrowarea.h"
#include "tabstrip/geometry.h"

namespace tabstrip {

TabLayout layoutTabs(const TabTable& tabs, int selected, int scrollOffset, int width, int height,
                     const TextMeasurer& measure) {
    using P = Primitive;
    const double w = width;
    const double h = height;
    TabLayout out;
    out.primitives = scrollButtonPrimitives(width, height);
    out.primitives.push_back(P::box({0, h - 2}, {w, h}, LightGrey));

    const double textTop = double(clng(h - measure.spaceHeight() - 5));
    qint64 x = FirstTabX;
    int r = scrollOffset + 1;
    for (; r <= LastRow; ++r) {
        const QString t = tabs.text(r);
        if (t.isEmpty())
            break;
        // Recorded ahead of the fit test, so a tab that does not fit still gets its left x, with
        // an empty box.
        out.rows.push_back({r, x, QRect()});
        const double b = measure.boldWidth(t);
        if (x + b > w - FitMargin)
            break;
        const double xd = double(x);
        if (r == selected) {
            out.primitives.insert(out.primitives.end(),
                                  {P::box({xd - 3, 2}, {xd + b + 6, h}, LightGrey),
                                   P::line({xd + b + 6, 2}, {xd + b + 6, h - 3}, DarkGrey),
                                   P::line({xd - 4, 2}, {xd - 4, h - 3}, White),
                                   P::line({xd - 4, 2}, {xd + b + 7, 2}, White),
                                   P::label({xd + 3, textTop}, t, Black, true)});
            // With x at 7 and a bold width of 40, the next tab starts at 56 and the box runs from
            // 3 to 53.
            const qint64 next = clng(xd + b) + 9;
            out.rows.back().box = QRect(QPoint(int(x - 4), 2), QPoint(int(next - 3), height - 1));
            x = next;
        } else {
            // The regular text is centred in the room of the bold one: widths 40 and 36 at x 7 put
            // the text at 9, the line at 50 and the next tab at 53.
            const qint64 c = clng(b - measure.regularWidth(t));
            const qint64 e = clng(xd + b);
            out.primitives.insert(out.primitives.end(),
                                  {P::label({xd + c / 2.0, textTop}, t, DarkGrey, false),
                                   P::line({e + 3.0, 2}, {e + 3.0, h - 4}, LightGrey)});
            out.rows.back().box = QRect(QPoint(int(x), 2), QPoint(int(e + 3), height - 1));
            x = e + 6;
        }
    }
    out.firstUndrawn = r;
    return out;
}

int tabAt(const TabTable& tabs, int selected, int scrollOffset, double x,
          const TextMeasurer& measure) {
    const qint64 limit = clng(x);
    qint64 right = FirstTabX;
    for (int r = scrollOffset + 1; r <= LastRow; ++r) {
        const QString t = tabs.text(r);
        if (t.isEmpty())
            break;
        const qint64 start = right;
        const double b = measure.boldWidth(t);
        right = r == selected ? clng(double(right) + 3 + b) + 9 : clng(double(right) + b) + 6;
        // Both ends count, so an x shared by two tabs goes to the left one.
        if (start <= limit && limit <= right)
            return r;
    }
    return 0;
}

} // namespace tabstrip
