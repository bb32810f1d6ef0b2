// The three drawing primitives the strip is made of, as plain values, so that the layout can
// be computed and checked without painting and the widget only replays them.
#pragma once

#include <QPointF>
#include <QRgb>
#include <QString>
#include <vector>

namespace tabstrip {

struct Primitive {
    enum class Kind { Line, Box, Text };
    Kind kind;
    // Line: from one end to the other. Box: two opposite corners. Text: its top-left corner.
    QPointF from;
    QPointF to;
    QRgb colour;
    QString text;
    bool bold = false;

    static Primitive line(QPointF a, QPointF b, QRgb c) { return {Kind::Line, a, b, c, {}}; }
    static Primitive box(QPointF a, QPointF b, QRgb c) { return {Kind::Box, a, b, c, {}}; }
    static Primitive label(QPointF at, const QString& t, QRgb c, bool bold) {
        return {Kind::Text, at, at, c, t, bold};
    }
    bool operator==(const Primitive&) const = default;
};

using Primitives = std::vector<Primitive>;

} // namespace tabstrip
