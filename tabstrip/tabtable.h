// The strip's table of tabs: rows 0 to 255 of text, key and last laid-out left x.
// Row 0 is never a tab; the tabs are rows 1 up to the first empty text. Every accessor takes
// any row number: outside 0 to 255 reads give empty strings and writes store nothing.
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace tabstrip {

inline constexpr int LastRow = 255;

class TabTable {
public:
    QString text(int row) const;
    QString key(int row) const;
    // Column 2: the row's left x at the last full paint that reached it, as decimal text.
    QString left(int row) const;
    // Column 2 read back as a number; nothing for a row outside the table or never laid out.
    std::optional<qint64> leftX(qint64 row) const;

    void setText(int row, const QString& text);
    void setKey(int row, const QString& key);
    void setLeft(int row, qint64 x);

    // Consecutive filled rows from row 1 on.
    int count() const;
    // Stores into the first free row from 1 to 255 (which may be a gap); nothing when full.
    void append(const QString& text, const QString& key);
    // First of rows 1 to 255 whose text equals text exactly, or -1.
    int search(const QString& text) const;
    // Moves texts and keys of the rows after index one row up and empties row 255.
    void remove(int index);
    // Empties texts and keys of every row; left x values stay with their rows.
    void clearTextsAndKeys();
    // Exchanges texts and keys of two rows; left x values stay with their rows.
    void swapTabs(int a, int b);

private:
    struct Row {
        QString text;
        QString key;
        QString left;
    };
    static bool holds(qint64 row) { return row >= 0 && row <= LastRow; }
    std::array<Row, LastRow + 1> rows_;
};

} // namespace tabstrip
