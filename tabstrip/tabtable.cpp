/*
 * Keeps the tabs in a fixed array and checks each row number through holds(), so that callers need
 * no bounds checks of their own. An empty text is the only mark of a free row, which count() and
 * append() both rely on. Text and key travel together when rows shift or swap, while left, a
 * number kept as decimal text, stays with its row.
 */
#include "tabstrip/tabtable.h"

#include <algorithm>
#include <utility>

namespace tabstrip {

QString TabTable::text(int row) const {
    return holds(row) ? rows_[row].text : QString();
}

QString TabTable::key(int row) const {
    return holds(row) ? rows_[row].key : QString();
}

QString TabTable::left(int row) const {
    return holds(row) ? rows_[row].left : QString();
}

std::optional<qint64> TabTable::leftX(qint64 row) const {
    if (!holds(row))
        return std::nullopt;
    bool ok = false;
    const qint64 x = rows_[row].left.toLongLong(&ok);
    return ok ? std::optional<qint64>(x) : std::nullopt;
}

void TabTable::setText(int row, const QString& text) {
    if (holds(row))
        rows_[row].text = text;
}

void TabTable::setKey(int row, const QString& key) {
    if (holds(row))
        rows_[row].key = key;
}

void TabTable::setLeft(int row, qint64 x) {
    if (holds(row))
        rows_[row].left = QString::number(x);
}

int TabTable::count() const {
    int n = 0;
    // The bound keeps rows_[n + 1] inside the array, and a gap ends the count: texts in rows 1, 2
    // and 4 give 2.
    while (n < LastRow && !rows_[n + 1].text.isEmpty())
        ++n;
    return n;
}

void TabTable::append(const QString& text, const QString& key) {
    // Searching for an empty text finds the first free row; -1 means that rows 1 to 255 are taken.
    const int row = search(QString());
    if (row < 0)
        return;
    rows_[row].text = text;
    rows_[row].key = key;
}

int TabTable::search(const QString& text) const {
    for (int row = 1; row <= LastRow; ++row) {
        if (rows_[row].text == text)
            return row;
    }
    return -1;
}

void TabTable::remove(int index) {
    // Past the table nothing moves, so the last row keeps its tab.
    if (index > LastRow)
        return;
    for (int row = std::max(index, 0); row < LastRow; ++row) {
        rows_[row].text = std::exchange(rows_[row + 1].text, QString());
        rows_[row].key = std::exchange(rows_[row + 1].key, QString());
    }
    rows_[LastRow].text.clear();
    rows_[LastRow].key.clear();
}

void TabTable::clearTextsAndKeys() {
    for (Row& row : rows_) {
        row.text.clear();
        row.key.clear();
    }
}

void TabTable::swapTabs(int a, int b) {
    if (!holds(a) || !holds(b))
        return;
    std::swap(rows_[a].text, rows_[b].text);
    std::swap(rows_[a].key, rows_[b].key);
}

} // namespace tabstrip
